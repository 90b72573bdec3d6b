// korval_cheby.cpp - the adapter to the host's moving-target component: the
// component's two functions, imported as weak references, and the selector
// and request flag that the adapter hands over and that persist between
// calls.  The geometry of korval_special.cpp keeps no state.

#include "korval_special_public.h"
#include "korval_mt.h"

// The moving-target component is resolved from the host program.  Weak
// references let a host that never asks for a body's state link and load
// without providing the component; KORVAL_cheby checks for it at each call.
#pragma weak mt_cheby_set_pemo_conn
#pragma weak mt_eval_db_cheby

namespace {

// Kilometres per second to metres per second.
constexpr double km_to_m = 1000.0;

// Connection selector and request flag of the moving-target component.  They
// are handed to it by address on every call and persist for the life of the
// library, so a value the component stores in them is seen on later calls.
// The adapter itself never writes them.
int pemo_connection = KORVAL_MT_DEFAULT_SELECTOR;
int vel_flag = KORVAL_MT_REQUEST_STATE;

}  // namespace

extern "C" {

[[gnu::flatten]]
int KORVAL_cheby(const double mjd_time, const char *target, KORVAL_VECTOR *position, KORVAL_VECTOR *velocity)
{
    if (mt_cheby_set_pemo_conn == nullptr || mt_eval_db_cheby == nullptr) {
        return 1;
    }
    double seconds = KORVAL_SECONDS_PER_DAY * (mjd_time - KORVAL_MT_EPOCH_MJD);
    double state_vector[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    int err_stat = KORVAL_MT_OK;
    mt_cheby_set_pemo_conn(&pemo_connection);
    // The component's interface takes a char*; it never writes the target.
    mt_eval_db_cheby(const_cast<char *>(target), &vel_flag, &seconds, state_vector, &err_stat);
    if (err_stat != KORVAL_MT_OK) {
        return 1;
    }
    for (int i = 0; i < 3; ++i) {
        position->vec[i] = state_vector[i];
        velocity->vec[i] = km_to_m * state_vector[i + 3];
    }
    KORVAL_normalize_vector(position);
    return 0;
}

}  // extern "C"
