// Helpers shared by the moving-target component's tests: evaluation at an
// MJD, the golden states, scratch directories and files.
#ifndef KORVAL_MT_TEST_UTIL_H
#define KORVAL_MT_TEST_UTIL_H

#include <string>
#include <vector>

#include "korval_mt.h"

namespace mt_test {

// TDB seconds since KORVAL_MT_EPOCH_MJD, as KORVAL_cheby computes them.
inline double seconds_of(double mjd) { return KORVAL_SECONDS_PER_DAY * (mjd - KORVAL_MT_EPOCH_MJD); }

// mt_eval_db_cheby on selector for body at seconds; returns the status.
int eval_seconds(const char *body, double seconds, double state[6], int selector = KORVAL_MT_DEFAULT_SELECTOR);
inline int eval(const char *body, double mjd, double state[6], int selector = KORVAL_MT_DEFAULT_SELECTOR)
{
    return eval_seconds(body, seconds_of(mjd), state, selector);
}

// One line of the golden file: a body's state from jplephem.
struct Golden {
    double mjd;
    std::string body;
    double state[6];
};
std::vector<Golden> golden_states();

// A directory that is removed with everything in it at the end of scope.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir &) = delete;
    ScratchDir &operator=(const ScratchDir &) = delete;
    const std::string &path() const { return path_; }
    std::string file(const std::string &name) const { return path_ + "/" + name; }
    // Names of the directory's entries, sorted.
    std::vector<std::string> entries() const;

private:
    std::string path_;
};

std::vector<unsigned char> read_bytes(const std::string &path);
void write_bytes(const std::string &path, const std::vector<unsigned char> &bytes);
bool exists(const std::string &path);

// The build tree's default database and the DE405 source table.
inline const char *database_path() { return KORVAL_MT_TEST_DATABASE; }
inline const char *de405_source() { return KORVAL_MT_TEST_DE405_SOURCE; }

}  // namespace mt_test

#endif
