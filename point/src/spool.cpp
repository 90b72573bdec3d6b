// A stream's bytes spooled to a temporary file by a thread of their own,
// uncompressed with zlib's streaming inflate one block at a time.
#include "spool.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace korval_point {

namespace {

constexpr std::size_t spool_block = 1 << 16; /* bytes read or uncompressed at once */

} // namespace

StreamSpool::StreamSpool(std::istream &in, std::string name, bool gzip)
    : in_(in), name_(std::move(name)), gzip_(gzip), input_(spool_block, '\0'), output_(spool_block, '\0')
{
    const char *dir = std::getenv("TMPDIR");
    std::string pattern = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/korval-point-XXXXXX";
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0) {
        throw InputError(name_ + ": cannot make a temporary file in '" + pattern.substr(0, pattern.rfind('/')) +
                         "' to read it: " + std::strerror(errno));
    }
    ::unlink(pattern.c_str());
    path_ = "/proc/self/fd/" + std::to_string(fd_); // a Linux process's own name of the open file
    if (gzip_ && inflateInit2(&z_, 16 + MAX_WBITS) != Z_OK) {
        ::close(fd_);
        throw InputError(name_ + ": cannot uncompress: out of memory");
    }
    input_.resize(0);
    try {
        copier_ = std::thread(&StreamSpool::copy, this);
    } catch (const std::system_error &) {
        // no thread to be had: the readers copy as far as they read
    }
}

StreamSpool::~StreamSpool()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    if (copier_.joinable()) {
        copier_.join();
    }
    if (gzip_) {
        inflateEnd(&z_);
    }
    ::close(fd_);
}

// The copier thread: a block at a time until the stream ends, fails or the
// spool goes.
void StreamSpool::copy()
{
    while (wait_for_room() && copy_block_on()) {
    }
}

// Copies a block and publishes it once it is in the file; false when the
// copy has stopped.  Nothing escapes it: a fault is kept for the reader
// that asks for the bytes past it.
bool StreamSpool::copy_block_on()
{
    std::exception_ptr failure;
    try {
        if (gzip_) {
            inflate_block();
        } else {
            copy_block();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        size_ = written_;
        failure_ = failure;
        done_ = ended_ || failure;
    }
    changed_.notify_all();
    return !ended_ && !failure;
}

// Waits while the file runs copy_ahead bytes past what the readers asked
// for; false when the spool goes.
bool StreamSpool::wait_for_room()
{
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return stop_ || written_ < wanted_ || written_ - wanted_ < copy_ahead; });
    return !stop_;
}

std::uint64_t StreamSpool::fill_to(std::uint64_t bytes)
{
    std::unique_lock<std::mutex> lock(mutex_);
    if (bytes > wanted_) {
        wanted_ = bytes;
        changed_.notify_all();
    }
    if (copier_.joinable()) {
        changed_.wait(lock, [&] { return size_ >= bytes || done_; });
    } else {
        lock.unlock();
        const std::lock_guard<std::mutex> copying(copying_);
        lock.lock();
        while (size_ < bytes && !done_) {
            lock.unlock();
            copy_block_on();
            lock.lock();
        }
    }
    if (size_ < bytes && failure_) {
        std::rethrow_exception(failure_);
    }
    return size_;
}

// Reads what the stream has into input_, after what it holds; 0 at its end.
std::size_t StreamSpool::read_input()
{
    const std::size_t held = input_.size();
    input_.resize(spool_block);
    in_.read(input_.data() + held, static_cast<std::streamsize>(spool_block - held));
    const auto n = static_cast<std::size_t>(in_.gcount());
    input_.resize(held + n);
    if (in_.bad()) {
        throw InputError(name_ + ": cannot read: " + std::strerror(errno));
    }
    return n;
}

void StreamSpool::copy_block()
{
    input_.clear();
    const std::size_t n = read_input();
    put(input_.data(), n);
    ended_ = n == 0;
}

// Uncompresses a block.  At a member's end the next bytes must begin
// another member (inflateReset reads it on, as gzip does) or be none.
void StreamSpool::inflate_block()
{
    if (z_.avail_in == 0) {
        input_.clear();
        const std::size_t n = read_input();
        z_.next_in = reinterpret_cast<Bytef *>(input_.data());
        z_.avail_in = static_cast<uInt>(n);
        if (n == 0) {
            if (!member_ended_) {
                throw InputError(name_ + ": the gzip stream is truncated");
            }
            ended_ = true;
            return;
        }
    }
    if (member_ended_) {
        if (z_.next_in[0] != 0x1f || (z_.avail_in > 1 && z_.next_in[1] != 0x8b)) {
            throw InputError(name_ + ": bytes follow the end of the gzip stream");
        }
        inflateReset(&z_);
        member_ended_ = false;
    }
    z_.next_out = reinterpret_cast<Bytef *>(output_.data());
    z_.avail_out = static_cast<uInt>(output_.size());
    const int status = inflate(&z_, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END && !(status == Z_BUF_ERROR && z_.avail_in == 0)) {
        throw InputError(name_ + ": the gzip stream is corrupt" + (z_.msg != nullptr ? std::string(": ") + z_.msg : ""));
    }
    member_ended_ = status == Z_STREAM_END;
    put(output_.data(), output_.size() - z_.avail_out);
}

std::size_t StreamSpool::read_at(std::uint64_t at, char *to, std::size_t n)
{
    const std::uint64_t held = fill_to(at + n);
    const std::size_t wanted = held <= at ? 0 : static_cast<std::size_t>(std::min<std::uint64_t>(n, held - at));
    for (std::size_t done = 0; done < wanted;) {
        const ssize_t r = ::pread(fd_, to + done, wanted - done, static_cast<off_t>(at + done));
        if (r < 0 && errno == EINTR) {
            continue;
        }
        if (r <= 0) {
            throw InputError(name_ + ": cannot read its temporary file: " + std::strerror(r < 0 ? errno : EIO));
        }
        done += static_cast<std::size_t>(r);
    }
    return wanted;
}

SpoolStream::int_type SpoolStream::underflow()
{
    const std::size_t n = spool_.read_at(at_, block_, sizeof block_);
    if (n == 0) {
        return traits_type::eof();
    }
    at_ += n;
    setg(block_, block_, block_ + n);
    return traits_type::to_int_type(block_[0]);
}

void StreamSpool::put(const char *bytes, std::size_t n)
{
    for (std::size_t done = 0; done < n;) {
        const ssize_t w = ::pwrite(fd_, bytes + done, n - done, static_cast<off_t>(written_ + done));
        if (w < 0 && errno == EINTR) {
            continue;
        }
        if (w <= 0) {
            throw InputError(name_ + ": cannot copy it to a temporary file: " + std::strerror(errno));
        }
        done += static_cast<std::size_t>(w);
    }
    written_ += n;
}

} // namespace korval_point
