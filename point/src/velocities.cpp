// The velocities stage: the orbit record or ephemeris message from its
// file, the ephemeris database of the moving-target component, and the
// velocities at a row's times.  The only part of korval-point that needs
// libkorval_mt.
#include "korval_point_velocities.h"

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "korval_mt.h"
#include "text.h"

namespace korval_point {

namespace {

// Must run straight after the failed library call, since it asks the library for its last status.
// The status is copied first, so when the span lookup fails too, the general message below still
// reports the original failure.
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

// target is the name handed to the library, body the word used in messages. A nonzero result ends
// in body_failure, which doesn't return, so the velocity is returned only after a successful call;
// the direction is dropped.
KORVAL_VECTOR body_velocity(const char *target, const char *body, double mjd)
{
    KORVAL_VECTOR direction, velocity;
    if (KORVAL_cheby(mjd, target, &direction, &velocity) != 0) {
        body_failure(body, mjd);
    }
    return velocity;
}

// Appends what in holds to *text until *text is longer than limit or the
// input ends.
void read_beyond(std::ifstream *in, const std::string &path, std::size_t limit, std::string *text)
{
    std::vector<char> chunk(std::size_t{1} << 16);
    // May overshoot limit by up to one chunk, which is how the caller tells a file that is too
    // long from one that just fits. The last read of a file is usually short: it sets the stream's
    // fail state, yet its gcount() bytes are still appended.
    while (text->size() <= limit && *in) {
        in->read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        text->append(chunk.data(), static_cast<std::size_t>(in->gcount()));
    }
    // Only bad() means a read error; a fail state alone is the ordinary end of input.
    if (in->bad()) {
        throw InputError(path + ": cannot read: " + std::strerror(errno));
    }
}

// What the first bytes of a file that is no orbit look like, or "" when
// they may begin an orbit record or message: FITS, gzip, an SQLite
// database, other binary data, or a CSV (a first line of commas without
// '=').
std::string foreign_kind(std::string_view head)
{
    if (looks_like_fits(head)) {
        return head.front() == '\x1f' ? "gzip-compressed data" : "a FITS file (pointings go to --input)";
    }
    // The explicit length keeps the closing NUL in the comparison. This test has to come before
    // the control character scan, which would call the same NUL binary data.
    if (head.substr(0, 16) == std::string_view("SQLite format 3\0", 16)) {
        return "an SQLite database (an ephemeris database of the Sun and the Moon goes to --ephemeris)";
    }
    const std::string_view start = head.substr(0, 4096);
    if (std::any_of(start.begin(), start.end(), [](char c) {
            // Where char is signed, the bytes of UTF-8 text beyond ASCII are negative; c >= 0
            // keeps them from counting as control characters.
            return (c >= 0 && c < 0x20 && std::string_view("\t\n\r\f\v").find(c) == std::string_view::npos) ||
                   c == 0x7f;
        })) {
        return "binary data";
    }
    for (std::size_t at = 0; at < head.size();) {
        // With no newline left, find gives npos and min turns it into the size: for "a,b" end is
        // 3, at becomes 4 and the loop ends.
        const std::size_t end = std::min(head.find('\n', at), head.size());
        const std::string_view line = trim(head.substr(at, end - at));
        at = end + 1;
        // The first line that is neither blank nor a '#' comment decides, and later lines are not
        // looked at.
        if (!line.empty() && line.front() != '#') {
            return line.find(',') != std::string_view::npos && line.find('=') == std::string_view::npos
                       ? "a CSV (its first line is " + quoted_text(line) + "; pointings go to --input)"
                       : "";
        }
    }
    return "";
}

} // namespace

// The orbit and the bodies are evaluated at different members of times: instant or orbit_mjd for
// the orbit, tdb_mjd for the Sun and the Moon.
RoadVelocities road_velocities(const Orbit &orbit, const RowTimes &times)
{
    RoadVelocities v;
    if (orbit.ephemeris) {
        const OemState s = orbit.ephemeris->state_at(times.instant, times.line);
        v.kesh_pos = s.pos;
        v.kesh_vel = s.vel;
    } else {
        KORVAL_ephemeris(times.orbit_mjd, &orbit.record, &v.kesh_pos, &v.kesh_vel);
    }
    v.sun_vel = body_velocity("SUN", "Sun", times.tdb_mjd);
    v.moon_vel = body_velocity("MOON", "Moon", times.tdb_mjd);
    KORVAL_calc_net_vel(&v.kesh_vel, &v.sun_vel, &v.moon_vel, &v.net_vel);
    const double speed = std::sqrt((v.net_vel.vec[0] * v.net_vel.vec[0] + v.net_vel.vec[1] * v.net_vel.vec[1]) +
                                   v.net_vel.vec[2] * v.net_vel.vec[2]);
    // Negated so that NaN is refused as well: every comparison with NaN is false, so speed >=
    // limit would let it through.
    if (!(speed < KORVAL_SPEED_OF_LIGHT)) {
        throw InputError("the observer's net velocity " + (std::isfinite(speed) ? shortest_text(speed) + " m/s is not "
                                                                                   "below the speed of light"
                                                                                 : std::string("is not finite")) +
                         (orbit.ephemeris ? "" : " (the orbit record's velocity there: check its fields)"));
    }
    return v;
}

// An ephemeris message leaves the record empty, so its epoch must not be consulted. The distance
// counts on both sides of the epoch, and a time exactly at the limit is not far.
bool far_from_epoch(const Orbit &orbit, const RowTimes &times)
{
    return !orbit.ephemeris && std::fabs(times.orbit_mjd - orbit.record.epoch_time) > record_days_from_epoch;
}

Orbit load_orbit(const std::string &path)
{
    std::ifstream in;
    open_input(path, &in);
    std::string text;
    // The first read stops soon after the record limit, enough to tell the kind of file; only a
    // message is read further, from where the stream stopped.
    read_beyond(&in, path, max_orbit_record_bytes, &text);
    const std::string kind = foreign_kind(text);
    if (!kind.empty()) {
        throw InputError(path + ": is " + kind + ", not an orbit: an orbit is an orbit record (TOML lines "
                                "'field = number') or an orbit ephemeris message (CCSDS OEM, from CCSDS_OEM_VERS)");
    }
    const bool message = is_oem(text);
    if (message) {
        read_beyond(&in, path, max_orbit_message_bytes, &text);
    }
    const std::size_t limit = message ? max_orbit_message_bytes : max_orbit_record_bytes;
    if (text.size() > limit) {
        // Leaving out the last character keeps a final newline from counting as one more line:
        // "a\nb\n" gives 2. The text is longer than limit here, so end() - 1 is valid.
        const auto line = std::count(text.begin(), text.end() - 1, '\n') + 1;
        throw InputError(path + ":" + std::to_string(line) + ": the " +
                         (message ? "orbit ephemeris message" : "orbit record") + " is longer than " +
                         std::to_string(limit) + " bytes");
    }
    if (message) {
        // A filled ephemeris is what marks the orbit as a message for road_velocities and
        // far_from_epoch.
        Orbit orbit{path, {}, parse_oem(text, path)};
        if (orbit.ephemeris->dubious_utc()) {
            std::fprintf(stderr, "korval-point: warning: %s: UTC epochs outside the years ERFA's leap-second table "
                                 "is sure of\n", path.c_str());
        }
        return orbit;
    }
    Orbit orbit{path, {}, std::nullopt};
    orbit.record = parse_orbit_record(text, path, &orbit.scale);
    const SeriesError error = series_error(orbit.record);
    // A large series error only warns, and the orbit is still used. Dividing by the limit gives
    // the printed mas: an aberration of 2.5 times the limit prints as 2.5.
    if (error.aberration > series_error_limit) {
        std::fprintf(stderr, "korval-point: warning: %s: e = %s: the mean-element series may be off by %.3g m/s, "
                             "%.3g mas of aberration\n", path.c_str(), shortest_text(orbit.record.eccentricity).c_str(),
                     error.velocity, error.aberration / series_error_limit);
    }
    return orbit;
}

void use_ephemeris(const std::string &path)
{
    // An empty path attaches nothing and leaves the library's default selector as it was.
    if (path.empty()) {
        return;
    }
    const int status = korval_mt_attach(KORVAL_MT_DEFAULT_SELECTOR, path.c_str());
    if (status != KORVAL_MT_OK) {
        throw InputError(path + ": " + korval_mt_message(status));
    }
}

// Never throws for a missing ephemeris: the reason comes back in parentheses, so the result is
// text to show and not necessarily a path to open.
std::string ephemeris_path()
{
    char path[PATH_MAX];
    const int status = korval_mt_path(KORVAL_MT_DEFAULT_SELECTOR, path, sizeof path);
    return status == KORVAL_MT_OK ? std::string(path) : std::string("(none: ") + korval_mt_message(status) + ")";
}

} // namespace korval_point
