// The time stage's text: the names of the scales, ISO 8601 dates and times
// (calendar or day of year, the Z suffix, leap seconds) and the FITS
// keywords of mission time.  Every reader of korval::point takes its times
// through here, so a time written the same way means the same instant in a
// CSV, a FITS header, an orbit ephemeris message and on the command line.
//
// The seconds are read as digits, not through a general number parser: an
// exponent ("05.5e1") is not a time, and the range of each field is checked
// on its digits before the value is rounded, so that 23:59:59.999... (and
// 23:59:60.999... in a leap second) is a valid time that may round to the
// next day's start.
#include "korval_point.h"
#include "text.h"

#include <charconv>
#include <limits>

#include <erfa.h>
#include <erfam.h>

namespace korval_point {

namespace {

constexpr const char *iso_forms = "YYYY-MM-DDThh:mm:ss[.sss]";

struct ScaleName {
    const char *key;
    const char *name;
};

// In the order of TimeScale.
constexpr ScaleName scale_names[] = {{"tdb", "TDB"}, {"tt", "TT"}, {"tai", "TAI"}, {"utc", "UTC"}};

// A reader of fixed fields, left to right.
class Fields {
public:
    explicit Fields(std::string_view s) : s_(s) {}

    bool digits(std::size_t n, int *value)
    {
        if (!digits_at(s_, at_, n, value)) {
            return false;
        }
        at_ += n;
        return true;
    }

    bool literal(char c)
    {
        if (at_ < s_.size() && s_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    // The run of digits from here (possibly empty).
    std::size_t digit_run() const { return korval_point::digit_run(s_, at_); }

    bool followed_by(std::size_t n, char c) const { return at_ + n < s_.size() && s_[at_ + n] == c; }
    void skip(std::size_t n) { at_ += n; }
    std::size_t at() const { return at_; }
    std::string_view rest() const { return s_.substr(at_); }

private:
    std::string_view s_;
    std::size_t at_ = 0;
};

// The date of f as the MJD of its day, calendar or (where allowed) day of
// the year.  False when f does not begin with a date, or, with *wrong set,
// when its date does not exist.
bool read_date(Fields *f, bool day_of_year, long *mjd, int calendar[3], std::string *wrong)
{
    int year = 0, month = 0, mday = 0;
    if (!f->digits(4, &year) || !f->literal('-')) {
        return false;
    }
    double djm0 = 0.0, djm = 0.0;
    if (day_of_year && f->digit_run() == 3 && f->followed_by(3, 'T')) {
        int yday = 0;
        f->digits(3, &yday);
        double next_year = 0.0;
        if (yday < 1 || eraCal2jd(year, 1, 1, &djm0, &djm) != 0 || eraCal2jd(year + 1, 1, 1, &djm0, &next_year) != 0 ||
            yday > next_year - djm) {
            *wrong = "has no such day of the year";
            return false;
        }
        djm += yday - 1;
        double ignored = 0.0;
        eraJd2cal(ERFA_DJM0, djm, &year, &month, &mday, &ignored);
    } else if (!f->digits(2, &month) || !f->literal('-') || !f->digits(2, &mday)) {
        return false;
    } else if (eraCal2jd(year, month, mday, &djm0, &djm) != 0) {
        *wrong = "is not a valid date and time";
        return false;
    }
    *mjd = static_cast<long>(djm);
    calendar[0] = year;
    calendar[1] = month;
    calendar[2] = mday;
    return true;
}

// The seconds by which the UTC day of calendar is longer than 86400 (1 when
// it ends in a leap second; fractions before 1972), as ERFA's eraDtf2d
// finds them; false when ERFA's calendar does not hold the date.  The last
// day asked on each thread is kept: rows come day after day, and the answer
// is the day's alone.
bool utc_day_excess(long mjd, const int calendar[3], double *excess)
{
    thread_local long last_mjd = std::numeric_limits<long>::min();
    thread_local bool last_held = false;
    thread_local double last_excess = 0.0;
    if (mjd != last_mjd) {
        double dat0 = 0.0, dat12 = 0.0, dat24 = 0.0, w = 0.0;
        int year = 0, month = 0, mday = 0;
        last_held = eraDat(calendar[0], calendar[1], calendar[2], 0.0, &dat0) >= 0 &&
                    eraDat(calendar[0], calendar[1], calendar[2], 0.5, &dat12) >= 0 &&
                    eraJd2cal(ERFA_DJM0, static_cast<double>(mjd) + 1.0, &year, &month, &mday, &w) == 0 &&
                    eraDat(year, month, mday, 0.0, &dat24) >= 0;
        last_excess = dat24 - (2.0 * dat12 - dat0);
        last_mjd = mjd;
    }
    *excess = last_excess;
    return last_held;
}

// The scale of a time that ended in Z, or why it cannot be read.
std::string zone_scale(bool zone, TimeScale scale, const TimeTextForms &forms, TimeScale *out)
{
    *out = scale;
    if (!zone || forms.zone != ZoneSuffix::utc) {
        return "";
    }
    if (forms.scale_given && scale != TimeScale::utc) {
        return std::string("ends in Z, which means UTC, but the time scale given is ") + scale_name(scale) +
               " (--time-scale)";
    }
    *out = TimeScale::utc;
    return "";
}

std::string not_a_time(const TimeTextForms &forms)
{
    return std::string("is not an ISO 8601 date-time (") + iso_forms +
           (forms.day_of_year ? ", or YYYY-DDDThh:mm:ss[.sss]" : "") + (forms.zone != ZoneSuffix::refused ? "[Z]" : "") +
           ")";
}

// The message of a time with an offset from UTC, which says what a Z
// means where one may end the time.
std::string offset_refused(const TimeTextForms &forms)
{
    static const char *const hints[] = {"", " (a trailing Z means UTC)",
                                        " (the time is in the scale given; a trailing Z may end it)"};
    return std::string("has an offset from UTC, which is not read") + hints[static_cast<int>(forms.zone)];
}

} // namespace

const char *scale_name(TimeScale scale)
{
    return scale_names[static_cast<int>(scale)].name;
}

const char *scale_key(TimeScale scale)
{
    return scale_names[static_cast<int>(scale)].key;
}

bool parse_time_scale(std::string_view text, TimeScale *scale)
{
    std::string key = lower(text);
    if (key == "tdt" || key == "et") {
        key = "tt";
    }
    for (int k = 0; k < 4; ++k) {
        if (key == scale_names[k].key) {
            *scale = static_cast<TimeScale>(k);
            return true;
        }
    }
    return false;
}

std::string parse_time_text(std::string_view text, TimeScale scale, const TimeTextForms &forms, TimeText *out)
{
    Fields f(text);
    long mjd = 0;
    int calendar[3] = {};
    std::string wrong;
    if (!read_date(&f, forms.day_of_year, &mjd, calendar, &wrong)) {
        return wrong.empty() ? not_a_time(forms) : wrong;
    }
    int hour = 0, minute = 0, second = 0;
    if (!f.literal('T') || !f.digits(2, &hour) || !f.literal(':') || !f.digits(2, &minute) || !f.literal(':')) {
        return not_a_time(forms);
    }
    const std::size_t seconds_at = f.at();
    if (!f.digits(2, &second)) {
        return not_a_time(forms);
    }
    if (f.literal('.')) {
        const std::size_t n = f.digit_run();
        if (n == 0) {
            return not_a_time(forms);
        }
        f.skip(n);
    }
    const std::string_view seconds_text = text.substr(seconds_at, f.at() - seconds_at);
    const bool zone = forms.zone != ZoneSuffix::refused && f.rest() == "Z";
    if (!zone && !f.rest().empty()) {
        return f.rest().front() == '+' || f.rest().front() == '-' ? offset_refused(forms) : not_a_time(forms);
    }
    TimeScale in = scale;
    std::string zone_error = zone_scale(zone, scale, forms, &in);
    if (!zone_error.empty()) {
        return zone_error;
    }
    double excess = 0.0;
    if (in == TimeScale::utc && !utc_day_excess(mjd, calendar, &excess)) {
        return "is not a UTC date ERFA's calendar holds";
    }
    const bool leap_minute = hour == 23 && minute == 59 && excess >= 1.0;
    if (hour > 23 || minute > 59 || second > 60) {
        return "is not a valid date and time";
    }
    if (second == 60 && in != TimeScale::utc) {
        return std::string("has a second 60, a leap second, which only UTC has: a ") + scale_name(in) +
               " minute has 60 seconds (" + forms.utc_setting + " reads UTC)";
    }
    if (second == 60 && !leap_minute) {
        return "is a leap second that UTC did not have";
    }
    double sec = 0.0; // digits only, so the conversion cannot fail
    static_cast<void>(std::from_chars(seconds_text.data(), seconds_text.data() + seconds_text.size(), sec));
    const double day_length = KORVAL_SECONDS_PER_DAY + excess;
    double seconds = 60.0 * static_cast<double>(60 * hour + minute) + sec;
    if (seconds > day_length) {
        return "is after the end of its UTC day";
    }
    if (seconds == day_length) { // 23:59:59.999... rounded to the day's end
        ++mjd;
        seconds = 0.0;
    }
    out->day = mjd;
    out->seconds = seconds;
    out->day_length = day_length; /* the next day's start is its fraction 0 whatever its length */
    out->scale = in;
    out->zone = zone;
    return "";
}

std::string mission_clock(const MissionTimeKeywords &k, MissionClock *clock)
{
    if (!k.mjdrefi && !k.mjdref) {
        return "no MJDREF (or MJDREFI and MJDREFF) keyword for the mission times";
    }
    const std::string unit = k.timeunit.value_or("s");
    if (unit != "s" && unit != "d") {
        return "TIMEUNIT " + quoted_text(unit) + " is neither 's' nor 'd'";
    }
    clock->ref_day = k.mjdrefi ? *k.mjdrefi : *k.mjdref;
    clock->ref_fraction = k.mjdrefi ? k.mjdreff.value_or(0.0) : 0.0;
    clock->zero = k.timezero.value_or(0.0);
    clock->unit = unit == "s" ? KORVAL_SECONDS_PER_DAY : 1.0;
    return "";
}

void mission_time(const MissionClock &clock, double t, double *day, double *fraction)
{
    *day = clock.ref_day;
    *fraction = clock.ref_fraction + (clock.zero + t) / clock.unit;
}

} // namespace korval_point
