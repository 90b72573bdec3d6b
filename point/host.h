// The three commands of korval-point and what they share.
#ifndef KORVAL_POINT_HOST_H
#define KORVAL_POINT_HOST_H

#include <fstream>
#include <string>

#include "korval_point.h"

namespace korval_point {

struct CorrectOptions {
    std::string orbit;
    std::string input = "-";
    std::string output = "-";
    std::string ephemeris;
};

struct StateOptions {
    std::string orbit;
    double mjd = 0.0;
    std::string ephemeris;
};

struct OrbitRecordOptions {
    ClassicalElements elements{}; /* angles here in degrees, turned to radians on use */
    std::string output = "-";
    std::string command_line;     /* written into the record's header comment */
};

int run_correct(const CorrectOptions &options);
int run_state(const StateOptions &options);
int run_orbit_record(const OrbitRecordOptions &options);

/* The states behind a correction at one time: the observatory's position
 * and velocity, the Sun's velocity relative to the Earth-Moon barycentre,
 * the Moon's relative to the Earth, and the observer's net velocity
 * relative to the Sun.  Metres, metres per second. */
struct RoadVelocities {
    KORVAL_VECTOR kesh_pos;
    KORVAL_VECTOR kesh_vel;
    KORVAL_VECTOR sun_vel;
    KORVAL_VECTOR moon_vel;
    KORVAL_VECTOR net_vel;
};

/* The velocities at mjd (also the TDB time of the Sun and the Moon); throws
 * InputError starting with where when the ephemeris has no state then. */
RoadVelocities road_velocities(const KORVAL_ORBIT_MODEL &orbit, double mjd, const std::string &where);

/* Opens the file at path for reading into *in; throws InputError when it
 * cannot be opened or is a directory. */
void open_input(const std::string &path, std::ifstream *in);

/* The orbit record in the file at path; throws InputError, also for a file
 * longer than max_orbit_record_bytes (a record is about 2 kB). */
KORVAL_ORBIT_MODEL load_orbit_record(const std::string &path);
constexpr std::size_t max_orbit_record_bytes = 1 << 16;

/* Attaches the database file at path as the default ephemeris (the one
 * KORVAL_cheby uses); an empty path keeps the default; throws InputError. */
void use_ephemeris(const std::string &path);

} // namespace korval_point

#endif
