// Readouts of a pointing and the fill-vector convention.
#include "test_util.h"

namespace {

using namespace korval_test;

double pos_angle(const KORVAL_MATRIX &a)
{
    double pa;
    KORVAL_v3_pos_angle_from_north(&a, &pa);
    return pa;
}

// same_bits separates the two zeros, so this pins the sign as well as the value: right ascension
// and declination of the identity are +0.0, while its position angle is -0.0.
TEST(Readouts, IdentityReadsZeroAndNegativeZero)
{
    const KORVAL_MATRIX id = identity();
    double r;
    double d;
    KORVAL_ra_dec_from_matrix(&id, &r, &d);
    EXPECT_TRUE(same_bits(r, 0.0));
    EXPECT_TRUE(same_bits(d, 0.0));
    EXPECT_TRUE(same_bits(pos_angle(id), -0.0));
}

TEST(Readouts, PositionAngleCases)
{
    // The angle follows elements [1][2] and [2][2]: -1 over 0 gives 90 and 1 over 0 gives 270. A
    // component of 2e-16 gives about -1.1e-14 degrees; adding 360 rounds to exactly 360.0, so the
    // upper end of the range can be returned. At 1e-300 the component counts as zero and the
    // result is that of the identity.
    struct {
        const char *name;
        KORVAL_MATRIX a;
        double pa;
    } const cases[] = {
        {"pole along -y", rows(vec(1, 0, 0), vec(0, 0, -1), vec(0, 1, 0)), 90.0},
        {"pole along +y", rows(vec(1, 0, 0), vec(0, 0, 1), vec(0, -1, 0)), 270.0},
        {"tiny negative angle", rows(vec(1, 0, 0), vec(0, 1, 2e-16), vec(0, 0, 1)), 360.0},
        {"cleaned tiny component", rows(vec(1, 0, 0), vec(0, 1, 1e-300), vec(0, 0, 1)), -0.0},
        {"infinity off the column", rows(vec(0.6, 0.8, 0), vec(-0.8, 0.6, inf_value), vec(0, 0, 1)), 270.0},
    };
    for (const auto &c : cases) {
        EXPECT_TRUE(same_bits(pos_angle(c.a), c.pa)) << c.name;
    }
}

// A zero factor doesn't hide a non-finite element, because 0 times NaN or infinity is NaN.
// Skipping the multiplications by zero would change these results.
TEST(Readouts, NonFiniteElementsReachThroughFullProducts)
{
    double r;
    double d;
    // The NaN lies outside both the first row and the third column, yet it reaches the right
    // ascension and the position angle. The declination doesn't use the first column and stays
    // 0.0.
    const KORVAL_MATRIX nan_row2 = rows(vec(0.6, 0.8, 0), vec(-0.8, 0.6, 0), vec(nan_value, 0, 1));
    KORVAL_ra_dec_from_matrix(&nan_row2, &r, &d);
    EXPECT_TRUE(std::isnan(r));
    EXPECT_TRUE(same_bits(d, 0.0));
    EXPECT_TRUE(std::isnan(pos_angle(nan_row2)));

    // Infinity times zero makes the declination NaN. The right ascension needs only the first two
    // columns, which are finite here.
    const KORVAL_MATRIX inf_row1 = rows(vec(0.6, 0.8, 0), vec(-0.8, 0.6, inf_value), vec(0, 0, 1));
    KORVAL_ra_dec_from_matrix(&inf_row1, &r, &d);
    EXPECT_TRUE(std::isnan(d));
    EXPECT_TRUE(std::isfinite(r));
}

TEST(Readouts, RaDecOfTheFirstRow)
{
    const KORVAL_MATRIX a = attitude(40, 70, 10);
    double r;
    double d;
    KORVAL_ra_dec_from_matrix(&a, &r, &d);
    const KORVAL_VECTOR row0 = vec(a.mtx[0][0], a.mtx[0][1], a.mtx[0][2]);
    double r2;
    double d2;
    KORVAL_cartesian_to_spherical(&row0, &r2, &d2);
    EXPECT_TRUE(same_bits(r, r2));
    EXPECT_TRUE(same_bits(d, d2));
}

TEST(SeparationAngle, RightAngleAndClampedCosine)
{
    const KORVAL_VECTOR x = vec(1, 0, 0);
    const KORVAL_VECTOR y = vec(0, 1, 0);
    EXPECT_TRUE(same_bits(KORVAL_separation_angle(&x, &y), std::acos(0.0)));
    EXPECT_TRUE(same_bits(KORVAL_separation_angle(&x, &x), 0.0));
    const KORVAL_VECTOR minus_x = vec(-1, 0, 0);
    EXPECT_TRUE(same_bits(KORVAL_separation_angle(&x, &minus_x), std::acos(-1.0)));
}

TEST(SeparationAngle, UnitVectorWithItself)
{
    // Among normalised vectors, find ones whose dot product with themselves
    // rounds above 1, exactly to 1 and just below 1.
    bool seen_above = false;
    bool seen_below = false;
    for (int i = 1; i < 2000 && !(seen_above && seen_below); ++i) {
        KORVAL_VECTOR v = vec(0.1 * i, 1.0 / i, std::sin(i));
        KORVAL_normalize_vector(&v);
        double dot;
        KORVAL_dot_product(&v, &v, &dot);
        const double sep = KORVAL_separation_angle(&v, &v);
        const KORVAL_VECTOR minus_v = vec(-v.vec[0], -v.vec[1], -v.vec[2]);
        const double opposite = KORVAL_separation_angle(&v, &minus_v);
        // Rounding can push the cosine past 1, where std::acos returns NaN. The clamp has to give
        // exactly 0 here and exactly acos(-1) for the opposite vector.
        if (dot > 1.0) {
            seen_above = true;
            EXPECT_TRUE(same_bits(sep, 0.0));
            EXPECT_TRUE(same_bits(opposite, std::acos(-1.0)));
        } else if (dot == std::nextafter(1.0, 0.0)) {
            seen_below = true;
            // One step below 1 is 1 - 2^-53, whose arccosine is about sqrt(2 * 1.11e-16) = 1.49e-8
            // radians, so a vector's separation from itself need not be zero.
            EXPECT_NEAR(sep, 1.49e-8, 0.01e-8);
        } else if (dot == 1.0) {
            EXPECT_TRUE(same_bits(sep, 0.0));
        }
    }
    // Without these two checks the test would pass even if the loop had never met the roundings it
    // is about.
    EXPECT_TRUE(seen_above);
    EXPECT_TRUE(seen_below);
}

TEST(FillVector, SetAndRecognise)
{
    KORVAL_VECTOR v = vec(1, 2, 3);
    KORVAL_set_fill_vector(&v);
    EXPECT_TRUE(same_bits(v, vec(999, 999, 999)));
    // Component 0 has no say: (999, 0, 0) is valid. Either of the other two marks a fill vector
    // once it exceeds 998, so 998 itself is valid and the next double above it is not. NaN fails
    // that comparison and therefore counts as valid.
    struct {
        KORVAL_VECTOR v;
        int valid;
    } const cases[] = {
        {vec(999, 999, 999), 0}, {vec(0, 999, 0), 0},         {vec(0, 0, 1000), 0},
        {vec(999, 0, 0), 1},     {vec(0, 998, 0), 1},         {vec(0, nan_value, nan_value), 1},
        {vec(0, 0, 998.0000000000001), 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(KORVAL_is_valid_vector(&c.v), c.valid) << c.v.vec[0] << " " << c.v.vec[1] << " " << c.v.vec[2];
    }
}

}  // namespace
