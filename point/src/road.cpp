// A row's road: time, attitude, velocities, correct.
#include "korval_point_road.h"

namespace korval_point {

CorrectedPointing correct_row(const Layout &layout, const Record &r, const Orbit &orbit, bool quaternion,
                              bool *dubious)
{
    try {
        const RowTimes times =
            row_times(r.day, r.fraction, r.utc ? TimeScale::utc : layout.scale, dubious, orbit.scale);
        const KORVAL_MATRIX c2s = attitude_matrix(layout.form, r.values);
        const RoadVelocities v = road_velocities(orbit, times);
        CorrectedPointing c = correct_pointing(c2s, v.net_vel, quaternion);
        c[Value::mjd] = times.tdb_mjd;
        return c;
    } catch (const InputError &e) {
        throw InputError(where(layout, r.line) + ": " + e.what());
    }
}

} // namespace korval_point
