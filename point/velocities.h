// The velocities stage of korval-point: the orbit record, the ephemeris
// database and the states behind a correction.
#ifndef KORVAL_POINT_VELOCITIES_H
#define KORVAL_POINT_VELOCITIES_H

#include <string>

#include "korval_point.h"

namespace korval_point {

/* The states behind a correction: the observatory's position and velocity
 * at the orbit time, the Sun's velocity relative to the Earth-Moon
 * barycentre and the Moon's relative to the Earth at the TDB time, and the
 * observer's net velocity relative to the Sun.  Metres, metres per second. */
struct RoadVelocities {
    KORVAL_VECTOR kesh_pos;
    KORVAL_VECTOR kesh_vel;
    KORVAL_VECTOR sun_vel;
    KORVAL_VECTOR moon_vel;
    KORVAL_VECTOR net_vel;
};

/* The velocities at times; throws InputError (without a place: the caller
 * names the row) when the ephemeris has no state then. */
RoadVelocities road_velocities(const KORVAL_ORBIT_MODEL &orbit, const RowTimes &times);

/* The orbit record in the file at path; throws InputError, also for a file
 * longer than max_orbit_record_bytes (a record is about 2 kB). */
KORVAL_ORBIT_MODEL load_orbit_record(const std::string &path);
constexpr std::size_t max_orbit_record_bytes = 1 << 16;

/* Attaches the database file at path as the default ephemeris (the one
 * KORVAL_cheby uses); an empty path keeps the default; throws InputError. */
void use_ephemeris(const std::string &path);

/* The absolute path of the default ephemeris database, or why there is
 * none. */
std::string ephemeris_path();

} // namespace korval_point

#endif
