#include "output.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "korval_point.h"

namespace korval_point {

namespace {

// A path without a slash gives ".", and "/a" gives "/" rather than an empty string, so the result
// can be joined with another "/" to name a file.
std::string folder_of(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_of(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The mode of the file being replaced, or for a new file 0666 less the
// process's umask (what it would get if written in place).
mode_t mode_for(const std::string &path)
{
    struct stat st;
    if (stat(path.c_str(), &st) == 0) {
        return st.st_mode & 07777;
    }
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// The file that a rename must replace: the target of a symbolic link, so
// that the link stays, else the path itself.
std::string replaced_file(const std::string &path)
{
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
        return path;
    }
    char *resolved = realpath(path.c_str(), nullptr);
    if (resolved == nullptr) {
        return path; // a dangling link: replaced like a file
    }
    std::string target = resolved;
    std::free(resolved);
    return target;
}

} // namespace

AtomicOutput::AtomicOutput(std::string path) : path_(std::move(path))
{
    if (path_ == "-") {
        stream_ = stdout;
        return;
    }
    struct stat st;
    if (stat(path_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (S_ISDIR(st.st_mode)) {
            fail("is a directory");
        }
        // A device or a pipe: there is no file to replace, so it is written
        // as the rows are made (and never replaced by a regular file).
        stream_ = std::fopen(path_.c_str(), "w");
        if (stream_ == nullptr) {
            fail(std::string("cannot open: ") + std::strerror(errno));
        }
        return;
    }
    target_ = replaced_file(path_);
    const std::string folder = folder_of(target_);
    std::string pattern = folder + "/." + name_of(target_) + ".XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    const int fd = mkstemp(buf.data());
    if (fd < 0) {
        fail("cannot create a file in '" + folder + "': " + std::strerror(errno));
    }
    temp_ = buf.data();
    stream_ = fdopen(fd, "w");
    if (stream_ == nullptr) {
        close(fd);
        fail(std::string("cannot open the temporary file: ") + std::strerror(errno));
    }
}

AtomicOutput::~AtomicOutput()
{
    if (stream_ != nullptr && stream_ != stdout) {
        (void)std::fclose(stream_); // an abandoned temporary file, removed below
    }
    if (!temp_.empty()) {
        unlink(temp_.c_str());
    }
}

void AtomicOutput::fail(const std::string &what)
{
    throw InputError(path_ + ": " + what);
}

void AtomicOutput::close_stream()
{
    const int closed = std::fclose(stream_);
    // Cleared before the result is checked, because fclose gives up the stream even when it fails
    // and the destructor must not close it again.
    stream_ = nullptr;
    if (closed != 0) {
        fail(std::string("cannot write: ") + std::strerror(errno));
    }
}

void AtomicOutput::commit()
{
    if (std::fflush(stream_) != 0 || std::ferror(stream_)) {
        fail(std::string("cannot write: ") + std::strerror(errno));
    }
    if (stream_ == stdout) {
        return;
    }
    if (temp_.empty()) {
        close_stream();
        return;
    }
    const int fd = fileno(stream_);
    if (fchmod(fd, mode_for(target_)) != 0 || fsync(fd) != 0) {
        fail(std::string("cannot write: ") + std::strerror(errno));
    }
    close_stream();
    if (std::rename(temp_.c_str(), target_.c_str()) != 0) {
        fail(std::string("cannot replace the file: ") + std::strerror(errno));
    }
    temp_.clear();
}

} // namespace korval_point
