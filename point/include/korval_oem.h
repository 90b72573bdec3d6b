/*
 * korval_oem.h - the observatory's orbit from an ephemeris of states: the
 * Orbit Ephemeris Message in its keyword = value text form, read strictly,
 * and its states interpolated at any time of a usable span.
 *
 * Times are Epochs of the time stage (a day and its seconds, not one double
 * MJD), each segment's on a uniform line: TAI for a UTC or GPS segment,
 * else its own TIME_SYSTEM.
 *
 * Failure: parse_oem throws korval_point::InputError whose message names
 * the source and the line; OemEphemeris::state_at one that names the
 * source and its usable span, for the caller to prefix with the row.
 */
#ifndef KORVAL_OEM_H
#define KORVAL_OEM_H

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "korval_point.h"

namespace korval_point {

/* The observatory's state: position in metres, velocity in metres per
 * second, Earth-centred, in the ICRF axes. */
struct OemState {
    KORVAL_VECTOR pos;
    KORVAL_VECTOR vel;
};

/* One segment: its states on its own uniform time line (TAI for a UTC or
 * GPS segment, else its TIME_SYSTEM) and how they are interpolated. */
struct OemSegment {
    long meta_line;            /* line of META_START                          */
    std::string time_system;   /* TIME_SYSTEM as written                      */
    TimeScale scale;           /* the time line of epochs and usable span     */
    Epoch usable_start;        /* USEABLE_START_TIME, else the first epoch    */
    Epoch usable_stop;         /* USEABLE_STOP_TIME, else the last epoch      */
    std::string start_text;    /* the usable span as written, for messages    */
    std::string stop_text;
    bool hermite;              /* HERMITE (positions and velocities), else LAGRANGE */
    int points;                /* states per interpolation: degree + 1, or (degree + 1) / 2 */
    std::vector<Epoch> epochs; /* strictly increasing                          */
    std::vector<OemState> states;
};

/* Whether text is an ephemeris message: its first keyword, after any
 * COMMENT lines, is CCSDS_OEM_VERS. */
bool is_oem(std::string_view text);

class OemEphemeris {
public:
    OemEphemeris(std::string source, std::vector<OemSegment> segments, bool dubious_utc)
        : source_(std::move(source)), segments_(std::move(segments)), dubious_utc_(dubious_utc)
    {
    }

    /* The state at t, given on the uniform line `line` (TAI, TT or TDB),
     * interpolated in the segment whose usable span holds t.  Throws
     * InputError (without a place: the caller names the row) when t is
     * outside every usable span or in a gap between two of them. */
    OemState state_at(Epoch t, TimeScale line) const;

    const std::vector<OemSegment> &segments() const { return segments_; }
    /* Some UTC epoch lies where ERFA's leap-second table may not know the
     * offset (before 1960 or well past its last leap second). */
    bool dubious_utc() const { return dubious_utc_; }

private:
    std::string source_;
    std::vector<OemSegment> segments_;
    bool dubious_utc_;
};

/*
 * Parses the text of an ephemeris message (versions 2.0 and 3.0), naming
 * source_name in messages.  Read: the header (CCSDS_OEM_VERS first,
 * CREATION_DATE, ORIGINATOR, MESSAGE_ID), COMMENT lines, one or more segments
 * of metadata between META_START and META_STOP followed by data lines
 * "epoch x y z vx vy vz [ax ay az]" (km, km/s, km/s^2) and optional
 * covariance blocks between COVARIANCE_START and COVARIANCE_STOP, which are
 * skipped.  Epochs "YYYY-MM-DDThh:mm:ss[.d...][Z]" or
 * "YYYY-DDDThh:mm:ss[.d...][Z]".  Accepted: CENTER_NAME EARTH; REF_FRAME
 * ICRF, GCRF or EME2000; TIME_SYSTEM UTC, TAI, TT, TDB or GPS (TAI - 19 s);
 * INTERPOLATION LAGRANGE or HERMITE (odd degree) with INTERPOLATION_DEGREE,
 * both or neither (HERMITE of degree 7).  Throws InputError naming the line
 * for anything else: another centre, frame or time system, an unknown,
 * repeated or missing keyword, a bad or out-of-order epoch, a repeated
 * epoch, data outside START_TIME..STOP_TIME, a usable span outside the data,
 * segments out of order or overlapping, fewer states than an interpolation
 * needs.
 */
OemEphemeris parse_oem(std::string_view text, std::string_view source_name);

} // namespace korval_point

#endif /* KORVAL_OEM_H */
