// A row's road after the read: its times, its attitude, the observer's
// velocities and the correction.  Every door into korval (korval-point, the
// Python package) corrects a row through this one function, so the same
// row gives the same bits whichever door it came in by.
#ifndef KORVAL_POINT_ROAD_H
#define KORVAL_POINT_ROAD_H

#include "korval_point.h"
#include "korval_point_velocities.h"

namespace korval_point {

/* What a row's road notes beside its result, for a warning: set, never
 * cleared. */
struct RowNotes {
    bool dubious = false; /* ERFA flags the row's UTC date (past its leap-second table)   */
    bool far = false;     /* the row lies far from the orbit record's epoch (far_from_epoch) */
};

/* The corrected pointing of r, a row of an input of layout, with the
 * observer on orbit; its mjd value is the row's TDB (the Sun's and the
 * Moon's time), whatever the input's and the orbit record's scales.
 * Throws InputError naming the row, also for a row whose values come out
 * not finite (never written). */
CorrectedPointing correct_row(const Layout &layout, const Record &r, const Orbit &orbit, bool quaternion,
                              RowNotes *notes);

} // namespace korval_point

#endif
