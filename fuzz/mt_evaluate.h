// What the moving-target fuzzers check on every evaluation: the status is
// one of the documented values, a success comes with a finite state, and
// the target string is never written.
#ifndef KORVAL_FUZZ_MT_EVALUATE_H
#define KORVAL_FUZZ_MT_EVALUATE_H

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "korval_mt.h"

namespace korval_fuzz {

// Evaluates target at seconds on the calling thread's selected database and
// aborts on a broken contract.  Returns the status.
inline int evaluate(std::vector<char> &target, double seconds)
{
    const std::vector<char> before = target;
    int request = KORVAL_MT_REQUEST_STATE;
    double state[6];
    int status = -1;
    mt_eval_db_cheby(target.data(), &request, &seconds, state, &status);
    if (status < KORVAL_MT_OK || status > KORVAL_MT_WAL_DATABASE || target != before) {
        std::abort();
    }
    if (status == KORVAL_MT_OK) {
        for (double x : state) {
            if (!std::isfinite(x)) {
                std::abort();
            }
        }
    }
    return status;
}

// A NUL-terminated copy of a name.
inline std::vector<char> c_string(const char *begin, std::size_t size)
{
    std::vector<char> s(begin, begin + size);
    s.push_back('\0');
    return s;
}

}  // namespace korval_fuzz

#endif
