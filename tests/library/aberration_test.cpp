// Velocity aberration: the net velocity, the aberration of a direction, the
// differential correction and the correction of an attitude matrix.
#include "test_util.h"

namespace {

using namespace korval_test;

// Metres per second, so the velocities in these tests are in m/s too. For 30000 m/s the sine of
// the displacement is 30000 / 299792458, about 1.0007e-4, which is 20.64 arcseconds.
constexpr double speed_of_light = 299792458.0;
// The aberration angle of a direction at right angles to 30 km/s.
const double alpha_30kms = std::asin(30000.0 / speed_of_light);

TEST(CalcNetVel, SubtractsTheSunAndTheMoonsShare)
{
    const KORVAL_VECTOR kesh = vec(7000, -100, 3);
    const KORVAL_VECTOR zero = vec(0, 0, 0);
    const KORVAL_VECTOR moon = vec(1000, 0, 0);
    KORVAL_VECTOR net;
    KORVAL_calc_net_vel(&kesh, &zero, &zero, &net);
    EXPECT_TRUE(same_bits(net, kesh));
    KORVAL_calc_net_vel(&zero, &zero, &moon, &net);
    // The expected value is left as a product so that it carries the rounding of one double
    // multiplication, which the result must reproduce bit for bit; 1000 m/s takes away about 12.15
    // m/s.
    EXPECT_TRUE(same_bits(net, vec(-(0.012150668286755772 * 1000), 0, 0)));

    const KORVAL_VECTOR sun = vec(-29000, 5000, 2000);
    KORVAL_calc_net_vel(&kesh, &sun, &moon, &net);
    // Each input gets its own copy because the calls below overwrite it: no component may be
    // replaced before it has been used.
    KORVAL_VECTOR k = kesh;
    KORVAL_VECTOR s = sun;
    KORVAL_VECTOR m = moon;
    KORVAL_calc_net_vel(&k, &sun, &moon, &k);
    KORVAL_calc_net_vel(&kesh, &s, &moon, &s);
    KORVAL_calc_net_vel(&kesh, &sun, &m, &m);
    EXPECT_TRUE(same_bits(k, net));
    EXPECT_TRUE(same_bits(s, net));
    EXPECT_TRUE(same_bits(m, net));
}

TEST(FullVelocityAberration, MovesTowardsTheVelocity)
{
    const KORVAL_VECTOR p = vec(1, 0, 0);
    const KORVAL_VECTOR v = vec(0, 30000, 0);
    KORVAL_VECTOR c;
    KORVAL_full_velocity_aberration(&p, &v, &c);
    EXPECT_TRUE(near(c, vec(std::cos(alpha_30kms), std::sin(alpha_30kms), 0), 1e-16));
    EXPECT_NEAR(std::atan2(c.vec[1], c.vec[0]) / KORVAL_ARCSEC_TO_RAD, 20.6, 0.05);
}

TEST(FullVelocityAberration, NoDisplacementWithoutAPerpendicularVelocity)
{
    // Cleaning would turn both 1e-17 and -0.0 into plain zero, so these two components show
    // whether the result went through it.
    const KORVAL_VECTOR p = vec(1, 1e-17, -0.0);
    const KORVAL_VECTOR zero = vec(0, 0, 0);
    // Not quite parallel to p: the 1e-17 leaves a perpendicular share of 3e-13 m/s, which must
    // still count as no displacement.
    const KORVAL_VECTOR along = vec(30000, 0, 0);
    KORVAL_VECTOR c;
    KORVAL_full_velocity_aberration(&p, &zero, &c);
    EXPECT_TRUE(same_bits(c, p));  // an exact, uncleaned copy
    KORVAL_full_velocity_aberration(&p, &along, &c);
    EXPECT_TRUE(same_bits(c, p));
}

TEST(FullVelocityAberration, ClassicalRotationAtAnyAngle)
{
    // Right ascension and declination in degrees, first of the direction, then of the velocity.
    // The last pair is 151 degrees apart, so obtuse angles are covered as well.
    const double cases[][4] = {{10, 20, 100, 5}, {250, -70, 30, 45}, {0, 89, 180, -60}};
    for (const auto &c : cases) {
        const KORVAL_VECTOR p = unit(c[0], c[1]);
        const KORVAL_VECTOR dir = unit(c[2], c[3]);
        const KORVAL_VECTOR v = vec(29800 * dir.vec[0], 29800 * dir.vec[1], 29800 * dir.vec[2]);
        KORVAL_VECTOR out;
        KORVAL_full_velocity_aberration(&p, &v, &out);
        const double theta = std::acos(p.vec[0] * dir.vec[0] + p.vec[1] * dir.vec[1] + p.vec[2] * dir.vec[2]);
        // The direction turns by asin(|v| sin(theta) / c) towards v.
        const double turned = std::acos(out.vec[0] * p.vec[0] + out.vec[1] * p.vec[1] + out.vec[2] * p.vec[2]);
        // The turns are only about 5e-5 to 1e-4 radians, where acos works close to 1 and magnifies
        // rounding; hence a bound far wider than in the tests that compare components.
        EXPECT_NEAR(turned, std::asin(29800 * std::sin(theta) / speed_of_light), 2e-8);
        const double after = std::acos(out.vec[0] * dir.vec[0] + out.vec[1] * dir.vec[1] + out.vec[2] * dir.vec[2]);
        // The angle above has no sign, so this is the check that the turn goes towards the
        // velocity and not away from it.
        EXPECT_LT(after, theta);
    }
}

TEST(RemoveDiffVelAberr, SameDirectionAsReferenceComesBack)
{
    const KORVAL_VECTOR d = unit(0.01, -0.02);
    const KORVAL_VECTOR v = vec(1000, 29000, -5000);
    KORVAL_VECTOR p;
    // The direction is its own reference here, so its displacement and the reference's cancel and
    // nothing is left to remove.
    KORVAL_remove_diff_vel_aberr(&d, &d, &v, &p);
    EXPECT_TRUE(near(p, d, 1e-16));
}

TEST(RemoveDiffVelAberr, RemovesOnlyTheDifferentialPart)
{
    // Two directions 1 degree apart: the differential aberration is about
    // alpha * 1 degree in radians, i.e. a few milliarcseconds.
    const KORVAL_VECTOR r = unit(0, 0);
    const KORVAL_VECTOR d = unit(1, 0);
    // At right angles to both directions, so each moves by the same sin(alpha) along the third
    // axis. That share cancels and leaves about 9e-11 in the second component.
    const KORVAL_VECTOR v = vec(0, 0, 30000);
    KORVAL_VECTOR p;
    KORVAL_remove_diff_vel_aberr(&d, &r, &v, &p);
    KORVAL_VECTOR d_ab;
    KORVAL_VECTOR r_ab;
    KORVAL_full_velocity_aberration(&d, &v, &d_ab);
    KORVAL_full_velocity_aberration(&r, &v, &r_ab);
    for (int i = 1; i < 3; ++i) {
        const double differential = (d_ab.vec[i] - d.vec[i]) - (r_ab.vec[i] - r.vec[i]);
        EXPECT_NEAR(p.vec[i], d.vec[i] - differential, 1e-16) << i;
        EXPECT_LT(std::fabs(differential), 1e-7);
    }
    // The first component is not corrected by its own difference but compared with the positive
    // root that restores unit length, which fits directions close to the first axis like these.
    EXPECT_NEAR(p.vec[0], std::sqrt(1 - p.vec[1] * p.vec[1] - p.vec[2] * p.vec[2]), 1e-16);
}

TEST(RemoveVelAberrMatrix, IdentityTurnsAboutTheThirdAxis)
{
    const KORVAL_MATRIX id = identity();
    const KORVAL_VECTOR v = vec(0, 30000, 0);
    KORVAL_MATRIX out;
    KORVAL_remove_vel_aberr_matrix(&id, &v, &out);
    const double c = std::cos(alpha_30kms);
    const double s = std::sin(alpha_30kms);
    // The rows are the axes. The first turns towards the velocity, the second turns with it so
    // that the matrix stays a rotation, and the third, at right angles to both, stays put.
    EXPECT_TRUE(near(out, rows(vec(c, s, 0), vec(-s, c, 0), vec(0, 0, 1)), 3e-16));
}

TEST(RemoveVelAberrMatrix, ZeroVelocityGivesTheMatrixCleaned)
{
    KORVAL_MATRIX a = attitude(20, 30, 40);
    // Below the cleaning bound of 1e-16, so a plain copy of the matrix would fail: unlike the
    // vector operation, this one cleans even when the velocity is zero.
    a.mtx[2][1] = 3e-17;
    const KORVAL_VECTOR zero = vec(0, 0, 0);
    KORVAL_MATRIX out;
    KORVAL_remove_vel_aberr_matrix(&a, &zero, &out);
    KORVAL_MATRIX expected = a;
    KORVAL_clean_matrix(&expected);
    EXPECT_TRUE(same_bits(out, expected));
}

}  // namespace
