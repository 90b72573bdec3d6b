/*
 * korval_point_velocities.h - the velocities stage of korval-point: the
 * orbit record, the ephemeris database and the states behind a correction,
 * through the moving-target component (libkorval_mt).  Part of the
 * installed korval::point with korval_point.h and korval_oem.h.
 */
#ifndef KORVAL_POINT_VELOCITIES_H
#define KORVAL_POINT_VELOCITIES_H

#include <optional>
#include <string>

#include "korval_oem.h"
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

/* The observatory's orbit as --orbit gives it: a mean-element record, or an
 * ephemeris message of states. */
struct Orbit {
    std::string path;
    KORVAL_ORBIT_MODEL record;               /* when ephemeris is empty */
    std::optional<OemEphemeris> ephemeris;
    TimeScale scale = TimeScale::tdb;        /* the record's: of epoch_time and the times
                                                it is evaluated at */
};

/* The velocities at times: the observatory's from the record at the orbit
 * time (in the record's scale, as row_times gives it with orbit.scale), or
 * from the ephemeris at the row's instant; throws InputError (without a
 * place: the caller names the row) when an ephemeris has no state then, or
 * when the net velocity is not finite or not below the speed of light. */
RoadVelocities road_velocities(const Orbit &orbit, const RowTimes &times);

/* Mean elements describe the orbit near their epoch: a time more than
 * record_days_from_epoch days from it is warned of. */
inline constexpr double record_days_from_epoch = 30.0;

/* Whether times lie more than record_days_from_epoch from the epoch of the
 * orbit's record (never for an ephemeris of states). */
bool far_from_epoch(const Orbit &orbit, const RowTimes &times);

/* The orbit in the file at path, an ephemeris message when its first keyword
 * (after any COMMENT lines) is CCSDS_OEM_VERS, else a TOML orbit record;
 * warns once on standard error for a record whose series is off by more
 * than 1 mas of aberration and for UTC epochs that ERFA's leap-second table
 * may not cover.  Throws InputError, also for a file that looks like another
 * kind (FITS, CSV, gzip, SQLite or other binary data), for a record longer than max_orbit_record_bytes (a record is about
 * 2 kB) or a message longer than max_orbit_message_bytes (a day of states
 * every 60 s is about 200 kB). */
Orbit load_orbit(const std::string &path);
constexpr std::size_t max_orbit_record_bytes = 1 << 16;
constexpr std::size_t max_orbit_message_bytes = std::size_t{1} << 28;

/* Attaches the database file at path as the default ephemeris (the one
 * KORVAL_cheby uses); an empty path keeps the default; throws InputError. */
void use_ephemeris(const std::string &path);

/* The absolute path of the default ephemeris database, or why there is
 * none. */
std::string ephemeris_path();

} // namespace korval_point

#endif
