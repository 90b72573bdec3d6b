/*
 * Keeps one temporary file's path, and a flag saying whether it exists, in static storage shared
 * by ordinary functions and a signal handler. Creation sets the flag and a successful rename or a
 * removal clears it, with the handled signals blocked meanwhile, so the handler finds path and
 * flag in agreement. The remaining functions leave that state alone: they find the file to rename
 * onto and copy its attributes to a descriptor, which must happen before the rename while the old
 * file can still be read.
 */
#include "temporary_file.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace korval_tools {

namespace {

// The signal handler reads these, so they are plain static storage.
char temporary_path[4096];
volatile std::sig_atomic_t temporary_exists = 0;

constexpr int handled_signals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void remove_temporary_and_exit(int signal_number)
{
    if (temporary_exists) {
        unlink(temporary_path);
    }
    // _exit and unlink may be called in a signal handler; exit would run atexit handlers and flush
    // stdio, which may not. SIGINT, number 2, gives status 130.
    _exit(128 + signal_number);
}

void install_handlers()
{
    struct sigaction action = {};
    action.sa_handler = remove_temporary_and_exit;
    sigemptyset(&action.sa_mask);
    for (const int s : handled_signals) {
        sigaction(s, &action, nullptr);
    }
}

// Blocks the handled signals for its lifetime, so that creating, renaming
// or removing the temporary file and recording it happen as one step.
class SignalsBlocked {
public:
    SignalsBlocked()
    {
        sigset_t set;
        sigemptyset(&set);
        for (const int s : handled_signals) {
            sigaddset(&set, s);
        }
        sigprocmask(SIG_BLOCK, &set, &saved_);
    }
    // Restores the saved mask instead of unblocking, so signals the caller had blocked stay
    // blocked. One that arrived meanwhile is delivered here.
    ~SignalsBlocked() { sigprocmask(SIG_SETMASK, &saved_, nullptr); }
    SignalsBlocked(const SignalsBlocked &) = delete;
    SignalsBlocked &operator=(const SignalsBlocked &) = delete;

private:
    sigset_t saved_;
};

} // namespace

int create_temporary(const std::string &pattern)
{
    if (pattern.size() >= sizeof temporary_path) {
        errno = ENAMETOOLONG;
        return -1;
    }
    install_handlers();
    const SignalsBlocked blocked;
    std::memcpy(temporary_path, pattern.c_str(), pattern.size() + 1);
    // mkstemp overwrites the X's in the buffer itself, so temporary_path then holds the real name.
    const int fd = mkstemp(temporary_path);
    temporary_exists = fd >= 0 ? 1 : 0;
    return fd;
}

const char *temporary_name() { return temporary_path; }

int rename_temporary(const std::string &target)
{
    const SignalsBlocked blocked;
    const int result = std::rename(temporary_path, target.c_str());
    // After a failed rename the flag stays set, so remove_temporary or the handler can still
    // delete the file.
    if (result == 0) {
        temporary_exists = 0;
    }
    return result;
}

void remove_temporary()
{
    const SignalsBlocked blocked;
    if (temporary_exists) {
        unlink(temporary_path);
        temporary_exists = 0;
    }
}

std::string replaced_file(const std::string &path, std::string *problem)
{
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) {
        return path;
    }
    std::string target = path;
    if (S_ISLNK(st.st_mode)) {
        char *resolved = realpath(path.c_str(), nullptr);
        if (resolved == nullptr) {
            *problem = errno == ELOOP ? "is a symbolic link that loops" : "is a symbolic link to nothing";
            return "";
        }
        target = resolved;
        std::free(resolved);
        if (stat(target.c_str(), &st) != 0) {
            *problem = "is a symbolic link to nothing";
            return "";
        }
    }
    // For a link, st now describes its target, so one test serves both cases.
    if (!S_ISREG(st.st_mode)) {
        *problem = S_ISDIR(st.st_mode) ? "is a directory" : "is not a regular file";
        return "";
    }
    return target;
}

int take_attributes(int fd, const std::string &replaced)
{
    struct stat st;
    if (stat(replaced.c_str(), &st) != 0) {
        // The umask can be read only by setting it, hence the second call to put it back. A mask
        // of 022 gives mode 0644.
        const mode_t mask = umask(0);
        umask(mask);
        return fchmod(fd, 0666 & ~mask);
    }
    if (fchown(fd, st.st_uid, st.st_gid) != 0) {
        (void)fchown(fd, static_cast<uid_t>(-1), st.st_gid); // not root: the group, if the user is in it
    }
    // The mode comes last because changing the owner can clear the set-user-ID and set-group-ID
    // bits. The mask drops the file type: 0100755 becomes 0755.
    return fchmod(fd, st.st_mode & 07777);
}

} // namespace korval_tools
