// The time stage: a row's time in its scale to the orbit record's time
// and to TDB, the argument of the Sun's and the Moon's ephemeris.
#include "korval_point.h"

#include <erfa.h>
#include <erfam.h>

namespace korval_point {

// ERFA keeps the first part of a two-part date as given and moves the
// second, so with ERFA_DJM0 first the result's second part is the MJD.
// TDB - TT comes from eraDtdb at the geocentre (no observer terms), taken
// at TT, which differs from TDB by 2 ms: a change of well below 1e-15 s.
RowTimes row_times(double day, double fraction, TimeScale scale, bool *dubious)
{
    const double mjd = day + fraction;
    if (scale == TimeScale::tdb) {
        return {mjd, mjd};
    }
    double a1 = ERFA_DJM0, a2 = mjd;
    if (scale == TimeScale::utc) {
        if (eraUtctai(ERFA_DJM0, mjd, &a1, &a2) == 1) {
            *dubious = true;
        }
    }
    double t1 = a1, t2 = a2;
    if (scale != TimeScale::tt) {
        eraTaitt(a1, a2, &t1, &t2);
    }
    const double dtr = eraDtdb(t1, t2, 0.0, 0.0, 0.0, 0.0);
    double b1, b2;
    eraTttdb(t1, t2, dtr, &b1, &b2);
    return {mjd, (b1 - ERFA_DJM0) + b2};
}

} // namespace korval_point
