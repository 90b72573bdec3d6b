// The whole road of a pointing's aberration correction: orbit state, net
// velocity, matrix correction and readouts, checked against an independent
// rotation of every axis.
#include "test_util.h"

namespace {

using namespace korval_test;

constexpr double speed_of_light = 299792458.0;

KORVAL_ORBIT_MODEL leo_record()
{
    // About 540 km up, 28.5 degrees inclination, nearly circular.
    const double gm = 3.986004418e14;
    const double a = 6.918e6;
    const double e = 2.5e-4;
    const double incl = 28.5 * KORVAL_DEG_TO_RAD;
    KORVAL_ORBIT_MODEL m{};
    m.epoch_time = 60300.0;
    m.eccentricity = e;
    m.two_x_ecc = 2 * e;
    m.ecc_sqd_x_fh = 1.25 * e * e;
    m.ecc_cbd_x_ft = 13.0 / 12.0 * e * e * e;
    m.semilat_rect = a * (1 - e * e);
    m.cir_vel = std::sqrt(gm / m.semilat_rect);
    m.fd_mean_anom = std::sqrt(gm / (a * a * a));
    m.cos_orb_incl = std::cos(incl);
    m.sin_orb_incl = std::sin(incl);
    m.rt_node_rad = -1.0e-6;
    m.rt_chng_peri = 1.5e-6;
    m.arg_perigee = 1.0;
    m.mean_anomaly = 2.0;
    m.rt_asc_node = 3.0;
    return m;
}

TEST(TypicalRoad, CorrectionTurnsEveryAxisTowardsTheNetVelocity)
{
    const KORVAL_ORBIT_MODEL orbit = leo_record();
    const KORVAL_VECTOR sun_vel = vec(-25000.0, 13000.0, 5600.0);
    const KORVAL_VECTOR moon_vel = vec(600.0, -750.0, -300.0);
    const double pointings[][3] = {{83.6, 22.0, 10.0}, {201.3, -43.0, 250.0}, {0.2, 89.0, 180.0}};

    for (const double mjd : {60300.25, 60310.9}) {
        KORVAL_VECTOR pos;
        KORVAL_VECTOR kesh_vel;
        KORVAL_VECTOR net;
        KORVAL_ephemeris(mjd, &orbit, &pos, &kesh_vel);
        EXPECT_NEAR(norm(kesh_vel), 7.6e3, 0.1e3);
        KORVAL_calc_net_vel(&kesh_vel, &sun_vel, &moon_vel, &net);

        for (const auto &pt : pointings) {
            // A varied attitude from three Euler angles.
            const KORVAL_MATRIX c2s = attitude(pt[0] + 90.0, 90.0 - pt[1], pt[2]);
            KORVAL_MATRIX corrected;
            KORVAL_remove_vel_aberr_matrix(&c2s, &net, &corrected);
            double ra;
            double dec;
            double pa;
            KORVAL_ra_dec_from_matrix(&corrected, &ra, &dec);
            KORVAL_v3_pos_angle_from_north(&corrected, &pa);

            // Independently: the first axis moves towards v by the angle
            // whose sine is |v| sin(theta) / c; every axis turns with it.
            const KORVAL_VECTOR x0 = vec(c2s.mtx[0][0], c2s.mtx[0][1], c2s.mtx[0][2]);
            const KORVAL_VECTOR axis = cross(x0, net);
            const double sin_theta = norm(axis) / norm(net);
            const double alpha = std::asin(norm(net) * sin_theta / speed_of_light);
            const KORVAL_VECTOR k = vec(axis.vec[0] / norm(axis), axis.vec[1] / norm(axis), axis.vec[2] / norm(axis));
            KORVAL_VECTOR turned[3];
            for (int i = 0; i < 3; ++i) {
                turned[i] = rodrigues(vec(c2s.mtx[i][0], c2s.mtx[i][1], c2s.mtx[i][2]), k, alpha);
            }
            const KORVAL_MATRIX expected = rows(turned[0], turned[1], turned[2]);
            // The rotation axis comes from the cross product of two directions
            // a few arcseconds apart, whose cancellation leaves the axis a few
            // 1e-12 radians off perpendicular: elements agree to about 1e-13.
            EXPECT_TRUE(near(corrected, expected, 1e-12));

            double ra_x;
            double dec_x;
            double pa_x;
            KORVAL_ra_dec_from_matrix(&expected, &ra_x, &dec_x);
            KORVAL_v3_pos_angle_from_north(&expected, &pa_x);
            EXPECT_NEAR(ra, ra_x, 1e-9);
            EXPECT_NEAR(dec, dec_x, 1e-9);
            EXPECT_NEAR(pa, pa_x, 1e-9);

            // The shift is tens of arcseconds at most and towards the velocity.
            const double shift = std::acos(std::fmin(1.0, dot(x0, turned[0])));
            EXPECT_GT(dot(turned[0], net) / norm(net), dot(x0, net) / norm(net));
            EXPECT_LT(shift / KORVAL_ARCSEC_TO_RAD, 40.0);
        }
    }
}

}  // namespace
