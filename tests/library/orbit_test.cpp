// The observatory's orbit from its mean-element record.
#include "test_util.h"

namespace {

using namespace korval_test;

constexpr double gm_earth = 3.986004418e14;  // m^3/s^2
constexpr double radius = 6.9e6;             // m

// A circular orbit of radius `radius`: the speed scale is the circular
// speed, so the record is self-consistent.
KORVAL_ORBIT_MODEL circular(double incl, double node_rate, double perigee_rate)
{
    KORVAL_ORBIT_MODEL m{};
    const double n = std::sqrt(gm_earth / (radius * radius * radius));
    m.epoch_time = 60000.0;
    m.cir_vel = n * radius;
    m.cos_orb_incl = std::cos(incl);
    m.sin_orb_incl = std::sin(incl);
    m.fd_mean_anom = n;
    m.rt_node_rad = node_rate;
    m.rt_chng_peri = perigee_rate;
    m.arg_perigee = 0.4;
    m.mean_anomaly = 1.1;
    m.rt_asc_node = 2.2;
    m.semilat_rect = radius;
    return m;
}

TEST(Ephemeris, CircularEquatorialOrbitIsAUniformCircle)
{
    const KORVAL_ORBIT_MODEL m = circular(0.0, 0.0, 0.0);
    for (const double days : {0.0, 0.25, 1.0, -3.5}) {
        KORVAL_VECTOR pos;
        KORVAL_VECTOR vel;
        KORVAL_ephemeris(m.epoch_time + days, &m, &pos, &vel);
        const double psi = m.rt_asc_node + m.arg_perigee + m.mean_anomaly + m.fd_mean_anom * 86400.0 * days;
        EXPECT_TRUE(near(pos, vec(radius * std::cos(psi), radius * std::sin(psi), 0), 2e-6)) << days;
        EXPECT_TRUE(near(vel, vec(-m.cir_vel * std::sin(psi), m.cir_vel * std::cos(psi), 0), 2e-9)) << days;
    }
}

TEST(Ephemeris, TimeEntersOnlyThroughWholeSecondsSinceTheEpoch)
{
    // One day after the epoch is t = 86400 s exactly: moving the mean
    // anomaly by a day's motion at the epoch gives the same bits, before the
    // epoch too.
    KORVAL_ORBIT_MODEL m = circular(0.5, 0.0, 0.0);
    m.eccentricity = 0.01;
    m.two_x_ecc = 0.02;
    m.ecc_sqd_x_fh = 1.25e-4;
    m.ecc_cbd_x_ft = 1e-6;
    for (const double day : {1.0, -1.0}) {
        KORVAL_ORBIT_MODEL shifted = m;
        shifted.mean_anomaly = m.mean_anomaly + m.fd_mean_anom * (86400.0 * day);
        KORVAL_VECTOR pos;
        KORVAL_VECTOR vel;
        KORVAL_VECTOR pos2;
        KORVAL_VECTOR vel2;
        KORVAL_ephemeris(m.epoch_time + day, &m, &pos, &vel);
        KORVAL_ephemeris(m.epoch_time, &shifted, &pos2, &vel2);
        EXPECT_TRUE(same_bits(pos, pos2)) << day;
        EXPECT_TRUE(same_bits(vel, vel2)) << day;
    }
}

TEST(Ephemeris, CarriedFieldsAreNeverRead)
{
    KORVAL_ORBIT_MODEL m = circular(0.9, 1e-6, -2e-6);
    m.eccentricity = 0.003;
    m.two_x_ecc = 0.006;
    KORVAL_VECTOR pos;
    KORVAL_VECTOR vel;
    KORVAL_ephemeris(60001.3, &m, &pos, &vel);
    m.ecc_cbd_x_t = nan_value;
    m.rt_node_rev = nan_value;
    m.time_effect = nan_value;
    m.sdma3sq = nan_value;
    m.keshhorb = nan_value;
    KORVAL_VECTOR pos2;
    KORVAL_VECTOR vel2;
    KORVAL_ephemeris(60001.3, &m, &pos2, &vel2);
    EXPECT_TRUE(same_bits(pos, pos2));
    EXPECT_TRUE(same_bits(vel, vel2));
}

TEST(Ephemeris, VelocityIsTheRateOfThePositionWithDrifts)
{
    // With a circular orbit the velocity formula, including the node's and
    // the perigee's drifts, is the exact time derivative of the position.
    const double node_rate = -1.2e-6;
    const double perigee_rate = 9e-7;
    const KORVAL_ORBIT_MODEL m = circular(0.497, node_rate, perigee_rate);
    const double t = 60000.7;
    const double h_days = 0.05 / 86400.0;
    KORVAL_VECTOR before;
    KORVAL_VECTOR after;
    KORVAL_VECTOR pos;
    KORVAL_VECTOR vel;
    KORVAL_VECTOR ignored;
    KORVAL_ephemeris(t - h_days, &m, &before, &ignored);
    KORVAL_ephemeris(t + h_days, &m, &after, &ignored);
    KORVAL_ephemeris(t, &m, &pos, &vel);
    const double h_secs = 86400.0 * ((t + h_days) - (t - h_days));
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(vel.vec[i], (after.vec[i] - before.vec[i]) / h_secs, 1e-3) << i;
    }
    // The drifts' share is visible: without them the velocity differs.
    const KORVAL_ORBIT_MODEL still = circular(0.497, 0.0, 0.0);
    KORVAL_VECTOR vel_still;
    KORVAL_ephemeris(t, &still, &ignored, &vel_still);
    EXPECT_GT(std::fabs(vel_still.vec[2] - vel.vec[2]), 1e-2);
}

TEST(Ephemeris, EccentricOrbitRadiusFollowsTheConic)
{
    KORVAL_ORBIT_MODEL m = circular(0.3, 0.0, 0.0);
    const double e = 0.01;
    m.eccentricity = e;
    m.two_x_ecc = 2 * e;
    m.ecc_sqd_x_fh = 1.25 * e * e;
    m.semilat_rect = radius * (1 - e * e);
    m.cir_vel = std::sqrt(gm_earth / m.semilat_rect);
    for (const double days : {0.0, 0.01, 0.02, 0.03}) {
        KORVAL_VECTOR pos;
        KORVAL_VECTOR vel;
        KORVAL_ephemeris(m.epoch_time + days, &m, &pos, &vel);
        const double r = std::sqrt(pos.vec[0] * pos.vec[0] + pos.vec[1] * pos.vec[1] + pos.vec[2] * pos.vec[2]);
        EXPECT_GE(r, radius * (1 - e) * (1 - 1e-12));
        EXPECT_LE(r, radius * (1 + e) * (1 + 1e-12));
        // Vis-viva holds to the truncation of the true-anomaly series.
        const double v2 = vel.vec[0] * vel.vec[0] + vel.vec[1] * vel.vec[1] + vel.vec[2] * vel.vec[2];
        EXPECT_NEAR(v2, gm_earth * (2 / r - 1 / radius), 1e-9 * v2) << days;
    }
}

}  // namespace
