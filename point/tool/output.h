// Output files of korval-point, written atomically.
#ifndef KORVAL_POINT_OUTPUT_H
#define KORVAL_POINT_OUTPUT_H

#include <cstdio>
#include <string>

namespace korval_point {

/*
 * An output that appears whole or not at all.  For a path, the text goes
 * to a temporary file beside it (same folder, so the rename cannot cross
 * file systems), which commit() flushes to the disk and renames over the
 * path; an output destroyed before commit() removes its temporary file and
 * leaves the path as it was, as does SIGINT, SIGTERM or SIGHUP, which
 * removes the temporary file and ends the program with status 128 + the
 * signal.  A symbolic link is followed: its target is replaced and the
 * link stays; a link that leads nowhere or loops is refused.  The replaced
 * file's mode is kept, and its owner and group as far as the process may
 * (both as root).  The new file is a new inode: other hard links to the old
 * one keep the old text.  The path "-" writes straight to standard output,
 * and a path that names a device or a pipe is written as it goes.
 * Failures throw WriteError naming the path ("standard output" for "-").
 */
class AtomicOutput {
public:
    explicit AtomicOutput(std::string path);
    ~AtomicOutput();
    AtomicOutput(const AtomicOutput &) = delete;
    AtomicOutput &operator=(const AtomicOutput &) = delete;

    std::FILE *stream() const { return stream_; }
    /* The temporary file that stream() writes, "" for standard output, a
     * device or a pipe. */
    const std::string &temporary() const { return temp_; }
    void commit();

private:
    [[noreturn]] void fail(const std::string &what);
    void close_stream();

    std::string path_;   /* as given, for messages */
    std::string target_; /* the file the rename replaces */
    std::string temp_;
    std::FILE *stream_ = nullptr;
};

/* Flushes standard output; throws WriteError when anything written to it
 * failed. */
void flush_standard_output();

/* Throws InputError when output names the same file as input (the same
 * device and inode, links followed; "-" is standard output or standard
 * input), so that writing the output cannot replace or grow what is still
 * to be read.  role names the input in the message. */
void refuse_output_over(const std::string &output, const std::string &input, const std::string &role);

} // namespace korval_point

#endif
