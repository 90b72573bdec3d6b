#include "output.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "korval_point.h"

namespace korval_point {

namespace {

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

// The mode a newly created file gets: 0666 less the process's umask.
mode_t new_file_mode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

} // namespace

AtomicOutput::AtomicOutput(std::string path) : path_(std::move(path))
{
    if (path_ == "-") {
        stream_ = stdout;
        return;
    }
    const std::string folder = folder_of(path_);
    std::string pattern = folder + "/." + name_of(path_) + ".XXXXXX";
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
    if (!temp_.empty()) {
        if (stream_ != nullptr) {
            std::fclose(stream_);
        }
        unlink(temp_.c_str());
    }
}

void AtomicOutput::fail(const std::string &what)
{
    throw InputError(path_ + ": " + what);
}

void AtomicOutput::commit()
{
    if (std::fflush(stream_) != 0 || std::ferror(stream_)) {
        fail(std::string("cannot write: ") + std::strerror(errno));
    }
    if (temp_.empty()) {
        return;
    }
    const int fd = fileno(stream_);
    if (fchmod(fd, new_file_mode()) != 0 || fsync(fd) != 0) {
        fail(std::string("cannot write: ") + std::strerror(errno));
    }
    const int closed = std::fclose(stream_);
    stream_ = nullptr;
    if (closed != 0) {
        fail(std::string("cannot write: ") + std::strerror(errno));
    }
    if (std::rename(temp_.c_str(), path_.c_str()) != 0) {
        fail(std::string("cannot replace the file: ") + std::strerror(errno));
    }
    temp_.clear();
}

} // namespace korval_point
