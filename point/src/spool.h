// A stream's bytes spooled to a temporary file as they are asked for.
#ifndef KORVAL_POINT_SPOOL_H
#define KORVAL_POINT_SPOOL_H

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <istream>
#include <mutex>
#include <streambuf>
#include <string>
#include <thread>

#include <zlib.h>

#include "korval_point.h"

namespace korval_point {

/*
 * The bytes of a stream that cannot be read as a regular file (a gzip
 * stream, uncompressed on the way, or a pipe), copied to a temporary file
 * (in TMPDIR, else /tmp; removed at once, so nothing is left on any exit)
 * by a thread of its own while the readers work on the bytes before (or,
 * where the system starts no thread, by the readers as far as they read):
 * the memory holds a block, the copy runs at most copy_ahead bytes past
 * the furthest byte asked for, and it stops when the spool goes (a reader that
 * refuses the first bytes stops it there, whatever follows).  A reader
 * waits in fill_to() or read_at() for the bytes it needs, and reads the
 * file at path() as a regular file only as far as fill_to() said it holds.
 *
 * Concatenated gzip members are read as one stream, as gzip reads them;
 * bytes after the last member, a truncated or a corrupt stream are refused
 * (InputError naming name), when a reader asks for the bytes past the
 * fault.
 */
class StreamSpool {
public:
    StreamSpool(std::istream &in, std::string name, bool gzip);
    ~StreamSpool();
    StreamSpool(const StreamSpool &) = delete;
    StreamSpool &operator=(const StreamSpool &) = delete;

    /* How far the copy runs past the furthest byte a reader asked for. */
    static constexpr std::uint64_t copy_ahead = std::uint64_t{64} << 20;

    /* Waits until the file holds at least bytes bytes or the stream has
     * ended; returns the bytes it holds.  Throws the copy's InputError
     * when it stopped at a fault before bytes. */
    std::uint64_t fill_to(std::uint64_t bytes);
    /* Up to n bytes from offset at into to, copied on as far as needed;
     * fewer only at the stream's end. */
    std::size_t read_at(std::uint64_t at, char *to, std::size_t n);
    /* The path that opens the file (the process's own descriptor of it). */
    const std::string &path() const { return path_; }

private:
    void copy();
    bool copy_block_on();
    bool wait_for_room();
    void copy_block();
    void inflate_block();
    std::size_t read_input();
    void put(const char *bytes, std::size_t n);

    std::istream &in_;
    std::string name_;
    bool gzip_;
    int fd_ = -1;
    std::string path_;
    /* the copy's own */
    bool ended_ = false;
    std::uint64_t written_ = 0;
    z_stream z_{};
    bool member_ended_ = false; /* between gzip members */
    std::string input_;         /* read, not yet uncompressed */
    std::string output_;
    /* shared with the readers, under mutex_ */
    std::mutex mutex_;
    std::mutex copying_;          /* the readers' copy, without a thread: one at a time */
    std::condition_variable changed_;
    std::uint64_t size_ = 0;      /* the bytes in the file */
    std::uint64_t wanted_ = 0;    /* the furthest byte asked for */
    bool done_ = false;           /* the copy has stopped: the stream ended, or failed */
    bool stop_ = false;           /* the spool goes */
    std::exception_ptr failure_;  /* why the copy stopped before the stream's end */
    std::thread copier_;          /* last: started when all else is made; none if it cannot start */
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
