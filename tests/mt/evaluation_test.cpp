// The component's states against independent evaluations of DE405: golden
// values from jplephem on an SPK written from the same records, and ERFA's
// analytic theories; continuity where sub-intervals meet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <erfa.h>
#include <erfam.h>
#include <fcntl.h>
#include <unistd.h>

#include "mt_test_util.h"

namespace {

using mt_test::eval;

// DE405's Earth-Moon mass ratio.
constexpr double emrat = 81.30056;
constexpr double km_per_au = ERFA_DAU / 1000.0;

// Largest difference of a component, positions (km) and velocities (km/s).
struct Worst {
    double position = 0.0;
    double velocity = 0.0;
    void add(const double *a, const double *b)
    {
        for (int k = 0; k < 3; ++k) {
            position = std::max(position, std::fabs(a[k] - b[k]));
            velocity = std::max(velocity, std::fabs(a[k + 3] - b[k + 3]));
        }
    }
};

TEST(Evaluation, AgreesWithJplephemToCentimetresAndMicrometresPerSecond)
{
    const std::vector<mt_test::Golden> golden = mt_test::golden_states();
    ASSERT_GT(golden.size(), 500u);
    Worst worst;
    for (const mt_test::Golden &g : golden) {
        double state[6];
        ASSERT_EQ(eval(g.body.c_str(), g.mjd, state), KORVAL_MT_OK) << g.body << " at MJD " << g.mjd;
        worst.add(state, g.state);
    }
    std::printf("against jplephem: %.3g km, %.3g km/s\n", worst.position, worst.velocity);
    EXPECT_LT(worst.position, 1e-5);
    EXPECT_LT(worst.velocity, 1e-9);
}

// The Sun relative to the Earth-Moon barycentre and the geocentric Moon from
// eraEpv00 and eraMoon98, km and km/s.
void erfa_states(double mjd, double sun[6], double moon[6])
{
    double pvh[2][3];
    double pvb[2][3];
    double pvm[2][3];
    eraEpv00(2400000.5, mjd, pvh, pvb);
    eraMoon98(2400000.5, mjd, pvm);
    for (int k = 0; k < 3; ++k) {
        for (int d = 0; d < 2; ++d) {
            const double scale = d == 0 ? km_per_au : km_per_au / 86400.0;
            const double emb_heliocentric = pvh[d][k] + pvm[d][k] / (1.0 + emrat);
            sun[3 * d + k] = -emb_heliocentric * scale;
            moon[3 * d + k] = pvm[d][k] * scale;
        }
    }
}

TEST(Evaluation, AgreesWithErfaFrom1960To2060)
{
    Worst sun_worst;
    Worst moon_worst;
    for (int i = 0; i <= 400; ++i) {
        const double mjd = 36934.0 + i * 91.3 + 0.37 * (i % 7);  // 1960-01-01 to 2060
        double sun[6];
        double moon[6];
        double erfa_sun[6];
        double erfa_moon[6];
        ASSERT_EQ(eval("SUN", mjd, sun), KORVAL_MT_OK);
        ASSERT_EQ(eval("MOON", mjd, moon), KORVAL_MT_OK);
        erfa_states(mjd, erfa_sun, erfa_moon);
        sun_worst.add(sun, erfa_sun);
        moon_worst.add(moon, erfa_moon);
    }
    std::printf("against ERFA: Sun %.3g km %.3g km/s, Moon %.3g km %.3g km/s\n", sun_worst.position,
                sun_worst.velocity, moon_worst.position, moon_worst.velocity);
    EXPECT_LT(sun_worst.position, 15.0);
    EXPECT_LT(sun_worst.velocity, 1e-5);  // 10 mm/s
    EXPECT_LT(moon_worst.position, 40.0);
    EXPECT_LT(moon_worst.velocity, 3e-4);  // 0.3 m/s
}

// At every boundary between two sub-intervals, the states just before and
// just after agree: the position step matches the mean velocity, and the
// velocity step matches the one just before.  delta is exact at every
// boundary, so no rounding of the time enters.
TEST(Evaluation, IsContinuousAtEverySubIntervalBoundary)
{
    struct Case {
        const char *body;
        double days;
    };
    constexpr double delta = 0.25;
    for (const Case c : {Case{"SUN", 16.0}, Case{"MOON", 4.0}}) {
        double worst_position = 0.0;
        double worst_velocity = 0.0;
        for (double mjd = 36912.0 + c.days; mjd < 73488.0; mjd += c.days) {
            const double b = mt_test::seconds_of(mjd);
            double before2[6];
            double before[6];
            double after[6];
            ASSERT_EQ(mt_test::eval_seconds(c.body, b - 3 * delta, before2), KORVAL_MT_OK);
            ASSERT_EQ(mt_test::eval_seconds(c.body, b - delta, before), KORVAL_MT_OK);
            ASSERT_EQ(mt_test::eval_seconds(c.body, b + delta, after), KORVAL_MT_OK);
            for (int k = 0; k < 3; ++k) {
                const double step = (after[k] - before[k]) - delta * (after[k + 3] + before[k + 3]);
                const double turn = (after[k + 3] - before[k + 3]) - (before[k + 3] - before2[k + 3]);
                worst_position = std::max(worst_position, std::fabs(step));
                worst_velocity = std::max(worst_velocity, std::fabs(turn));
            }
        }
        std::printf("%s boundaries: %.3g km, %.3g km/s\n", c.body, worst_position, worst_velocity);
        EXPECT_LT(worst_position, 1e-6) << c.body;
        EXPECT_LT(worst_velocity, 1e-10) << c.body;
    }
}

// Attaching decodes the whole file: emptied afterwards, it still serves
// every date, far apart and in any order, bit for bit as the default
// database does.
TEST(Evaluation, AttachedTableNeedsTheFileNoMore)
{
    mt_test::ScratchDir dir;
    const std::string copy = dir.file("copy.sqlite");
    mt_test::write_bytes(copy, mt_test::read_bytes(mt_test::database_path()));
    const int selector = 6;
    ASSERT_EQ(korval_mt_attach(selector, copy.c_str()), KORVAL_MT_OK);
    const int fd = ::open(copy.c_str(), O_WRONLY | O_TRUNC);
    ASSERT_GE(fd, 0);
    ::close(fd);
    for (const double mjd : {51544.5, 36912.0, 73488.0, 51545.5, 40000.25, 51560.5, 60000.0}) {
        for (const char *body : {"MOON", "SUN"}) {
            double state[6];
            double reference[6];
            ASSERT_EQ(eval(body, mjd, state, selector), KORVAL_MT_OK) << body << " at MJD " << mjd;
            ASSERT_EQ(eval(body, mjd, reference), KORVAL_MT_OK);
            EXPECT_EQ(std::memcmp(state, reference, sizeof state), 0) << body << " at MJD " << mjd;
        }
    }
    EXPECT_EQ(korval_mt_attach(selector, nullptr), KORVAL_MT_OK);
}

}  // namespace
