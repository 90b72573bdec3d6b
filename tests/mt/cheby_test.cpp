// KORVAL_cheby through this component, end to end: a host that links
// libkorval and libkorval_mt.
#include <gtest/gtest.h>

#include <cmath>
#include <erfa.h>
#include <erfam.h>

#include "korval_special_public.h"
#include "mt_test_util.h"

namespace {

TEST(Cheby, GivesTheComponentsDirectionAndVelocityForBothBodies)
{
    for (const mt_test::Golden &g : mt_test::golden_states()) {
        KORVAL_VECTOR position;
        KORVAL_VECTOR velocity;
        ASSERT_EQ(KORVAL_cheby(g.mjd, g.body.c_str(), &position, &velocity), 0) << g.body << " " << g.mjd;
        // KORVAL_cheby gives a direction, so the golden position is divided by its own length r
        // before the comparison. Both sides are then unit vectors and 1e-13 is a bound relative to
        // 1, whatever the body's distance.
        const double r = std::sqrt(g.state[0] * g.state[0] + g.state[1] * g.state[1] + g.state[2] * g.state[2]);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(position.vec[k], g.state[k] / r, 1e-13) << g.body << " " << g.mjd;
            // The factor 1000 turns the golden km/s into the m/s that KORVAL_cheby returns, the
            // unit the net velocity test below also compares in.
            EXPECT_NEAR(velocity.vec[k], 1000.0 * g.state[k + 3], 1e-6) << g.body << " " << g.mjd;
        }
    }
}

TEST(Cheby, ReportsComponentErrorsWithoutWriting)
{
    struct Case {
        double mjd;
        const char *target;
        int status;
    };
    // Three different failures give the same return value 1. Only korval_mt_last_status tells them
    // apart, so it is read before another call can replace it.
    for (const Case c : {Case{51544.5, "PLUTO", KORVAL_MT_UNKNOWN_BODY}, Case{30000.0, "SUN", KORVAL_MT_OUT_OF_SPAN},
                         Case{51544.5, "MOON'--", KORVAL_MT_BAD_TARGET}}) {
        KORVAL_VECTOR position = {{7.0, 7.0, 7.0}};
        KORVAL_VECTOR velocity = {{8.0, 8.0, 8.0}};
        EXPECT_EQ(KORVAL_cheby(c.mjd, c.target, &position, &velocity), 1) << c.target;
        EXPECT_EQ(korval_mt_last_status(), c.status) << c.target;
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(position.vec[k], 7.0);
            EXPECT_EQ(velocity.vec[k], 8.0);
        }
    }
}

// The aberration road: with the observatory at rest relative to the Earth,
// the net velocity from the Sun's and the Moon's is the Earth's velocity
// relative to the Sun.
TEST(Cheby, NetVelocityIsTheEarthsHeliocentricVelocity)
{
    double worst = 0.0;
    // The step is 913.125 days, so 41 dates from 36920 to 73445 are tried. Two and a half years
    // put successive dates on opposite sides of the Earth's orbit, where its velocity has nearly
    // reversed.
    for (double mjd = 36920.0; mjd < 73480.0; mjd += 365.25 * 2.5) {
        KORVAL_VECTOR direction;
        KORVAL_VECTOR sun_vel;
        KORVAL_VECTOR moon_vel;
        ASSERT_EQ(KORVAL_cheby(mjd, "SUN", &direction, &sun_vel), 0);
        ASSERT_EQ(KORVAL_cheby(mjd, "MOON", &direction, &moon_vel), 0);
        const KORVAL_VECTOR kesh_vel = {{0.0, 0.0, 0.0}};
        KORVAL_VECTOR net_vel;
        KORVAL_calc_net_vel(&kesh_vel, &sun_vel, &moon_vel, &net_vel);
        double pvh[2][3];
        double pvb[2][3];
        // eraEpv00 gives au and au per day. Row 1 of pvh is the heliocentric velocity, and
        // ERFA_DAU / 86400 turns it into m/s. pvb is only there because the call fills both.
        eraEpv00(2400000.5, mjd, pvh, pvb);
        for (int k = 0; k < 3; ++k) {
            worst = std::fmax(worst, std::fabs(net_vel.vec[k] - pvh[1][k] * ERFA_DAU / 86400.0));
        }
    }
    EXPECT_LT(worst, 0.01);  // m/s
}

}  // namespace
