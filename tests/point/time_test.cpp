// The time stage against ERFA: time text read digit by digit, the range of
// the times it converts, the table of TDB - TT, and conversions between the
// four scales.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <erfa.h>
#include <erfam.h>

#include "korval_point.h"

namespace kp = korval_point;

namespace {

struct Accepted {
    const char *text;
    kp::TimeScale scale;
    bool scale_given;
    long day;
    double seconds;
    kp::TimeScale read_as;
};

TEST(TimeText, ReadsTheDigitsAsWritten)
{
    using S = kp::TimeScale;
    const Accepted cases[] = {
        {"2025-01-01T12:00:00.250", S::tt, true, 60676, 43200.25, S::tt},
        {"2025-01-01T12:00:00.250Z", S::tdb, false, 60676, 43200.25, S::utc},
        {"2025-01-01T12:00:00.250Z", S::utc, true, 60676, 43200.25, S::utc},
        {"2025-01-01T00:00:00.05", S::tdb, true, 60676, 0.05, S::tdb},
        {"2016-12-31T23:59:60.5", S::utc, true, 57753, 86400.5, S::utc},
        // Valid as written, rounded to the next day's start.
        {"2016-12-31T23:59:60.9999999999999999", S::utc, true, 57754, 0.0, S::utc},
        {"2025-01-01T23:59:59.99999999999999999", S::tt, true, 60677, 0.0, S::tt},
        // A fraction of any length, correctly rounded.
        {"2025-01-01T00:00:01.00000000000000000000000000000000000000001", S::tt, true, 60676, 1.0, S::tt},
    };
    for (const Accepted &c : cases) {
        kp::TimeTextForms forms;
        forms.scale_given = c.scale_given;
        kp::TimeText t;
        EXPECT_EQ(kp::parse_time_text(c.text, c.scale, forms, &t), "") << c.text;
        EXPECT_EQ(t.day, c.day) << c.text;
        EXPECT_EQ(t.seconds, c.seconds) << c.text;
        EXPECT_EQ(t.scale, c.read_as) << c.text;
    }
    kp::TimeText leap;
    ASSERT_EQ(kp::parse_time_text("2016-12-31T12:00:00", kp::TimeScale::utc, {}, &leap), "");
    EXPECT_EQ(leap.day_length, 86401.0);
    EXPECT_EQ(leap.fraction(), 43200.0 / 86401.0);
}

TEST(TimeText, RefusesWhatIsNotATime)
{
    using S = kp::TimeScale;
    const struct {
        const char *text;
        kp::TimeScale scale;
        const char *message;
    } cases[] = {
        {"2025-01-01T12:00:05.5e1", S::tt, "is not an ISO 8601 date-time"},
        {"2025-01-01T12:00:00.5e-1", S::tt, "is not an ISO 8601 date-time"},
        {"2025-01-01T12:00:00.", S::tt, "is not an ISO 8601 date-time"},
        {"2025-01-01T12:00:1.5", S::tt, "is not an ISO 8601 date-time"},
        {"2025-01-01T12:00:00 ", S::tt, "is not an ISO 8601 date-time"},
        {"2025-001T12:00:00", S::tt, "is not an ISO 8601 date-time"},
        {"2025-01-01T12:00:00+01:00", S::tt, "has an offset from UTC"},
        {"2025-01-01T12:00:00-05:00", S::utc, "has an offset from UTC"},
        {"2025-01-01T12:00:00Z", S::tt, "ends in Z, which means UTC, but the time scale given is TT"},
        {"2025-01-01T24:00:00", S::tt, "is not a valid date and time"},
        {"2025-01-01T12:60:00", S::tt, "is not a valid date and time"},
        {"2025-02-29T12:00:00", S::tt, "is not a valid date and time"},
        {"2016-12-31T23:59:60", S::tt, "has a second 60, a leap second, which only UTC has: a TT minute has 60 "
                                       "seconds (--time-scale utc reads UTC)"},
        {"2025-01-01T23:59:60", S::utc, "is a leap second that UTC did not have"},
        {"2016-12-31T23:58:60", S::utc, "is a leap second that UTC did not have"},
        {"2016-12-31T23:59:61", S::utc, "is not a valid date and time"},
    };
    for (const auto &c : cases) {
        kp::TimeText t;
        const std::string got = kp::parse_time_text(c.text, c.scale, {}, &t);
        EXPECT_EQ(got.rfind(c.message, 0), 0u) << c.text << " -> " << got;
    }
}

TEST(TimeText, FormsWhereTheyAreAllowed)
{
    kp::TimeTextForms oem;
    oem.day_of_year = true;
    oem.zone = kp::ZoneSuffix::terminator;
    kp::TimeText a, b;
    ASSERT_EQ(kp::parse_time_text("2024-366T06:00:00Z", kp::TimeScale::tt, oem, &a), "");
    ASSERT_EQ(kp::parse_time_text("2024-12-31T06:00:00", kp::TimeScale::tt, oem, &b), "");
    EXPECT_EQ(a.day, b.day);
    EXPECT_EQ(a.scale, kp::TimeScale::tt); // a Z that ends the time keeps its scale
    EXPECT_EQ(kp::parse_time_text("2025-366T06:00:00", kp::TimeScale::tt, oem, &a), "has no such day of the year");
    kp::TimeTextForms bare;
    bare.zone = kp::ZoneSuffix::refused;
    EXPECT_NE(kp::parse_time_text("2024-12-31T06:00:00Z", kp::TimeScale::tt, bare, &a), "");
}

// The range is checked before any of a time's arithmetic, so that a huge
// time (FITS TIMEZERO = 1e308) is refused with its own value and no integer
// conversion overflows (UBSan reports one where it does).
TEST(TimeRange, RefusedBeforeTheArithmetic)
{
    const struct {
        double day, fraction;
        const char *message;
    } cases[] = {
        {60676.0, 1.1574074074074075e+303, "MJD 1.1574074074074075e+303 is outside the times korval reads"},
        {1e17, 0.0, "MJD 1e+17 is outside"},
        {1e300, 0.0, "MJD 1e+300 is outside"},
        {-2e7, 0.0, "MJD -20000000 is outside"},
        {60676.0, INFINITY, "MJD inf is outside"},
    };
    for (const auto &c : cases) {
        for (const kp::TimeScale s : {kp::TimeScale::tdb, kp::TimeScale::tt, kp::TimeScale::utc}) {
            bool dubious = false;
            try {
                kp::row_times(c.day, c.fraction, s, &dubious);
                ADD_FAILURE() << c.message;
            } catch (const kp::InputError &e) {
                EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
            }
        }
    }
}

TEST(MissionTime, KeywordsToTheClock)
{
    kp::MissionTimeKeywords k;
    kp::MissionClock clock;
    EXPECT_EQ(kp::mission_clock(k, &clock), "no MJDREF (or MJDREFI and MJDREFF) keyword for the mission times");
    k.mjdref = 50000.5;
    k.mjdrefi = 60676.0;
    k.mjdreff = 0.125;
    k.timezero = 30.0;
    ASSERT_EQ(kp::mission_clock(k, &clock), "");
    double day = 0.0, fraction = 0.0;
    kp::mission_time(clock, 600.0, &day, &fraction);
    EXPECT_EQ(day, 60676.0); // MJDREFI wins over MJDREF
    EXPECT_EQ(fraction, 0.125 + 630.0 / 86400.0);
    k.timeunit = "d";
    ASSERT_EQ(kp::mission_clock(k, &clock), "");
    kp::mission_time(clock, 2.0, &day, &fraction);
    EXPECT_EQ(fraction, 0.125 + 32.0);
    k.timeunit = "min";
    EXPECT_EQ(kp::mission_clock(k, &clock), "TIMEUNIT 'min' is neither 's' nor 'd'");
}

double erfa_tdb_minus_tt(long day, double seconds)
{
    const double fraction = seconds / 86400.0;
    return eraDtdb(ERFA_DJM0 + static_cast<double>(day), fraction, fraction, 0.0, 0.0, 0.0);
}

// The table against eraDtdb over the whole span and beyond it: at random
// instants, and at every whole and half day of a sample of days (the
// table's nodes lie between them).
TEST(TdbMinusTt, AgreesWithTheSeriesToAPicosecond)
{
    std::mt19937_64 random(20250101); // NOLINT(cert-msc32-c,cert-msc51-cpp): the same instants every run
    std::uniform_int_distribution<long> days(35990, 74010);
    std::uniform_real_distribution<double> seconds(0.0, 86400.0);
    double worst = 0.0;
    for (int k = 0; k < 100000; ++k) {
        const kp::Epoch t{days(random), seconds(random)};
        worst = std::max(worst, std::fabs(kp::tdb_minus_tt(t) - erfa_tdb_minus_tt(t.day, t.seconds)));
    }
    for (long day = 36000; day < 74000; day += 7) {
        for (const double s : {0.0, 43200.0, 86399.999}) {
            const kp::Epoch t{day, s};
            worst = std::max(worst, std::fabs(kp::tdb_minus_tt(t) - erfa_tdb_minus_tt(day, s)));
        }
    }
    EXPECT_LT(worst, 1e-12);
    const kp::Epoch t{60676, 1234.5};
    EXPECT_EQ(kp::tdb_minus_tt(t), kp::tdb_minus_tt(t)); // its time alone
}

// Threads that ask for the same new blocks at once all get the values one
// thread gets: a block is fitted once, and read only when it is whole.
TEST(TdbMinusTt, SharedByThreads)
{
    std::vector<kp::Epoch> times;
    times.reserve(2000);
    for (int k = 0; k < 2000; ++k) {
        times.push_back({50000 + k / 2, 43.21 * k});
    }
    std::vector<std::vector<double>> got(8);
    std::vector<std::thread> threads;
    threads.reserve(got.size());
    for (auto &values : got) {
        threads.emplace_back([&times, &values] {
            for (const kp::Epoch &t : times) {
                values.push_back(kp::tdb_minus_tt(t));
            }
        });
    }
    for (std::thread &t : threads) {
        t.join();
    }
    for (std::size_t k = 0; k < times.size(); ++k) {
        for (const auto &values : got) {
            ASSERT_EQ(values[k], kp::tdb_minus_tt(times[k])) << k;
        }
    }
}

// UTC through ERFA's own chain, across the 2016 leap second, both ways.
TEST(ConvertTime, AgreesWithErfaAcrossALeapSecond)
{
    for (const double fraction : {0.25, 86399.5 / 86401.0, 86400.5 / 86401.0}) {
        bool dubious = false;
        const kp::TwoPartTime tdb = kp::convert_time(57753.0, fraction, kp::TimeScale::utc, kp::TimeScale::tdb, &dubious);
        double tai1 = 0.0, tai2 = 0.0, tt1 = 0.0, tt2 = 0.0, tdb1 = 0.0, tdb2 = 0.0;
        eraUtctai(ERFA_DJM0 + 57753.0, fraction, &tai1, &tai2);
        eraTaitt(tai1, tai2, &tt1, &tt2);
        const double dtr = eraDtdb(tt1, tt2, tt2, 0.0, 0.0, 0.0);
        eraTttdb(tt1, tt2, dtr, &tdb1, &tdb2);
        EXPECT_NEAR((tdb.day + tdb.fraction) - ((tdb1 - ERFA_DJM0) + tdb2), 0.0, 1e-14) << fraction;
        const kp::TwoPartTime back = kp::convert_time(tdb.day, tdb.fraction, kp::TimeScale::tdb, kp::TimeScale::utc,
                                                      &dubious);
        EXPECT_EQ(back.day, 57753.0);
        EXPECT_NEAR(back.fraction, fraction, 1e-15) << fraction;
        EXPECT_FALSE(dubious);
    }
}

// The orbit record's time of a row is the row's own number in the record's
// scale, and the same instant whichever scale the row is given in.
TEST(RowTimes, OrbitTimeInTheRecordsScale)
{
    bool dubious = false;
    const double tt_day = 60676.0, tt_fraction = 0.5;
    const kp::RowTimes in_tt = kp::row_times(tt_day, tt_fraction, kp::TimeScale::tt, &dubious, kp::TimeScale::tt);
    EXPECT_EQ(in_tt.orbit_mjd, tt_day + tt_fraction);
    const kp::RowTimes to_tdb = kp::row_times(tt_day, tt_fraction, kp::TimeScale::tt, &dubious);
    EXPECT_EQ(to_tdb.orbit_mjd, to_tdb.tdb_mjd);
    const kp::TwoPartTime utc = kp::convert_time(tt_day, tt_fraction, kp::TimeScale::tt, kp::TimeScale::utc, &dubious);
    for (const kp::TimeScale record : {kp::TimeScale::tdb, kp::TimeScale::tt, kp::TimeScale::tai, kp::TimeScale::utc}) {
        const kp::RowTimes a = kp::row_times(tt_day, tt_fraction, kp::TimeScale::tt, &dubious, record);
        const kp::RowTimes b = kp::row_times(utc.day, utc.fraction, kp::TimeScale::utc, &dubious, record);
        EXPECT_NEAR(a.orbit_mjd, b.orbit_mjd, 2e-11) << kp::scale_name(record);
        EXPECT_NEAR(a.tdb_mjd, b.tdb_mjd, 2e-11);
    }
    const kp::RowTimes tai = kp::row_times(tt_day, tt_fraction, kp::TimeScale::tt, &dubious, kp::TimeScale::tai);
    EXPECT_NEAR((tt_day + tt_fraction - tai.orbit_mjd) * 86400.0, 32.184, 1e-6);
}

} // namespace
