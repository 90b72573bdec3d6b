// The time stage: a row's time in its scale to the orbit record's scale and
// to TDB, the argument of the Sun's and the Moon's ephemeris.  Times are
// carried in two parts, the day and its seconds, and converted through
// ERFA; TDB - TT through a table of eraDtdb's series.
#include "korval_point.h"

#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <stdexcept>

#include <erfa.h>
#include <erfam.h>

#include "korval_elementary.h"

namespace korval_point {

namespace {

/* ------------------------------------------------------------------------
 * TDB - TT
 *
 * eraDtdb sums some 800 periodic terms: 84,000 instructions a call, ten
 * times the rest of a row's road.  Yet at the geocentre its fastest terms
 * have periods of weeks, so over 4 days a Chebyshev series of 10 terms
 * holds it to the rounding of its own arithmetic (3e-16 s measured; 1e-12 s
 * asked; 16 days and 20 terms hold it as well, but take twice as long to
 * sum).  The series of a block is fitted from eraDtdb at its Chebyshev
 * nodes the first time a time in the block is asked for (10 calls, 0.08
 * ms), so a run pays only for the days it touches.  A block depends on its
 * place alone, so a value depends on its time alone: not on the thread, nor
 * on the times asked before.
 * ------------------------------------------------------------------------ */

constexpr long table_first_day = 36000; /* MJD: the ephemeris's span, 36912 to 73488, and more */
constexpr long table_days = 38000;
constexpr long block_days = 4;
constexpr int block_terms = 10;
constexpr long block_count = table_days / block_days;
constexpr double block_seconds = static_cast<double>(block_days) * KORVAL_SECONDS_PER_DAY;

// eraDtdb at the geocentre, where the UT1 fraction only scales the
// observer's terms, which vanish.
double series_tdb_minus_tt(long day, double seconds)
{
    const double fraction = seconds / KORVAL_SECONDS_PER_DAY;
    return eraDtdb(ERFA_DJM0 + static_cast<double>(day), fraction, fraction, 0.0, 0.0, 0.0);
}

struct Block {
    std::atomic<bool> ready{false};
    double c[block_terms] = {};
};

class TdbTable {
public:
    TdbTable() : blocks_(std::make_unique<Block[]>(block_count)) {}

    double at(Epoch t)
    {
        const long offset = t.day - table_first_day;
        if (offset < 0 || offset >= block_count * block_days) {
            return series_tdb_minus_tt(t.day, t.seconds);
        }
        const long k = offset / block_days;
        Block &b = blocks_[static_cast<std::size_t>(k)];
        if (!b.ready.load(std::memory_order_acquire)) {
            fit(k, &b);
        }
        // Clenshaw's sum of c[0]/2 + sum c[j] T_j(x), x in [-1, 1] over the block.
        const double into = static_cast<double>(offset - k * block_days) * KORVAL_SECONDS_PER_DAY + t.seconds;
        const double x = 2.0 * (into / block_seconds) - 1.0;
        double b1 = 0.0, b2 = 0.0;
        for (int j = block_terms - 1; j >= 1; --j) {
            const double b0 = (2.0 * x * b1 - b2) + b.c[j];
            b2 = b1;
            b1 = b0;
        }
        return (x * b1 - b2) + 0.5 * b.c[0];
    }

private:
    void fit(long k, Block *b)
    {
        const std::lock_guard<std::mutex> lock(fitting_);
        if (b->ready.load(std::memory_order_relaxed)) {
            return;
        }
        // korval's own cosine, so that the nodes and the fit are the same bits
        // on every machine.
        double value[block_terms];
        const long first = table_first_day + k * block_days;
        for (int n = 0; n < block_terms; ++n) {
            const double x = elementary::cos(ERFA_DPI * (n + 0.5) / block_terms);
            const double into = ((x + 1.0) / 2.0) * block_seconds;
            const double days = std::floor(into / KORVAL_SECONDS_PER_DAY);
            value[n] = series_tdb_minus_tt(first + static_cast<long>(days), into - days * KORVAL_SECONDS_PER_DAY);
        }
        for (int j = 0; j < block_terms; ++j) {
            double sum = 0.0;
            for (int n = 0; n < block_terms; ++n) {
                sum += value[n] * elementary::cos(ERFA_DPI * j * (n + 0.5) / block_terms);
            }
            b->c[j] = sum * (2.0 / block_terms);
        }
        b->ready.store(true, std::memory_order_release);
    }

    std::unique_ptr<Block[]> blocks_;
    std::mutex fitting_;
};

TdbTable &tdb_table()
{
    static TdbTable table;
    return table;
}

/* ------------------------------------------------------------------------
 * Uniform lines
 * ------------------------------------------------------------------------ */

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

// Refuses a time beyond max_time_days, before any of its arithmetic.
void check_range(double day, double fraction)
{
    const double mjd = day + fraction;
    if (!(std::fabs(day) <= max_time_days && std::fabs(fraction) <= max_time_days && std::fabs(mjd) <= max_time_days)) {
        throw InputError("MJD " + shortest_text(mjd) + " is outside the times korval reads (MJD -" +
                         shortest_text(max_time_days) + " to " + shortest_text(max_time_days) + ")");
    }
}

double mjd_of(Epoch t)
{
    return static_cast<double>(t.day) + t.seconds / KORVAL_SECONDS_PER_DAY;
}

// The instant t on the uniform line `line` as a two-part MJD in scale `to`.
TwoPartTime two_part_in(Epoch t, TimeScale line, TimeScale to)
{
    if (to != TimeScale::utc) {
        const Epoch e = convert_epoch(t, line, to);
        return {static_cast<double>(e.day), e.seconds / KORVAL_SECONDS_PER_DAY};
    }
    const Epoch tai = convert_epoch(t, line, TimeScale::tai);
    double utc1 = 0.0, utc2 = 0.0;
    if (eraTaiutc(ERFA_DJM0 + static_cast<double>(tai.day), tai.seconds / KORVAL_SECONDS_PER_DAY, &utc1, &utc2) < 0) {
        throw InputError("MJD " + shortest_text(mjd_of(tai)) + " TAI is not a date ERFA's calendar holds");
    }
    // ERFA reads a fraction outside [0, 1) as one of the day it falls in.
    const double days = std::floor(utc2);
    return {(utc1 - ERFA_DJM0) + days, utc2 - days};
}

} // namespace

double tdb_minus_tt(Epoch t)
{
    return tdb_table().at(t);
}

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
    check_range(day, fraction);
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
    return normalised_epoch(static_cast<long>(whole), tai2 * KORVAL_SECONDS_PER_DAY);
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

TwoPartTime convert_time(double day, double fraction, TimeScale from, TimeScale to, bool *dubious)
{
    TimeScale line = from;
    const Epoch instant = uniform_epoch(day, fraction, from, &line, dubious);
    return two_part_in(instant, line, to);
}

// The TDB of a TDB row is its time as given, bit for bit, and so is the
// orbit record's time of a row in the record's scale.
RowTimes row_times(double day, double fraction, TimeScale scale, bool *dubious, TimeScale orbit_scale)
{
    TimeScale line = scale;
    const Epoch instant = uniform_epoch(day, fraction, scale, &line, dubious);
    const double mjd = day + fraction;
    const double tdb = scale == TimeScale::tdb ? mjd : mjd_of(convert_epoch(instant, line, TimeScale::tdb));
    double orbit = mjd;
    if (orbit_scale == TimeScale::tdb) {
        orbit = tdb;
    } else if (orbit_scale != scale) {
        const TwoPartTime t = two_part_in(instant, line, orbit_scale);
        orbit = t.day + t.fraction;
    }
    return {orbit, tdb, instant, line};
}

} // namespace korval_point
