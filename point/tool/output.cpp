/*
 * Gives callers a stdio stream and makes what they wrote take effect at commit(). The AtomicOutput
 * constructor settles on standard output, a device or pipe opened directly, or a temporary file
 * beside the target, and a non-empty temp_ marks that last case for commit() and the destructor.
 * Callers write through stream() and then call commit(), which checks the stream's error flag, so
 * a failed write in between need not be tested where it happens.
 */
#include "output.h"

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

#include "korval_point.h"
#include "temporary_file.h"

namespace korval_point {

namespace {

std::string folder_of(const std::string &path)
{
    // "a/b.csv" gives "a" and "b.csv" gives ".". A slash at index 0 is the root, where substr(0,
    // 0) would give an empty name.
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

// The device and inode of a path, or of standard input or output for "-";
// false when there is no such file.
bool identity(const std::string &path, int standard_fd, struct stat *st)
{
    return path == "-" ? fstat(standard_fd, st) == 0 : stat(path.c_str(), st) == 0;
}

} // namespace

void flush_standard_output()
{
    // ferror also reports a write that failed earlier, which a successful last flush would hide.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        throw WriteError(std::string("standard output: cannot write: ") + std::strerror(errno));
    }
}

void refuse_output_over(const std::string &output, const std::string &input, const std::string &role)
{
    struct stat out, in;
    // Only regular files are refused, so one terminal on both sides passes, as does an output that
    // does not exist yet.
    if (identity(output, STDOUT_FILENO, &out) && identity(input, STDIN_FILENO, &in) && S_ISREG(out.st_mode) &&
        out.st_dev == in.st_dev && out.st_ino == in.st_ino) {
        throw InputError((output == "-" ? std::string("standard output") : output) + ": is the same file as the " +
                         role + " '" + input + "'");
    }
}

AtomicOutput::AtomicOutput(std::string path) : path_(std::move(path))
{
    if (path_ == "-") {
        stream_ = stdout;
        return;
    }
    struct stat st;
    // A failed stat, as for a new file, goes on to the temporary file.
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
    std::string problem;
    target_ = korval_tools::replaced_file(path_, &problem);
    if (target_.empty()) {
        fail(problem);
    }
    const std::string folder = folder_of(target_);
    const std::string pattern = folder + "/." + name_of(target_) + ".XXXXXX";
    const int fd = korval_tools::create_temporary(pattern);
    if (fd < 0) {
        fail("cannot create a file in '" + folder + "': " + std::strerror(errno));
    }
    temp_ = korval_tools::temporary_name();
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
        korval_tools::remove_temporary();
    }
}

void AtomicOutput::fail(const std::string &what)
{
    throw WriteError((path_ == "-" ? std::string("standard output") : path_) + ": " + what);
}

void AtomicOutput::close_stream()
{
    // fclose ends the stream even when it fails, so stream_ is cleared first to keep the
    // destructor from closing it twice.
    const int closed = std::fclose(stream_);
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
    // Attributes and data must be settled before the rename, so that the target's name never leads
    // to a half-written file.
    if (korval_tools::take_attributes(fd, target_) != 0 || fsync(fd) != 0) {
        fail(std::string("cannot write: ") + std::strerror(errno));
    }
    close_stream();
    if (korval_tools::rename_temporary(target_) != 0) {
        fail(std::string("cannot replace the file: ") + std::strerror(errno));
    }
    // The temporary name is gone now; an empty temp_ stops the destructor from removing anything.
    temp_.clear();
}

} // namespace korval_point
