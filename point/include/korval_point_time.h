/*
 * korval_point_time.h - the time stage of korval::point: every text form of
 * a time (ISO 8601 calendar and day-of-year dates, the Z suffix, leap
 * seconds), the FITS keywords of mission time, the names of the scales, and
 * the conversions between TDB, TT, TAI and UTC.  Part of the installed
 * korval::point; korval_point.h includes it.
 *
 * Failure: the functions that throw throw korval_point::InputError (see
 * korval_point.h) without a place, for the caller to name the row.
 */
#ifndef KORVAL_POINT_TIME_H
#define KORVAL_POINT_TIME_H

#include <optional>
#include <string>
#include <string_view>

namespace korval_point {

/* The time scale of an input's times, or of an orbit record. */
enum class TimeScale { tdb, tt, tai, utc };

/* "TDB", "TT", "TAI", "UTC". */
const char *scale_name(TimeScale scale);

/* "tdb", "tt", "tai", "utc": the orbit record's and the command line's
 * spelling. */
const char *scale_key(TimeScale scale);

/* The scale named by text, case-insensitively: tdb, tt, tai, utc, and the
 * older names tdt and et for TT.  Returns false for anything else. */
bool parse_time_scale(std::string_view text, TimeScale *scale);

/* ------------------------------------------------------------------------
 * Time text
 * ------------------------------------------------------------------------ */

/* What a trailing 'Z' of a time means where it is read. */
enum class ZoneSuffix {
    refused,    /* no suffix is read                                     */
    utc,        /* Z: the time is UTC                                     */
    terminator, /* Z: ends the time, which is in the scale given          */
};

/* Where each form of a time is allowed. */
struct TimeTextForms {
    bool day_of_year = false;             /* YYYY-DDDThh:mm:ss as well as YYYY-MM-DDThh:mm:ss */
    ZoneSuffix zone = ZoneSuffix::utc;
    bool scale_given = true;              /* the scale was given (a Z time under another is refused) */
    const char *utc_setting = "--time-scale utc"; /* how UTC is chosen, for a message */
};

/* A time as read: the MJD of its day, the seconds since that day's start
 * (correctly rounded from the digits as written) and the day's length, 86401
 * s for a UTC day that ends in a leap second; the scale it is in. */
struct TimeText {
    long day = 0;
    double seconds = 0.0;
    double day_length = 0.0;
    TimeScale scale = TimeScale::tdb;
    bool zone = false; /* it ended in Z */

    /* The two-part MJD day + fraction of the time, the fraction over
     * day_length as in ERFA. */
    double fraction() const { return seconds / day_length; }
};

/*
 * Parses text as "YYYY-MM-DDThh:mm:ss[.d...]" (or, where forms allow,
 * "YYYY-DDDThh:mm:ss[.d...]" and a trailing Z) in scale into *out.  The
 * seconds are two digits and an optional fraction of any length, no
 * exponent; the fields are checked as written (hours to 23, minutes to 59,
 * seconds to 59, or to 60 on a UTC day that ends in a leap second) before the
 * time is rounded, so 23:59:59.999... may round to the next day's start.
 * With forms.zone utc, a Z time is UTC: refused when forms.scale_given names
 * another scale, else read as UTC.  Offsets such as +01:00 are refused.
 * Returns an empty string, or what is wrong with the text (to follow it in a
 * message).
 */
std::string parse_time_text(std::string_view text, TimeScale scale, const TimeTextForms &forms, TimeText *out);

/* ------------------------------------------------------------------------
 * FITS mission time
 * ------------------------------------------------------------------------ */

/* The keywords of mission time as a FITS header gives them (absent: empty). */
struct MissionTimeKeywords {
    std::optional<double> mjdrefi, mjdreff, mjdref, timezero;
    std::optional<std::string> timeunit;
};

/* MJDREF + (TIMEZERO + TIME) / unit, days: MJDREFI and MJDREFF kept apart
 * (else MJDREF), unit 86400 for TIMEUNIT 's' (the default) and 1 for 'd'. */
struct MissionClock {
    double ref_day = 0.0;
    double ref_fraction = 0.0;
    double zero = 0.0;
    double unit = 86400.0;
};

/* The clock of the keywords into *clock; returns an empty string, or what is
 * wrong (no reference, an unknown unit). */
std::string mission_clock(const MissionTimeKeywords &keywords, MissionClock *clock);

/* The two-part MJD of the mission time t on clock. */
void mission_time(const MissionClock &clock, double t, double *day, double *fraction);

/* ------------------------------------------------------------------------
 * Instants and their conversions
 * ------------------------------------------------------------------------ */

/* A time in two parts: the Modified Julian Date day and the seconds since
 * its start, in [0, 86400).  It keeps better than 1e-11 s, where one double
 * MJD steps by 0.63 us near MJD 60000 (5 mm of a low orbit). */
struct Epoch {
    long day;
    double seconds;
};

/* The times the time stage converts: MJD -1e7 to 1e7 (27,000 years either
 * side of 1858, beyond any ephemeris).  A time outside is refused before any
 * of its arithmetic. */
inline constexpr double max_time_days = 1e7;

/* day and seconds (any finite number, also negative or beyond a day, within
 * max_time_days) as an Epoch. */
Epoch normalised_epoch(long day, double seconds);

/* a - b, seconds. */
double seconds_between(Epoch a, Epoch b);

/* The two-part MJD day + fraction in scale (for UTC, a day that ends in a
 * leap second has 86401 seconds and the fraction runs over them, as in
 * ERFA) on a uniform time line: TAI for UTC (eraUtctai), else scale itself,
 * which *line receives.  *dubious is set as by row_times.  Throws InputError
 * naming the MJD for a time outside max_time_days and for a UTC date that
 * ERFA's calendar does not hold. */
Epoch uniform_epoch(double day, double fraction, TimeScale scale, TimeScale *line, bool *dubious);

/* t from one uniform line (TAI, TT or TDB) to another: TT = TAI + 32.184 s,
 * TDB - TT by tdb_minus_tt (the TDB to TT step takes it at TDB: it changes
 * by under 4e-10 s per second, an error below 1e-12 s). */
Epoch convert_epoch(Epoch t, TimeScale from, TimeScale to);

/* TDB - TT at the geocentre, seconds, at t (TT): eraDtdb's series, taken
 * from a table of Chebyshev fits that agrees with it to 1e-12 s over MJD
 * 36000 to 74000, and from eraDtdb itself outside.  Each block of the table
 * is made on its first use and shared by all threads; a value depends on t
 * alone. */
double tdb_minus_tt(Epoch t);

/* A time as a two-part MJD: day + fraction. */
struct TwoPartTime {
    double day;
    double fraction;
};

/* The two-part MJD day + fraction in from, in the scale to: through the
 * uniform lines, UTC by ERFA's leap-second table both ways (eraUtctai,
 * eraTaiutc), so that a UTC result's day that ends in a leap second runs
 * over 86401 s.  A result in TT, TAI or TDB has its day's start as its day.
 * *dubious as for row_times.  Throws InputError as uniform_epoch does. */
TwoPartTime convert_time(double day, double fraction, TimeScale from, TimeScale to, bool *dubious);

struct RowTimes {
    double orbit_mjd; /* the orbit record's time: day + fraction in the record's scale */
    double tdb_mjd;   /* the Sun's and the Moon's: TDB                                 */
    Epoch instant;    /* the row's time on its uniform line, for an ephemeris of states */
    TimeScale line;   /* that line: TAI for UTC, else the input's scale               */
};

/* The times of a row given as day + fraction in scale: TDB through ERFA
 * (UTC by its leap-second table, TAI + 32.184 s = TT, TT to TDB by
 * tdb_minus_tt), and the orbit record's time in orbit_scale (the row's own
 * numbers when the scales agree).  *dubious is set when ERFA flags the UTC
 * date as past its leap-second table (or before 1960), never cleared.
 * Throws InputError naming the MJD for a time outside max_time_days. */
RowTimes row_times(double day, double fraction, TimeScale scale, bool *dubious,
                   TimeScale orbit_scale = TimeScale::tdb);

} // namespace korval_point

#endif /* KORVAL_POINT_TIME_H */
