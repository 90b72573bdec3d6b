// The time stage: a row's time in its scale to the orbit's time and to TDB,
// the argument of the Sun's and the Moon's ephemeris.  Times are carried in
// two parts, the day and its seconds, and converted through ERFA.
#include "korval_point.h"

#include <cmath>
#include <stdexcept>

#include <erfa.h>
#include <erfam.h>

namespace korval_point {

namespace {

// TDB - TT at the geocentre, seconds; the UT1 fraction only scales the
// observer's terms, which vanish there.
double tdb_minus_tt(Epoch t)
{
    const double fraction = t.seconds / KORVAL_SECONDS_PER_DAY;
    return eraDtdb(ERFA_DJM0 + static_cast<double>(t.day), fraction, fraction, 0.0, 0.0, 0.0);
}

// The place of a uniform line in the order TAI, TT, TDB.
int rank(TimeScale s)
{
    switch (s) {
    case TimeScale::tai:
        return 0;
    case TimeScale::tt:
        return 1;
    case TimeScale::tdb:
        return 2;
    default:
        throw std::logic_error("UTC is not a uniform time line");
    }
}

Epoch step_up(Epoch t, TimeScale from)
{
    return from == TimeScale::tai ? normalised_epoch(t.day, t.seconds + ERFA_TTMTAI)
                                  : normalised_epoch(t.day, t.seconds + tdb_minus_tt(t));
}

Epoch step_down(Epoch t, TimeScale from)
{
    return from == TimeScale::tdb ? normalised_epoch(t.day, t.seconds - tdb_minus_tt(t))
                                  : normalised_epoch(t.day, t.seconds - ERFA_TTMTAI);
}

} // namespace

Epoch normalised_epoch(long day, double seconds)
{
    const double days = std::floor(seconds / KORVAL_SECONDS_PER_DAY);
    return {day + static_cast<long>(days), seconds - days * KORVAL_SECONDS_PER_DAY};
}

double seconds_between(Epoch a, Epoch b)
{
    return static_cast<double>(a.day - b.day) * KORVAL_SECONDS_PER_DAY + (a.seconds - b.seconds);
}

// ERFA keeps the first part of a two-part date as given and moves the
// second, so with a day's start first the result's second part is the
// fraction of that day.
Epoch uniform_epoch(double day, double fraction, TimeScale scale, TimeScale *line, bool *dubious)
{
    const double whole = std::floor(day);
    const double rest = (day - whole) + fraction;
    if (scale != TimeScale::utc) {
        *line = scale;
        return normalised_epoch(static_cast<long>(whole), rest * KORVAL_SECONDS_PER_DAY);
    }
    double tai1 = 0.0, tai2 = 0.0;
    const int status = eraUtctai(ERFA_DJM0 + whole, rest, &tai1, &tai2);
    if (status < 0) {
        throw InputError("MJD " + shortest_text(day + fraction) + " is not a UTC date ERFA's calendar holds");
    }
    *dubious = *dubious || status == 1;
    *line = TimeScale::tai;
    return normalised_epoch(std::lround(tai1 - ERFA_DJM0), tai2 * KORVAL_SECONDS_PER_DAY);
}

Epoch convert_epoch(Epoch t, TimeScale from, TimeScale to)
{
    int at = rank(from);
    while (at < rank(to)) {
        t = step_up(t, at == 0 ? TimeScale::tai : TimeScale::tt);
        ++at;
    }
    while (at > rank(to)) {
        t = step_down(t, at == 2 ? TimeScale::tdb : TimeScale::tt);
        --at;
    }
    return t;
}

// The TDB of a TDB row is its time as given, bit for bit.
RowTimes row_times(double day, double fraction, TimeScale scale, bool *dubious)
{
    const double mjd = day + fraction;
    TimeScale line = scale;
    const Epoch instant = uniform_epoch(day, fraction, scale, &line, dubious);
    if (scale == TimeScale::tdb) {
        return {mjd, mjd, instant, line};
    }
    const Epoch tdb = convert_epoch(instant, line, TimeScale::tdb);
    return {mjd, static_cast<double>(tdb.day) + tdb.seconds / KORVAL_SECONDS_PER_DAY, instant, line};
}

} // namespace korval_point
