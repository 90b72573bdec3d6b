// A stream's bytes spooled to a temporary file as they are asked for.
#ifndef KORVAL_POINT_SPOOL_H
#define KORVAL_POINT_SPOOL_H

#include <cstdint>
#include <istream>
#include <streambuf>
#include <string>

#include <zlib.h>

#include "korval_point.h"

namespace korval_point {

/*
 * The bytes of a stream that cannot be read as a regular file (a gzip
 * stream, uncompressed on the way, or a pipe), copied to a temporary file
 * (in TMPDIR, else /tmp; removed at once, so nothing is left on any exit)
 * only as far as a reader asks for them: the memory holds a block, and a
 * reader that refuses the first bytes stops the copy there, whatever
 * follows.  Readers read the file at path() as a regular file.
 *
 * Concatenated gzip members are read as one stream, as gzip reads them;
 * bytes after the last member, a truncated or a corrupt stream are refused
 * (InputError naming name).
 */
class StreamSpool {
public:
    StreamSpool(std::istream &in, std::string name, bool gzip);
    ~StreamSpool();
    StreamSpool(const StreamSpool &) = delete;
    StreamSpool &operator=(const StreamSpool &) = delete;

    /* Copies on until the file holds at least bytes bytes or the stream
     * has ended; returns the bytes it holds. */
    std::uint64_t fill_to(std::uint64_t bytes);
    /* Up to n bytes from offset at into to, copied on as far as needed;
     * fewer only at the stream's end. */
    std::size_t read_at(std::uint64_t at, char *to, std::size_t n);
    /* The path that opens the file (the process's own descriptor of it). */
    const std::string &path() const { return path_; }

private:
    void copy_block();
    void inflate_block();
    std::size_t read_input();
    void put(const char *bytes, std::size_t n);

    std::istream &in_;
    std::string name_;
    bool gzip_;
    bool ended_ = false;
    int fd_ = -1;
    std::string path_;
    std::uint64_t size_ = 0;
    z_stream z_{};
    bool member_ended_ = false; /* between gzip members */
    std::string input_;         /* read, not yet uncompressed */
    std::string output_;
};

/* The spool's bytes as a stream, from the first on: a CSV that came
 * compressed. */
class SpoolStream : public std::streambuf {
public:
    explicit SpoolStream(StreamSpool &spool) : spool_(spool) {}

private:
    int_type underflow() override;
    StreamSpool &spool_;
    std::uint64_t at_ = 0;
    char block_[1 << 16] = {};
};

} // namespace korval_point

#endif
