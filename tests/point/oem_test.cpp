// Tests of the ephemeris message reader and its interpolation, against an
// independent two-body propagator and against time-scale figures of astropy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "korval_oem.h"
#include "two_body.h"

namespace kp = korval_point;

namespace {

// Turns a known orbit into message text, reads it back with parse_oem and checks what the reader
// returns. The interpolation tests write states from the two_body propagator, then ask the
// ephemeris for times between them; errors() keeps the worst difference from that same propagator.
// Each Query carries the instant twice, as an epoch on the asked scale and as propagator seconds,
// so a wrong scale offset shows up as a position error of kilometres. The refusal tests go through
// message_of(), which turns a thrown InputError into a string to compare with the expected
// wording. Scale conversions are also checked alone, against fixed figures.
constexpr double deg = 0.017453292519943295;
constexpr long mjd_2025 = 60676; /* 2025-01-01 */

kp::ClassicalElements orbit(double a, double e)
{
    // The angles go in as radians, hence the factor deg. Only size and eccentricity vary between
    // tests, as these decide how hard the path is to interpolate.
    return {a, e, 51.6 * deg, 40.0 * deg, 75.0 * deg, 10.0 * deg, 60676.0, kp::earth_gm, false, 0.0};
}

// Serves positions and velocities alike, so the result is in metres or in m/s according to what is
// passed.
double distance(const KORVAL_VECTOR &a, const double b[3])
{
    const double d[3] = {a.vec[0] - b[0], a.vec[1] - b[1], a.vec[2] - b[2]};
    return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
}

// Both start at zero and only grow. An empty list of queries would leave them at zero and pass
// every upper bound, so callers must ask for at least one time.
struct Errors {
    double pos = 0.0;
    double vel = 0.0;
};

// A time asked of an ephemeris and the propagator's time that it is.
struct Query {
    // The epoch does not say which scale it is on; errors() is told that once for the whole list,
    // so a list must not mix scales.
    kp::Epoch at;
    double t;
};

// Times t seconds after the start of day on a scale without leap seconds,
// the propagator's time t + offset.
std::vector<Query> on_day(long day, const std::vector<double> &times, double offset)
{
    std::vector<Query> queries;
    for (const double t : times) {
        // Floor, not truncation, keeps the seconds in 0 to 86400 for a negative t too: -100 gives
        // day -1 and 86300 s. Going the other way, 86500 gives day +1 and 100 s.
        const double days = std::floor(t / 86400.0);
        // The offset touches only the propagator's time. For epochs on TT and a propagator on TAI
        // it is -32.184, as TT runs ahead of TAI.
        queries.push_back({{day + static_cast<long>(days), t - 86400.0 * days}, t + offset});
    }
    return queries;
}

// The largest errors of the ephemeris against the propagator.
Errors errors(const kp::OemEphemeris &oem, const kp::ClassicalElements &el, kp::TimeScale scale,
              const std::vector<Query> &queries)
{
    Errors worst;
    for (const Query &q : queries) {
        // A time outside the usable span throws here and ends the test, so the queries must stay
        // within the segments.
        const kp::OemState s = oem.state_at(q.at, scale);
        double pos[3], vel[3];
        two_body::state_at(el, q.t, pos, vel);
        // The two maxima are kept apart and may come from different queries.
        worst.pos = std::max(worst.pos, distance(s.pos, pos));
        worst.vel = std::max(worst.vel, distance(s.vel, vel));
    }
    return worst;
}

// At a tabulated state an interpolation gives back the table and proves nothing, so the times must
// miss the grid. From t0 they run 0.37, 41.67, 82.97 s and so on; in hundredths of a second they
// end in 7, so they never meet a multiple of 60 s, while the step of 41.3 s lands at varying
// places between two states.
std::vector<double> off_grid(double t0, double t1)
{
    std::vector<double> times;
    for (double t = t0 + 0.37; t <= t1; t += 41.3) {
        times.push_back(t);
    }
    return times;
}

// Runs both the reading and one lookup, so the message may come from either; a refusal by the
// reader comes first. The default time, 30 s into the day on TT, lies inside the base message of
// the refusal test. Only InputError is caught: an exception of another type fails the test instead
// of passing as a message.
std::string message_of(const std::string &text, const kp::Epoch &at = {mjd_2025, 30.0})
{
    try {
        kp::parse_oem(text, "e.oem").state_at(at, kp::TimeScale::tt);
    } catch (const kp::InputError &e) {
        return e.what();
    }
    return "(no error)";
}

} // namespace

// Both kinds reproduce the two-body states at 60 s steps between the grid
// points, also near the ends where the window leans to one side.
TEST(OemInterpolation, MatchesTwoBodyBetweenStates)
{
    // The lower bound min_vel makes a case fail when it is too accurate. Without it, a reader that
    // ignored INTERPOLATION_DEGREE and used a higher degree would pass the degree 5 case. Zero
    // switches the bound off.
    struct Case {
        const char *metadata;
        double a, e;
        double max_vel, min_vel; /* m/s; the position within 1 mm for all */
    };
    const Case cases[] = {
        {"", 6.9e6, 0.001, 1e-6, 0.0}, /* HERMITE of degree 7 */
        {"INTERPOLATION = LAGRANGE\nINTERPOLATION_DEGREE = 7\n", 6.9e6, 0.001, 1e-6, 0.0},
        {"INTERPOLATION = LAGRANGE\nINTERPOLATION_DEGREE = 8\n", 8.0e6, 0.1, 1e-6, 0.0},
        {"INTERPOLATION = HERMITE\nINTERPOLATION_DEGREE = 7\n", 8.0e6, 0.1, 1e-6, 0.0},
        // degree 5 is too low for 1e-6 m/s at 60 s steps: the degree is honoured
        {"INTERPOLATION = HERMITE\nINTERPOLATION_DEGREE = 5\n", 6.9e6, 0.001, 2e-5, 2e-6},
    };
    for (const Case &c : cases) {
        const kp::ClassicalElements el = orbit(c.a, c.e);
        // The same elements make the text and the reference. The grid is on TT from the start of
        // the day and the propagator counts the same seconds, so the queries below need no offset.
        const std::string text = two_body::header() +
                                 two_body::segment(el, "TIME_SYSTEM = TT\n" + std::string(c.metadata),
                                                   two_body::grid(mjd_2025, 0.0, 7200.0, 60.0));
        const kp::OemEphemeris oem = kp::parse_oem(text, "two-body.oem");
        const Errors worst = errors(oem, el, kp::TimeScale::tt, on_day(mjd_2025, off_grid(0.0, 7200.0), 0.0));
        // The label is for the printed line alone; its newlines become spaces so that each case
        // prints on one line.
        std::string label = c.metadata[0] != '\0' ? c.metadata : "(default interpolation)";
        std::replace(label.begin(), label.end(), '\n', ' ');
        std::printf("%-50s e = %g: position %.3g m, velocity %.3g m/s\n", label.c_str(), c.e, worst.pos, worst.vel);
        EXPECT_LT(worst.pos, 1e-3) << c.metadata;
        EXPECT_LT(worst.vel, c.max_vel) << c.metadata;
        EXPECT_GE(worst.vel, c.min_vel) << c.metadata;
    }
}

// A UTC message across the leap second that ended 2016: the states are
// 60 s apart in TAI, one of them at 23:59:60.25.  Times asked in TAI and in
// UTC (inside the leap second too) meet the propagator on TAI.
TEST(OemInterpolation, UtcAcrossALeapSecond)
{
    const long day = 57753; /* 2016-12-31, TAI - UTC = 36 s, then 37 s */
    const kp::ClassicalElements el = orbit(6.9e6, 0.001);
    std::vector<two_body::Epoch> epochs;
    const double leap_tai = 86400.0 + 36.0; /* TAI seconds from day at 23:59:60 UTC */
    // 41 states reach 1200 s to each side of the leap second. The queries stop at 1100 s, inside
    // the table at both ends.
    for (int k = -20; k <= 20; ++k) {
        const double tai = leap_tai + 0.25 + 60.0 * k;
        // Seconds since the leap second began: negative before it, 0 to 1 within it, 1 or more on
        // the next day.
        const double utc = tai - leap_tai;
        // The leap second still belongs to the old day, so k = 0 is written as second 86400.25 of
        // that day. From the next day on, the extra second is taken off: k = 1 has utc = 60.25 and
        // becomes 00:00:59.25, which is 60 s of TAI after 23:59:60.25 though the clock readings
        // seem 59 s apart.
        const std::string text = utc < 0.0   ? two_body::calendar_text(day, 86400.0 + utc)
                                 : utc < 1.0 ? two_body::calendar_text(day, 86400.0 + utc)
                                             : two_body::calendar_text(day + 1, utc - 1.0);
        epochs.push_back({text, tai});
    }
    // Index 20 is k = 0. If this text were not inside the leap second, the rest of the test would
    // not exercise what it is for.
    ASSERT_EQ(epochs[20].text, "2016-12-31T23:59:60.250000");
    const std::string text = two_body::header() + two_body::segment(el, "TIME_SYSTEM = UTC\n", epochs);
    const kp::OemEphemeris oem = kp::parse_oem(text, "leap.oem");
    // TAI days have 86400 s, so on_day may carry times past the end of the day into the next one,
    // here without regard to the leap second.
    const Errors tai = errors(oem, el, kp::TimeScale::tai, on_day(day, off_grid(leap_tai - 1100.0, leap_tai + 1100.0), 0.0));
    EXPECT_LT(tai.pos, 1e-3);
    EXPECT_LT(tai.vel, 1e-6);
    // 23:59:60.5 UTC is 2017-01-01T00:00:36.5 TAI; 00:00:00.5 UTC a second
    // later (a UTC day's fraction runs over its 86401 seconds, as in ERFA)
    kp::TimeScale line = kp::TimeScale::utc;
    bool dubious = false;
    // Besides the epoch, the call sets line to the scale that the epoch is on. That must be passed
    // on to errors(), not UTC, which is why it is asserted below.
    const kp::Epoch in_leap = kp::uniform_epoch(day, 86400.5 / 86401.0, kp::TimeScale::utc, &line, &dubious);
    const kp::Epoch after = kp::uniform_epoch(day + 1, 0.5 / 86400.0, kp::TimeScale::utc, &line, &dubious);
    ASSERT_EQ(line, kp::TimeScale::tai);
    // Propagator times count from the start of the old day: 86436 + 0.5 s is 36.5 s into the next
    // TAI day, and the second query is 37.5 s into it.
    const Errors utc = errors(oem, el, line, {{in_leap, leap_tai + 0.5}, {after, leap_tai + 1.5}});
    EXPECT_LT(utc.pos, 1e-3);
    EXPECT_LT(utc.vel, 1e-6);
}

// Two segments in different time systems with a gap between them: states
// in both (on TT), refusals in the gap and outside, each naming the row.
TEST(OemInterpolation, TwoSegmentsWithAGap)
{
    const kp::ClassicalElements el = orbit(6.9e6, 0.001);
    // segment 1 in UTC (TAI - UTC = 37 s): propagator time TAI from the day
    std::vector<two_body::Epoch> first;
    // Runs from 00:00 to 01:00 UTC. The steps are whole seconds, which a double holds exactly, so
    // the last state at 3637 s is reached.
    for (double tai = 37.0; tai <= 37.0 + 3600.0; tai += 60.0) {
        first.push_back({two_body::calendar_text(mjd_2025, tai - 37.0), tai});
    }
    // The second segment has data from 02:00 to 03:00 TAI but is usable only from 02:01 to 02:59,
    // so the tests can tell the usable span from the data.
    const std::string text =
        two_body::header() +
        two_body::segment(el, "TIME_SYSTEM = UTC\nINTERPOLATION = LAGRANGE\nINTERPOLATION_DEGREE = 7\n", first) +
        two_body::segment(el,
                          "TIME_SYSTEM = TAI\nUSEABLE_START_TIME = 2025-01-01T02:01:00\n"
                          "USEABLE_STOP_TIME = 2025-01-01T02:59:00\n",
                          two_body::grid(mjd_2025, 7200.0, 10800.0, 60.0));
    const kp::OemEphemeris oem = kp::parse_oem(text, "two.oem");
    ASSERT_EQ(oem.segments().size(), 2u);
    const double tt = 32.184; /* TT - TAI */
    // Queries are on TT and the propagator on TAI, hence + tt in the range and -tt as the offset.
    // The first segment thus begins at 69.184 s TT.
    const Errors one = errors(oem, el, kp::TimeScale::tt, on_day(mjd_2025, off_grid(37.0 + tt, 3637.0 + tt), -tt));
    // 7260 and 10740 s are the usable 02:01 and 02:59, not the ends of the data.
    const Errors two = errors(oem, el, kp::TimeScale::tt, on_day(mjd_2025, off_grid(7260.0 + tt, 10740.0 + tt), -tt));
    EXPECT_LT(std::max(one.pos, two.pos), 1e-3);
    EXPECT_LT(std::max(one.vel, two.vel), 1e-6);

    // 5000 s TT is 4967.816 s TAI, between the end of the first segment at 3637 and the usable
    // start of the second at 7260. The message gives each bound in its own segment's scale.
    const std::string gap = message_of(text, {mjd_2025, 5000.0});
    EXPECT_NE(gap.find("the time falls in a gap of e.oem between 2025-01-01T01:00:00.000000 UTC (end of "
                       "the segment of line 5) and 2025-01-01T02:01:00 TAI"),
              std::string::npos)
        << gap;
    // the segment's data go on to 03:00, but its usable span ends at 02:59
    const std::string late = message_of(text, {mjd_2025, 10770.0 + tt});
    EXPECT_NE(late.find("the time is outside e.oem, usable from 2025-01-01T00:00:00.000000 UTC to "
                        "2025-01-01T02:59:00 TAI"),
              std::string::npos)
        << late;
    // Zero on TT is 69.184 s before the first state. Finding the text at position 0 with rfind
    // tests for a prefix.
    EXPECT_EQ(message_of(text, {mjd_2025, 0.0}).rfind("the time is outside", 0), 0u);
}

// Scale conversions against astropy 5.2 (Time(...).tdb, .tt, .tai).
TEST(OemTimeScales, ConvertAsAstropyDoes)
{
    struct Case {
        double day, fraction;
        kp::TimeScale scale, to;
        kp::Epoch expected;
    };
    // The first case steps back over midnight: TDB is some 86 microseconds behind TT, so the
    // result must carry to the previous day and not hold negative seconds. The fourth goes through
    // the whole chain: 21600 + 37 + 32.184 s gives TT, and TDB adds about 1.36 ms.
    const Case cases[] = {
        {60676, 0.0, kp::TimeScale::tt, kp::TimeScale::tdb, {60675, 86400.0 - 8.646286566715844e-05}},
        {60857, 0.5, kp::TimeScale::tdb, kp::TimeScale::tt, {60857, 43199.99988860938}},
        {57753, 86400.5 / 86401.0, kp::TimeScale::utc, kp::TimeScale::tai, {57754, 36.499999999994515}},
        {60735, 0.25, kp::TimeScale::utc, kp::TimeScale::tdb, {60735, 21669.185360283875}},
        {60735, 0.25, kp::TimeScale::tai, kp::TimeScale::tt, {60735, 21632.184}},
    };
    for (const Case &c : cases) {
        // Starts as the scale given and is changed by uniform_epoch where it moves the time to
        // another scale, as it does for UTC; convert_epoch must start from the changed value.
        kp::TimeScale line = c.scale;
        bool dubious = false;
        const kp::Epoch on_line = kp::uniform_epoch(c.day, c.fraction, c.scale, &line, &dubious);
        const kp::Epoch got = kp::convert_epoch(on_line, line, c.to);
        // The day is compared exactly, since a time near midnight could be right to a nanosecond
        // in total and still be split wrongly.
        EXPECT_EQ(got.day, c.expected.day) << c.day << " " << c.fraction;
        EXPECT_NEAR(got.seconds, c.expected.seconds, 1e-9) << c.day << " " << c.fraction;
        EXPECT_FALSE(dubious);
    }
    kp::TimeScale line = kp::TimeScale::utc;
    bool dubious = false;
    // This is Julian date -99999.5, too early to convert, and must throw rather than yield an
    // epoch.
    EXPECT_THROW(kp::uniform_epoch(-2500000.0, 0.0, kp::TimeScale::utc, &line, &dubious), kp::InputError);
}

// Every refusal names the file and the line at fault.
TEST(OemReader, RefusesWhatItDoesNotRead)
{
    // The numbers at the right are the line numbers that the expected messages quote, so adding or
    // removing a line here shifts them. The valid message also carries the forms that must be
    // accepted: dates by day of year, accelerations, a trailing Z and a fraction of a second.
    const std::vector<std::string> base = {
        "CCSDS_OEM_VERS = 3.0",                   // 1
        "CREATION_DATE = 2025-01-01T00:00:00",    // 2
        "ORIGINATOR = KORVAL TESTS",              // 3
        "META_START",                             // 4
        "OBJECT_NAME = KESH",                     // 5
        "OBJECT_ID = 2025-001A",                  // 6
        "CENTER_NAME = EARTH",                    // 7
        "REF_FRAME = GCRF",                       // 8
        "TIME_SYSTEM = TT",                       // 9
        "START_TIME = 2025-001T00:00:00",         // 10
        "STOP_TIME = 2025-001T00:05:00",          // 11
        "INTERPOLATION = HERMITE",                // 12
        "INTERPOLATION_DEGREE = 3",               // 13
        "META_STOP",                              // 14
        "COMMENT states",                         // 15
        "2025-01-01T00:00:00 1 2 3 4 5 6",        // 16
        "2025-01-01T00:01:00 1 2 3 4 5 6",        // 17
        "2025-01-01T00:02:00 1 2 3 4 5 6 7 8 9",  // 18
        "2025-01-01T00:03:00Z 1 2 3 4 5 6",       // 19
        "2025-01-01T00:04:00.5 1 2 3 4 5 6",      // 20
    };
    // Lines count from 1, so 0 changes nothing. An empty replacement leaves a blank line, which
    // keeps the numbers of the later lines; one with newlines inside pushes them down.
    const auto with = [&](size_t line, const std::string &replacement) {
        std::string text;
        for (size_t i = 0; i < base.size(); ++i) {
            text += (i + 1 == line ? replacement : base[i]) + "\n";
        }
        return text;
    };
    // The unchanged message must read without error, or a refusal below could not be put down to
    // the changed line.
    ASSERT_EQ(message_of(with(0, "")), "(no error)");
    struct Case {
        size_t line;
        const char *replacement;
        const char *message;
    };
    const Case cases[] = {
        {1, "CCSDS_OEM_VERS = 1.0", "e.oem:1: an ephemeris message begins with CCSDS_OEM_VERS = 2.0 or 3.0"},
        {3, "", "e.oem:4: the header has no ORIGINATOR"},
        {3, "ORIGIN = X", "e.oem:3: unknown header keyword 'ORIGIN'"},
        {7, "CENTER_NAME = MOON", "e.oem:7: CENTER_NAME 'MOON' is not read"},
        {7, "CENTER_NAME = \x1b[2JMOON", "e.oem:7: CENTER_NAME '\\x1b[2JMOON' is not read"},
        {8, "REF_FRAME = ITRF", "e.oem:8: REF_FRAME 'ITRF' is not read"},
        {9, "TIME_SYSTEM = UT1", "e.oem:9: TIME_SYSTEM 'UT1' is not read (UTC, TAI, TT, TDB, GPS are)"},
        {9, "", "e.oem:14: the metadata of line 4 have no TIME_SYSTEM"},
        {6, "OBJECT_NAME = KESH", "e.oem:6: OBJECT_NAME is given twice (first at line 5)"},
        {6, "OBJECT_TYPE = PAYLOAD", "e.oem:6: unknown metadata keyword 'OBJECT_TYPE'"},
        {12, "INTERPOLATION = CHEBYSHEV", "e.oem:12: INTERPOLATION 'CHEBYSHEV' is not read (LAGRANGE, HERMITE are)"},
        {12, "", "e.oem:14: INTERPOLATION and INTERPOLATION_DEGREE go together"},
        {13, "INTERPOLATION_DEGREE = 4", "e.oem:13: INTERPOLATION_DEGREE '4' is not a positive odd whole number"},
        {13, "INTERPOLATION_DEGREE = -1", "e.oem:13: INTERPOLATION_DEGREE '-1' is not a positive odd whole number"},
        {13, "INTERPOLATION_DEGREE = 11", "e.oem:4: the segment has 5 states; its interpolation needs 6"},
        {13, "INTERPOLATION_DEGREE = 65", "e.oem:13: INTERPOLATION_DEGREE 65 needs more than 32 states"},
        {10, "START_TIME = 2025-366T00:00:00", "e.oem:10: '2025-366T00:00:00' has no such day of the year"},
        {11, "STOP_TIME = 2024-12-31T00:00:00", "e.oem:11: STOP_TIME is before START_TIME"},
        {14, "", "e.oem:16: '2025-01-01T00:00:00 1 2 3 4 5 6' is out of place"},
        {16, "2025-13-01T00:00:00 1 2 3 4 5 6", "e.oem:16: '2025-13-01T00:00:00' is not a valid date"},
        {16, "2025-01-01X00:00:00 1 2 3 4 5 6", "e.oem:16: '2025-01-01X00:00:00' is not an ISO 8601 date-time"},
        {16, "2025-01-01T24:00:00 1 2 3 4 5 6", "e.oem:16: '2025-01-01T24:00:00' is not a valid date and time"},
        {16, "2025-01-01T00:00:00.5e1 1 2 3 4 5 6", "e.oem:16: '2025-01-01T00:00:00.5e1' is not an ISO 8601 date-time"},
        {16, "2025-01-01T00:00:00+01:00 1 2 3 4 5 6", "e.oem:16: '2025-01-01T00:00:00+01:00' has an offset from UTC, which is not read (the time is in the scale given; a trailing Z may end it)"},
        {16, "2025-01-01T00:00:60 1 2 3 4 5 6", "e.oem:16: '2025-01-01T00:00:60' has a second 60, a leap second, which only UTC has: a TT minute has 60 seconds (TIME_SYSTEM = UTC reads UTC)"},
        {16, "2024-12-31T23:59:00 1 2 3 4 5 6", "e.oem:16: epoch 2024-12-31T23:59:00 lies outside START_TIME"},
        {17, "2025-01-01T00:00:00 1 2 3 4 5 6", "e.oem:17: epoch 2025-01-01T00:00:00 repeats the epoch of line 16"},
        {18, "2024-12-31T23:59:59 1 2 3 4 5 6", "e.oem:18: epoch 2024-12-31T23:59:59 lies outside"},
        {18, "2025-01-01T00:00:30 1 2 3 4 5 6", "e.oem:18: epoch 2025-01-01T00:00:30 comes before the epoch of line 17"},
        {18, "2025-01-01T00:02:00 1 2 3 nan 5 6", "e.oem:18: field 5: 'nan' is not a finite number"},
        {18, "2025-01-01T00:02:00 1 2 3 1e999 5 6", "e.oem:18: field 5: '1e999' is not a finite number"},
        {18, "2025-01-01T00:02:00 1 2 3 4 5", "e.oem:18: an ephemeris line holds an epoch and 6 numbers"},
        {18, "2025-01-01T00:02:00 1 2 1e306 4 5 6", "e.oem:18: a state beyond the range of a double in metres"},
        {18, "CENTER_NAME = EARTH", "e.oem:18: 'CENTER_NAME = EARTH' is out of place"},
        {18, "COVARIANCE_START", "e.oem:18: COVARIANCE_START has no COVARIANCE_STOP"},
        {5, "META_START", "e.oem:5: 'META_START' is out of place"},
        {15, "USEABLE_STOP_TIME = 2025-01-01T00:04:30", "e.oem:15: 'USEABLE_STOP_TIME = 2025-01-01T00:04:30' is out"},
        {12, "USEABLE_STOP_TIME = 2025-01-01T00:04:30\nINTERPOLATION = LAGRANGE",
         "e.oem:12: USEABLE_STOP_TIME lies outside the segment's ephemeris lines"},
        // a second segment that overlaps the first
        {20, "2025-01-01T00:04:00 1 2 3 4 5 6\nMETA_START\nOBJECT_NAME = K\nOBJECT_ID = K\nCENTER_NAME = EARTH\n"
             "REF_FRAME = ICRF\nTIME_SYSTEM = TAI\nSTART_TIME = 2025-01-01T00:03:00\nSTOP_TIME = 2025-01-01T00:06:00\n"
             "META_STOP\n2025-01-01T00:03:00 1 2 3 4 5 6\n2025-01-01T00:04:00 1 2 3 4 5 6\n"
             "2025-01-01T00:05:00 1 2 3 4 5 6\n2025-01-01T00:06:00 1 2 3 4 5 6",
         "e.oem:21: the segment begins before the end of the segment of line 4"},
    };
    for (const Case &c : cases) {
        const std::string got = message_of(with(c.line, c.replacement));
        // Only the beginning is compared, so the table may leave out the tail of a long message.
        EXPECT_EQ(got.substr(0, std::string(c.message).size()), c.message) << c.replacement;
    }
    std::string cut;
    for (size_t i = 0; i < 13; ++i) {
        cut += base[i] + "\n";
    }
    EXPECT_EQ(message_of(cut), "e.oem:4: META_START has no META_STOP");
    // a UTC second 60 only on a day that ends in a leap second
    std::string utc = with(9, "TIME_SYSTEM = UTC");
    // On UTC the first state is at 69.184 s TT, so the default 30 s would fall before the segment;
    // 100 s is inside.
    EXPECT_EQ(message_of(utc, {mjd_2025, 100.0}), "(no error)");
    // 21 is the length of the epoch replaced, and the new one is as long. Second 60 is refused
    // here even in UTC, as 00:04 on this day has no leap second.
    utc.replace(utc.find("2025-01-01T00:04:00.5"), 21, "2025-01-01T00:04:60.5");
    EXPECT_EQ(message_of(utc, {mjd_2025, 100.0}).substr(0, 19), "e.oem:20: '2025-01-");
    // A byte order mark and blank space may precede the keyword, but a comment line may not, and a
    // longer word that merely starts like the keyword does not count.
    EXPECT_TRUE(kp::is_oem("\xEF\xBB\xBF\n  CCSDS_OEM_VERS = 2.0\n"));
    EXPECT_FALSE(kp::is_oem("# CCSDS_OEM_VERS = 2.0\nepoch_time = 1\n"));
    EXPECT_FALSE(kp::is_oem("CCSDS_OEM_VERSION = 2.0\n"));
}

// Covariance blocks are skipped; accelerations and day-of-year epochs are read.
TEST(OemReader, SkipsCovarianceAndReadsDayOfYear)
{
    const kp::ClassicalElements el = orbit(6.9e6, 0.001);
    // The covariance block follows the last state, where its short rows of numbers would be
    // refused if they were taken for ephemeris lines.
    std::string text = two_body::header() +
                       two_body::segment(el, "TIME_SYSTEM = GPS\n", two_body::grid(mjd_2025, 0.0, 600.0, 60.0)) +
                       "COVARIANCE_START\nEPOCH = 2025-01-01T00:00:00\nCOV_REF_FRAME = ICRF\n1.0\n0.1 1.0\n"
                       "COVARIANCE_STOP\n";
    // The 23 characters are the keyword with its calendar date; the time of day after them stays,
    // so the same instant is now written by day of year.
    text.replace(text.find("START_TIME = 2025-01-01"), 23, "START_TIME = 2025-001");
    const kp::OemEphemeris oem = kp::parse_oem(text, "gps.oem");
    // GPS runs 19 s behind TAI: the propagator's time t GPS is t + 19 s TAI
    const Errors e = errors(oem, el, kp::TimeScale::tai, on_day(mjd_2025, off_grid(19.0, 619.0), -19.0));
    EXPECT_LT(e.pos, 1e-3);
    EXPECT_LT(e.vel, 1e-6);
}
