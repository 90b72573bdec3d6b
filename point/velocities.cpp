// The velocities stage: the orbit record from its file, the ephemeris
// database of the moving-target component, and the velocities at a row's
// times.  The only part of korval-point that needs libkorval_mt.
#include "velocities.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>

#include "korval_mt.h"

namespace korval_point {

namespace {

// Reads the status before calling korval_mt_span, so that it is the failed lookup's own. If the
// span cannot be had either, the general message is used.
[[noreturn]] void body_failure(const char *body, double mjd)
{
    const int status = korval_mt_last_status();
    const std::string date = "MJD " + shortest_text(mjd);
    double first = 0.0, last = 0.0;
    if (status == KORVAL_MT_OUT_OF_SPAN &&
        korval_mt_span(KORVAL_MT_DEFAULT_SELECTOR, &first, &last) == KORVAL_MT_OK) {
        throw InputError(date + " is outside the ephemeris, which covers MJD " + shortest_text(first) + " to " +
                         shortest_text(last));
    }
    throw InputError(std::string("no state of the ") + body + " at " + date + ": " + korval_mt_message(status));
}

// target is the name the library looks up and body the one shown in messages. The direction is
// computed along with the velocity and dropped.
KORVAL_VECTOR body_velocity(const char *target, const char *body, double mjd)
{
    KORVAL_VECTOR direction, velocity;
    if (KORVAL_cheby(mjd, target, &direction, &velocity) != 0) {
        body_failure(body, mjd);
    }
    return velocity;
}

} // namespace

RoadVelocities road_velocities(const KORVAL_ORBIT_MODEL &orbit, const RowTimes &times)
{
    RoadVelocities v;
    KORVAL_ephemeris(times.orbit_mjd, &orbit, &v.kesh_pos, &v.kesh_vel);
    v.sun_vel = body_velocity("SUN", "Sun", times.tdb_mjd);
    v.moon_vel = body_velocity("MOON", "Moon", times.tdb_mjd);
    // Comes last because it combines the three velocities filled in above.
    KORVAL_calc_net_vel(&v.kesh_vel, &v.sun_vel, &v.moon_vel, &v.net_vel);
    return v;
}

KORVAL_ORBIT_MODEL load_orbit_record(const std::string &path)
{
    std::ifstream in;
    open_input(path, &in);
    // One byte more than the limit is asked for, so a file of exactly 65536 bytes passes and a
    // longer one shows itself by filling the buffer. A shorter file sets the stream's fail bit at
    // its end, which is why only bad() counts as an error.
    std::string text(max_orbit_record_bytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) {
        throw InputError(path + ": cannot read: " + std::strerror(errno));
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > max_orbit_record_bytes) {
        // Counts the newlines before the one excess byte, so the message points at the line where
        // the limit is crossed.
        const auto line = std::count(text.begin(), text.end() - 1, '\n') + 1;
        throw InputError(path + ":" + std::to_string(line) + ": the orbit record is longer than " +
                         std::to_string(max_orbit_record_bytes) + " bytes");
    }
    return parse_orbit_record(text, path);
}

void use_ephemeris(const std::string &path)
{
    if (path.empty()) {
        return;
    }
    const int status = korval_mt_attach(KORVAL_MT_DEFAULT_SELECTOR, path.c_str());
    if (status != KORVAL_MT_OK) {
        throw InputError(path + ": " + korval_mt_message(status));
    }
}

std::string ephemeris_path()
{
    char path[PATH_MAX];
    // A failure comes back as text starting with "(none: " and is not thrown, so the result is for
    // display unless the caller checks it.
    const int status = korval_mt_path(KORVAL_MT_DEFAULT_SELECTOR, path, sizeof path);
    return status == KORVAL_MT_OK ? std::string(path) : std::string("(none: ") + korval_mt_message(status) + ")";
}

} // namespace korval_point
