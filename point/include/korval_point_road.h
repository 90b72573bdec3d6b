// A row's road after the read: its times, its attitude, the observer's
// velocities and the correction.  Every door into korval (korval-point, the
// Python package) corrects a row through this one function, so the same
// row gives the same bits whichever door it came in by.
#ifndef KORVAL_POINT_ROAD_H
#define KORVAL_POINT_ROAD_H

#include "korval_point.h"
#include "korval_point_velocities.h"

namespace korval_point {

/* The corrected pointing of r, a row of an input of layout, with the
 * observer on orbit; its mjd value is the row's TDB (the Sun's and the
 * Moon's time), whatever the input's and the orbit record's scales.
 * *dubious is set when ERFA flags the row's UTC date (never cleared).
 * Throws InputError naming the row. */
CorrectedPointing correct_row(const Layout &layout, const Record &r, const Orbit &orbit, bool quaternion,
                              bool *dubious);

} // namespace korval_point

#endif
