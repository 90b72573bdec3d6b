// Frames and rotations built from directions.
#include "test_util.h"

namespace {

using namespace korval_test;

TEST(TriadToMatrix, RowsAreTheVectorsCleaned)
{
    // The rows are cleaned but not normalised: 5e-17 and -0.0 become 0, while -1e-16 lies exactly
    // on the bound and stays.
    const KORVAL_VECTOR x = vec(1, 5e-17, 2);
    const KORVAL_VECTOR y = vec(-0.0, 3, 4);
    const KORVAL_VECTOR z = vec(5, 6, -1e-16);
    KORVAL_MATRIX m;
    KORVAL_triad_to_matrix(&x, &y, &z, &m);
    EXPECT_TRUE(same_bits(m, rows(vec(1, 0, 2), vec(0, 3, 4), vec(5, 6, -1e-16))));
}

TEST(TransformationMatrix, ThirdAxisAndFirstAxisHalfPlane)
{
    // Neither input needs unit length. The third row is z normalised, the first is the part of zx
    // at right angles to it, and the second is third cross first, here (-sqrt_half, sqrt_half, 0).
    const KORVAL_VECTOR z = vec(0, 0, 2);
    const KORVAL_VECTOR zx = vec(1, 1, 0);
    KORVAL_MATRIX m;
    KORVAL_transformation_matrix(&z, &zx, &m);
    EXPECT_TRUE(same_bits(m, rows(vec(sqrt_half, sqrt_half, 0), vec(-sqrt_half, sqrt_half, 0), vec(0, 0, 1))));

    // A zx along z fixes no half-plane. The first two rows are then zero, so the result is not a
    // rotation and callers must not use it as one.
    const KORVAL_VECTOR parallel = vec(0, 0, 5);
    KORVAL_transformation_matrix(&z, &parallel, &m);
    EXPECT_TRUE(same_bits(m, rows(vec(0, 0, 0), vec(0, 0, 0), vec(0, 0, 1))));
}

TEST(MatrixFromOffset, SecondAxisHasNoThirdComponent)
{
    KORVAL_MATRIX m;
    const KORVAL_VECTOR x = vec(1, 0, 0);
    KORVAL_get_matrix_from_offset(&x, &m);
    EXPECT_TRUE(same_bits(m, identity()));
    // The first row is the direction itself, and the second lies in the plane of the first two
    // axes: for (0, 1, 0) it is (-1, 0, 0), which makes the third row (0, 0, 1).
    const KORVAL_VECTOR y = vec(0, 1, 0);
    KORVAL_get_matrix_from_offset(&y, &m);
    EXPECT_TRUE(same_bits(m, rows(vec(0, 1, 0), vec(-1, 0, 0), vec(0, 0, 1))));
    // At the pole there is no such second axis, so that row and the third, which depends on it,
    // are zero.
    const KORVAL_VECTOR pole = vec(0, 0, 1);
    KORVAL_get_matrix_from_offset(&pole, &m);
    EXPECT_TRUE(same_bits(m, rows(vec(0, 0, 1), vec(0, 0, 0), vec(0, 0, 0))));
}

TEST(MatrixToCenter, BisectorAndNormal)
{
    KORVAL_MATRIX m;
    const KORVAL_VECTOR x = vec(1, 0, 0);
    const KORVAL_VECTOR y = vec(0, 1, 0);
    KORVAL_get_matrix_to_center(&x, &y, &m);
    // The first row is the normalised sum of the two directions, the third their normal, and the
    // second completes the right-handed set.
    EXPECT_TRUE(same_bits(m, rows(vec(sqrt_half, sqrt_half, 0), vec(-sqrt_half, sqrt_half, 0), vec(0, 0, 1))));

    const KORVAL_VECTOR minus_x = vec(-1, 0, 0);
    KORVAL_get_matrix_to_center(&x, &minus_x, &m);
    EXPECT_TRUE(same_bits(m, filled(0.0)));  // zero bisector and zero normal
}

TEST(MatrixFrom2Points, QuarterTurnIsExact)
{
    const KORVAL_VECTOR p = vec(1, 0, 0);
    const KORVAL_VECTOR r = vec(0, 1, 0);
    KORVAL_MATRIX m;
    KORVAL_get_matrix_from_2_points(&p, &r, &m);
    // Multiplying by p picks the first column, (0, 1, 0), which is r.
    EXPECT_TRUE(same_bits(m, rows(vec(0, -1, 0), vec(1, 0, 0), vec(0, 0, 1))));
    KORVAL_VECTOR mp;
    KORVAL_rotate_vector_by_matrix(&m, &p, &mp);
    EXPECT_TRUE(same_bits(mp, r));
}

TEST(MatrixFrom2Points, ParallelAndOppositeGiveTheIdentity)
{
    const KORVAL_VECTOR p = unit(12, 34);
    const KORVAL_VECTOR minus_p = vec(-p.vec[0], -p.vec[1], -p.vec[2]);
    for (const KORVAL_VECTOR &r : {p, minus_p}) {
        // The NaN fill shows that all nine elements are written. For the opposite direction the
        // identity does not carry p onto r, so a caller has to handle that case itself.
        KORVAL_MATRIX m = filled(nan_value);
        KORVAL_get_matrix_from_2_points(&p, &r, &m);
        EXPECT_TRUE(same_bits(m, identity()));
    }
}

TEST(MatrixFrom2Points, CarriesPOntoRAboutTheirNormal)
{
    // In degrees: a small separation, one of about 164 degrees, one of only 0.001 degree, and two
    // points 2 degrees apart across the pole.
    const double pairs[][4] = {{10, 20, 11, 21}, {200, -60, 30, 45}, {0, 0, 0, 1e-3}, {90, 89, 270, 89}};
    for (const auto &c : pairs) {
        const KORVAL_VECTOR p = unit(c[0], c[1]);
        const KORVAL_VECTOR r = unit(c[2], c[3]);
        KORVAL_MATRIX m;
        KORVAL_get_matrix_from_2_points(&p, &r, &m);
        KORVAL_VECTOR mp;
        KORVAL_rotate_vector_by_matrix(&m, &p, &mp);
        EXPECT_TRUE(near(mp, r, 1e-15));
        KORVAL_VECTOR n;
        KORVAL_VECTOR mn;
        KORVAL_cross_product(&p, &r, &n);
        KORVAL_rotate_vector_by_matrix(&m, &n, &mn);
        // Many rotations carry p onto r. Leaving their normal in place singles out the one that
        // turns within the plane of the two.
        EXPECT_TRUE(near(mn, n, 1e-15));
    }
}

TEST(RotateAboutAxis, TinyAxisCopiesWithoutCleaning)
{
    const KORVAL_VECTOR p = vec(1, 1e-17, -0.0);
    // The length of the axis is the sine of the angle. A real rotation would put 1e-11 into the
    // second component, so identical bits prove that the copy branch was taken.
    const KORVAL_VECTOR a = vec(0, 0, 1e-11);  // squared length 1e-22
    KORVAL_VECTOR r;
    KORVAL_rotate_vector_about_axis(&p, &a, &r);
    EXPECT_TRUE(same_bits(r, p));
}

TEST(RotateAboutAxis, QuarterTurnAndOverlongAxis)
{
    const KORVAL_VECTOR x = vec(1, 0, 0);
    const KORVAL_VECTOR z = vec(0, 0, 1);
    // A sine of 2 would make 1 - sin^2 equal to -3. With the cosine at zero only the cross product
    // is left, so the result has length 2 and is no longer a unit vector.
    const KORVAL_VECTOR z2 = vec(0, 0, 2);
    KORVAL_VECTOR r;
    KORVAL_rotate_vector_about_axis(&x, &z, &r);
    EXPECT_TRUE(same_bits(r, vec(0, 1, 0)));
    KORVAL_rotate_vector_about_axis(&x, &z2, &r);
    EXPECT_TRUE(same_bits(r, vec(0, 2, 0)));  // cosine taken as zero
}

TEST(RotateAboutAxis, MatchesRodrigues)
{
    // The angles stay below 90 degrees because the sine alone cannot tell 37 from 143. The
    // smallest gives an axis of squared length 3e-12, which must still rotate.
    const double cases[][5] = {// p (ra, dec), axis (ra, dec), angle in degrees
                               {10, 20, 100, -30, 37},
                               {300, -80, 5, 5, 89},
                               {0, 0, 0, 90, 1e-4}};
    for (const auto &c : cases) {
        const KORVAL_VECTOR p = unit(c[0], c[1]);
        const KORVAL_VECTOR k = unit(c[2], c[3]);
        const double t = c[4] * KORVAL_DEG_TO_RAD;
        const double s = std::sin(t);
        const KORVAL_VECTOR a = vec(k.vec[0] * s, k.vec[1] * s, k.vec[2] * s);
        KORVAL_VECTOR r;
        KORVAL_rotate_vector_about_axis(&p, &a, &r);
        // The cosine comes from sqrt(1 - sin^2): near 90 degrees it carries
        // an absolute error of about eps / (2 cos t).
        EXPECT_TRUE(near(r, rodrigues(p, k, t), 1e-14));
    }
}

}  // namespace
