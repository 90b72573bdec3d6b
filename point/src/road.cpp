// A row's road: time, attitude, velocities, correct.
#include "korval_point_road.h"

#include <cmath>

namespace korval_point {

// The times give the velocities, and these with the attitude give the correction. notes must not
// be null; its flags are only ever raised here, so one RowNotes can gather several rows.
CorrectedPointing correct_row(const Layout &layout, const Record &r, const Orbit &orbit, bool quaternion,
                              RowNotes *notes)
{
    try {
        const RowTimes times =
            row_times(r.day, r.fraction, r.utc ? TimeScale::utc : layout.scale, &notes->dubious, orbit.scale);
        notes->far = notes->far || far_from_epoch(orbit, times);
        const KORVAL_MATRIX c2s = attitude_matrix(layout.form, r.values);
        const RoadVelocities v = road_velocities(orbit, times);
        CorrectedPointing c = correct_pointing(c2s, v.net_vel, quaternion);
        c[Value::mjd] = times.tdb_mjd;
        // One NaN or infinity among the values refuses the whole row.
        for (const double x : c.values) {
            if (!std::isfinite(x)) {
                throw InputError("the corrected pointing is not finite (ra " + shortest_text(c[Value::ra]) +
                                 ", dec " + shortest_text(c[Value::dec]) + ")");
            }
        }
        return c;
    } catch (const InputError &e) {
        // Puts the row's place before the message; exceptions of other types pass through
        // unchanged.
        throw InputError(where(layout, r.line) + ": " + e.what());
    }
}

} // namespace korval_point
