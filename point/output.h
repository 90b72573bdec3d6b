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
 * leaves the path as it was.  A symbolic link is followed: its target is
 * replaced and the link stays.  The path "-" writes straight to standard
 * output, and a path that names a device or a pipe is written as it goes.
 * Failures throw InputError naming the path.
 */
class AtomicOutput {
public:
    explicit AtomicOutput(std::string path);
    ~AtomicOutput();
    AtomicOutput(const AtomicOutput &) = delete;
    AtomicOutput &operator=(const AtomicOutput &) = delete;

    std::FILE *stream() const { return stream_; }
    void commit();

private:
    [[noreturn]] void fail(const std::string &what);
    void close_stream();

    std::string path_;   /* as given, for messages */
    std::string target_; /* the file the rename replaces */
    std::string temp_;
    std::FILE *stream_ = nullptr;
};

} // namespace korval_point

#endif
