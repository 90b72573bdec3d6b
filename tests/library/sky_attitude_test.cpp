// Sky angles, projections, Euler angles and quaternions.
#include "test_util.h"

namespace {

using namespace korval_test;

// The cosine of 90 degrees in double is about 6.1e-17, not 0, and it must come through uncleaned.
TEST(SphericalToCartesian, PoleKeepsTheCosineOfNinetyDegrees)
{
    const double r = 0.0;
    const double d = 90.0;
    KORVAL_VECTOR v;
    KORVAL_spherical_to_cartesian(&r, &d, &v);
    EXPECT_TRUE(same_bits(v, vec(6.123233995736766e-17, 0.0, 1.0)));
}

TEST(CartesianToSpherical, QuadrantsAndTheWrapAtZero)
{
    // Only angles below zero get 360 added, so results run from 0 to 360 with both ends possible.
    // Code that uses the right ascension as an index or compares it with 0 has to allow for 360.0.
    // At the pole, where the direction has no right ascension, 0.0 is returned.
    struct {
        KORVAL_VECTOR v;
        double r;
        double d;
    } const cases[] = {
        {vec(1, 0, 0), 0.0, 0.0},
        {vec(0, -1, 0), 270.0, 0.0},
        {vec(-1, 0, 0), 180.0, 0.0},
        {vec(0, 0, -1), 0.0, -90.0},
        {vec(1, -1e-300, 0), 360.0, 0.0},  // tiny negative angle rounds up to 360
        {vec(1, -0.0, 0), -0.0, 0.0},      // -0.0 is not below zero
    };
    for (const auto &c : cases) {
        double r;
        double d;
        KORVAL_cartesian_to_spherical(&c.v, &r, &d);
        EXPECT_TRUE(same_bits(r, c.r)) << c.v.vec[0] << " " << c.v.vec[1];
        EXPECT_TRUE(same_bits(d, c.d));
    }
}

TEST(CartesianToSpherical, RoundTripsAndRejectsBeyondTheUnitSphere)
{
    // The values 0.5 and 359.5 sit on either side of the wrap, and 181 lies where the raw
    // arctangent is negative and needs the added 360.
    for (const double ra : {0.5, 45.0, 181.0, 359.5}) {
        for (const double dec : {-89.0, -10.0, 0.0, 33.3, 89.9}) {
            const KORVAL_VECTOR v = unit(ra, dec);
            double r;
            double d;
            KORVAL_cartesian_to_spherical(&v, &r, &d);
            EXPECT_NEAR(r, ra, 1e-12);
            EXPECT_NEAR(d, dec, 1e-12);
        }
    }
    // The input isn't normalised first: 1.5 lies outside the arcsine's domain, so the declination
    // comes back as NaN.
    const KORVAL_VECTOR too_long = vec(0, 0, 1.5);
    double r;
    double d;
    KORVAL_cartesian_to_spherical(&too_long, &r, &d);
    EXPECT_TRUE(std::isnan(d));
}

TEST(Projection, OffsetsInArcsecondsBecomeRadians)
{
    const double zero = 0.0;
    // 3600 arcseconds are one degree, pi/180 = 0.01745329 radians. The component holds that angle
    // itself, not its sine, 0.01745241, and the first component is then chosen to make the length
    // 1.
    const double degree = 3600.0;
    KORVAL_VECTOR v;
    KORVAL_project_to_unit_vector(&zero, &zero, &v);
    EXPECT_TRUE(same_bits(v, vec(1, 0, 0)));
    KORVAL_project_to_unit_vector(&degree, &zero, &v);
    EXPECT_TRUE(same_bits(v.vec[1], 0.017453292519943295));
    EXPECT_TRUE(same_bits(v.vec[2], 0.0));
    EXPECT_NEAR(v.vec[0], std::sqrt(1.0 - 0.017453292519943295 * 0.017453292519943295), 1e-16);

    const double too_far = 1e6;  // about 4.8 radians in quadrature
    KORVAL_project_to_unit_vector(&too_far, &too_far, &v);
    // Each offset is about 4.85 radians, so the square root is taken of roughly 1 - 2 * 23.5 = -46
    // and gives NaN. No error is signalled, so callers have to look for the NaN.
    EXPECT_TRUE(std::isnan(v.vec[0]));
}

TEST(Projection, RoundTripToTheLastBit)
{
    for (const double y : {-500.25, -1.0, 0.001, 12.5, 1234.5678}) {
        const double z = -y / 3.0;
        KORVAL_VECTOR v;
        double y2;
        double z2;
        KORVAL_project_to_unit_vector(&y, &z, &v);
        KORVAL_unit_vector_to_project(&v, &y2, &z2);
        // The relative tolerance is just above 2^-52 = 2.22e-16, which leaves room for about one
        // step in the last place through both conversions.
        EXPECT_NEAR(y2, y, std::fabs(y) * 2.3e-16);
        EXPECT_NEAR(z2, z, std::fabs(z) * 2.3e-16);
    }
}

TEST(AnglesToMatrix, ExactSmallCasesAreNotCleaned)
{
    // The -0.0 entries come from the negated sines. Cleaning the matrix would turn them into +0.0,
    // and would turn the 6.1e-17 of the next case into 0.
    EXPECT_TRUE(same_bits(attitude(0, 0, 0), rows(vec(1, -0.0, 0), vec(0, 1, -0.0), vec(0, 0, 1))));
    const double c90 = 6.123233995736766e-17;
    EXPECT_TRUE(same_bits(attitude(90, 0, 0), rows(vec(c90, -1, 0), vec(1, c90, -0.0), vec(0, 0, 1))));
}

// Rz and Rx with the rows of the attitude convention.
KORVAL_MATRIX rz(double deg)
{
    const double t = deg * KORVAL_DEG_TO_RAD;
    return rows(vec(std::cos(t), -std::sin(t), 0), vec(std::sin(t), std::cos(t), 0), vec(0, 0, 1));
}

KORVAL_MATRIX rx(double deg)
{
    const double t = deg * KORVAL_DEG_TO_RAD;
    return rows(vec(1, 0, 0), vec(0, std::cos(t), -std::sin(t)), vec(0, std::sin(t), std::cos(t)));
}

// The expected matrix is Rz(r1) * Rx(r2) * Rz(r3), multiplied from left to right. The int flags
// passed by pointer say whether each operand is transposed; zero takes it as it stands.
TEST(AnglesToMatrix, IsTheThreeOneThreeProduct)
{
    const int no = 0;
    const double angles[][3] = {{10, 20, 30}, {-170, 95, 250}, {359.9, 0.1, -45}};
    for (const auto &r : angles) {
        const KORVAL_MATRIX a = rz(r[0]);
        const KORVAL_MATRIX b = rx(r[1]);
        const KORVAL_MATRIX c = rz(r[2]);
        KORVAL_MATRIX ab;
        KORVAL_MATRIX abc;
        KORVAL_matrix_multiply(&a, &no, &b, &no, &ab);
        KORVAL_matrix_multiply(&ab, &no, &c, &no, &abc);
        EXPECT_TRUE(near(attitude(r[0], r[1], r[2]), abc, 1e-15));
    }
}

KORVAL_MATRIX from_quat(double q1, double q2, double q3, double q4)
{
    const KORVAL_QUAT q = {{q1, q2, q3, q4}};
    // The -7 fill makes an element that the conversion leaves unwritten show up in the comparison.
    KORVAL_MATRIX a = filled(-7.0);
    KORVAL_quaternion_to_matrix(&q, &a);
    return a;
}

// The vector part alone fixes the rotation, so even a NaN in q4 changes nothing. The vector (1, 0,
// 0) is a half turn about x, which negates y and z.
TEST(QuaternionToMatrix, ExactCasesIgnoreTheScalarPart)
{
    for (const double q4 : {0.0, 1.0, -3.0, nan_value}) {
        EXPECT_TRUE(same_bits(from_quat(0, 0, 0, q4), identity()));
        EXPECT_TRUE(same_bits(from_quat(1, 0, 0, q4), rows(vec(1, 0, 0), vec(0, -1, 0), vec(0, 0, -1))));
    }
}

TEST(QuaternionToMatrix, FillMarkOnlyAboveOne)
{
    // A first component above 1 writes 999 to element [0][0] and leaves the other eight as they
    // were, so only that element may be read as the mark.
    KORVAL_MATRIX expected = filled(-7.0);
    expected.mtx[0][0] = 999.0;
    EXPECT_TRUE(same_bits(from_quat(std::nextafter(1.0, 2.0), 0, 0, 0), expected));
    EXPECT_TRUE(same_bits(from_quat(2.0, 0.1, 0.1, 0), expected));
    EXPECT_NE(from_quat(1.0, 0, 0, 0).mtx[0][0], 999.0);

    // Neither component exceeds 1, but the squares add up to 1.28, which gives NaN in every
    // element and no 999. A NaN first component also fails the test for above 1, so looking for
    // the mark alone doesn't catch these inputs.
    const KORVAL_MATRIX too_long = from_quat(0.8, 0.8, 0, 0);
    const KORVAL_MATRIX nan_first = from_quat(nan_value, 0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            EXPECT_TRUE(std::isnan(too_long.mtx[i][j]));
            EXPECT_TRUE(std::isnan(nan_first.mtx[i][j]));
        }
    }
}

TEST(QuaternionToMatrix, OrthonormalAndFixesItsAxis)
{
    const double quats[][3] = {{0.1, -0.2, 0.3}, {0.5, 0.5, 0.5}, {-0.7, 0.1, 0.7}, {0.0, 0.0, 0.999}};
    const int yes = 1;
    const int no = 0;
    for (const auto &q : quats) {
        const KORVAL_MATRIX a = from_quat(q[0], q[1], q[2], 0);
        KORVAL_MATRIX aat;
        // The second flag transposes the right operand, so this is A times its transpose, which is
        // the identity for orthonormal rows.
        KORVAL_matrix_multiply(&a, &no, &a, &yes, &aat);
        EXPECT_TRUE(near(aat, identity(), 2e-15));
        const KORVAL_VECTOR axis = vec(q[0], q[1], q[2]);
        KORVAL_VECTOR turned;
        KORVAL_rotate_vector_by_matrix(&a, &axis, &turned);
        EXPECT_TRUE(near(turned, axis, 2e-15));
    }
    // A quarter turn about z (q = (0, 0, sin 45, cos 45)) is a frame rotation:
    // the first row is the new x axis, (0, 1, 0) written in the old frame.
    const KORVAL_MATRIX quarter = from_quat(0, 0, sqrt_half, 0);
    // The transposed matrix would pass both checks in the loop as well; only this case pins the
    // direction of the rotation.
    EXPECT_TRUE(near(quarter, rows(vec(0, 1, 0), vec(-1, 0, 0), vec(0, 0, 1)), 3e-16));
}

TEST(CopyQuaternion, CopiesAllFourComponents)
{
    const KORVAL_QUAT in = {{0.1, -0.0, nan_value, 0.9}};
    // None of the inputs is 5, so a component that isn't copied keeps a value that fails the
    // check.
    KORVAL_QUAT out = {{5, 5, 5, 5}};
    KORVAL_copy_quaternion(&in, &out);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(same_bits(out.quat[i], in.quat[i])) << i;
    }
}

}  // namespace
