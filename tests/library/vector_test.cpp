// Vector algebra: the dot-product clamp, cleaning, normalisation and the
// in-place uses that the contracts allow.
#include "test_util.h"

namespace {

using namespace korval_test;

struct DotCase {
    KORVAL_VECTOR v1;
    KORVAL_VECTOR v2;
    double expected;
};

// The clamp looks at the size of the finished sum and is strict: 3e-31 of either sign becomes
// +0.0, while 1e-30 and -1e-30 stay. A NaN isn't below the bound and passes through.
TEST(DotProduct, ClampsBelowOneEMinusThirtyOnly)
{
    const DotCase cases[] = {
        {vec(1, 0, 0), vec(3e-31, 1, 0), 0.0},       // rounds to 3e-31: clamped
        {vec(1, 0, 0), vec(-3e-31, 1, 0), 0.0},      // negative side gives +0.0
        {vec(1, 0, 0), vec(2e-30, 1, 0), 2e-30},     // kept
        {vec(1, 0, 0), vec(1e-30, 0, 0), 1e-30},     // the bound itself is kept
        {vec(0, 0, 1), vec(0, 0, -1e-30), -1e-30},
        {vec(1, 2, 3), vec(4, 5, 6), 32.0},
        {vec(nan_value, 0, 0), vec(1, 1, 1), nan_value},
    };
    for (const DotCase &c : cases) {
        // No case expects -1, so a call that fails to write its output is noticed.
        double dot = -1.0;
        KORVAL_dot_product(&c.v1, &c.v2, &dot);
        EXPECT_TRUE(same_bits(dot, c.expected)) << c.v2.vec[0];
    }
}

TEST(DotProduct, SumsInIndexOrder)
{
    // (1e17 + 1) - 1e17 = 0 in double, 1 + (1e17 - 1e17) would be 1.
    const KORVAL_VECTOR a = vec(1e17, 1, -1e17);
    // Doubles near 1e17 are 16 apart, so adding 1 is lost. Reordering the sum, or using a fused or
    // wider intermediate, could change this result.
    const KORVAL_VECTOR b = vec(1, 1, 1);
    double dot;
    KORVAL_dot_product(&a, &b, &dot);
    EXPECT_TRUE(same_bits(dot, 0.0));
}

// Only components smaller than 1e-16 in size are replaced, always by +0.0. The bound itself and
// NaN stay, and -0.0 loses its sign.
TEST(CleanVector, StrictBoundsAndSignedZero)
{
    KORVAL_VECTOR a = vec(1e-16, -1e-16, 9.9e-17);
    KORVAL_VECTOR b = vec(-0.0, nan_value, -9.9e-17);
    KORVAL_clean_vector(&a);
    KORVAL_clean_vector(&b);
    EXPECT_TRUE(same_bits(a, vec(1e-16, -1e-16, 0.0)));
    EXPECT_TRUE(same_bits(b, vec(0.0, nan_value, 0.0)));
}

TEST(CrossProduct, ExactAndCleaned)
{
    KORVAL_VECTOR out;
    const KORVAL_VECTOR a = vec(1, 2, 3);
    const KORVAL_VECTOR b = vec(4, 5, 6);
    KORVAL_cross_product(&a, &b, &out);
    EXPECT_TRUE(same_bits(out, vec(-3, 6, -3)));

    const KORVAL_VECTOR x = vec(1, 0, 0);
    // The third component would be 1 * 1e-17 - 0 * 1; it falls below the cleaning bound, so nearly
    // parallel vectors give an exact zero vector.
    const KORVAL_VECTOR tilted = vec(1, 1e-17, 0);
    KORVAL_cross_product(&x, &tilted, &out);
    EXPECT_TRUE(same_bits(out, vec(0, 0, 0)));

    // (-1)*0 - 0*0 is -0.0, which the cleaning turns into +0.0.
    const KORVAL_VECTOR minus_y = vec(0, -1, 0);
    KORVAL_cross_product(&minus_y, &x, &out);
    EXPECT_TRUE(same_bits(out, vec(0, 0, 1)));
}

struct NormalizeCase {
    const char *name;
    KORVAL_VECTOR in;
    KORVAL_VECTOR expected;
};

TEST(NormalizeVector, DegenerateInputsAreLeftOrZeroed)
{
    // The square of 1e200 overflows to infinity, whose reciprocal root is 0, so the whole vector
    // becomes zero. The square of 1e-170 underflows to 0, which counts as no length and leaves the
    // input alone, as a NaN length does. Callers can't take a unit result for granted.
    const NormalizeCase cases[] = {
        {"zero", vec(0, 0, 0), vec(0, 0, 0)},
        {"overflowing square", vec(1e200, 1e200, 0), vec(0, 0, 0)},
        {"underflowing square", vec(1e-170, 0, 0), vec(1e-170, 0, 0)},
        {"NaN length", vec(nan_value, 1, 0), vec(nan_value, 1, 0)},
        {"negative zero", vec(-0.0, 0, 0), vec(-0.0, 0, 0)},
        {"already unit", vec(0, 0, -1), vec(0, 0, -1)},
    };
    for (const NormalizeCase &c : cases) {
        KORVAL_VECTOR v = c.in;
        KORVAL_normalize_vector(&v);
        EXPECT_TRUE(same_bits(v, c.expected)) << c.name;
    }
}

TEST(NormalizeVector, MultipliesByTheReciprocalRoot)
{
    // The squares add up to 25, so each component is multiplied by 1/5 rather than divided by 5.
    KORVAL_VECTOR v = vec(3, 0, 4);
    KORVAL_normalize_vector(&v);
    EXPECT_TRUE(near(v, vec(0.6, 0, 0.8), 2.3e-16));
    // 3 * (1/5) rounds differently from 3 / 5.
    EXPECT_TRUE(same_bits(v.vec[0], 3.0 * (1.0 / 5.0)));
    EXPECT_TRUE(same_bits(v.vec[2], 4.0 * (1.0 / 5.0)));
}

TEST(CompleteUnitVector, FromTheTwoSmallComponents)
{
    // Component 0 of the input is ignored and overwritten: 7 becomes 1 and -3 becomes sqrt(1 -
    // 0.25 - 0.25). The root is never negative, so the function suits only vectors whose first
    // component is known to be positive.
    struct {
        KORVAL_VECTOR in;
        double first;
    } const cases[] = {
        {vec(7, 0, 0), 1.0},
        {vec(-3, 0.5, 0.5), std::sqrt(0.5)},
        {vec(0, 0.6, 0.8), nan_value},  // (1 - 0.36) - 0.64 rounds below zero
        {vec(0, 1, 1), nan_value},
    };
    for (const auto &c : cases) {
        KORVAL_VECTOR v = c.in;
        KORVAL_complete_unit_vector(&v);
        // The NaN cases are compared by class only, since the sign of a NaN from a negative root
        // isn't fixed.
        EXPECT_EQ(std::isnan(v.vec[0]), std::isnan(c.first));
        if (!std::isnan(c.first)) {
            EXPECT_TRUE(same_bits(v.vec[0], c.first));
        }
        EXPECT_TRUE(same_bits(v.vec[1], c.in.vec[1]));
        EXPECT_TRUE(same_bits(v.vec[2], c.in.vec[2]));
    }
}

// Input and output may be the same object because component i of the result needs only component i
// of the inputs. That would not hold for a cross product.
TEST(ElementwiseOperations, WorkInPlace)
{
    KORVAL_VECTOR a = vec(1, 2, 3);
    const KORVAL_VECTOR b = vec(0.5, -4, 1e-20);
    KORVAL_add_vectors(&a, &b, &a);
    EXPECT_TRUE(same_bits(a, vec(1.5, -2, 3)));
    KORVAL_subtract_vectors(&a, &a, &a);
    EXPECT_TRUE(same_bits(a, vec(0, 0, 0)));

    KORVAL_VECTOR c = vec(2, 3, 1e-300);
    const double two = 2.0;
    KORVAL_scalar_product(&two, &c, &c);
    EXPECT_TRUE(same_bits(c, vec(4, 6, 2e-300)));  // not cleaned
}

TEST(ScalarProduct, ReadsTheFactorAfreshForEachComponent)
{
    // The factor is component 0 of the output itself: after the first
    // store, the later components see the new value.
    KORVAL_VECTOR v = vec(3, 2, 5);
    // The steps are 3 * 3 = 9, then 2 * 9 = 18 and 5 * 9 = 45. Reading the factor once into a
    // local would give (9, 6, 15) and fail.
    KORVAL_scalar_product(&v.vec[0], &v, &v);
    EXPECT_TRUE(same_bits(v, vec(9, 18, 45)));
}

TEST(FillCopyAndWiden, CopyEveryComponent)
{
    KORVAL_VECTOR v;
    KORVAL_initialize_vector(-0.0, &v);
    EXPECT_TRUE(same_bits(v, vec(-0.0, -0.0, -0.0)));

    KORVAL_VECTOR w = vec(1, 1, 1);
    const KORVAL_VECTOR src = vec(nan_value, -1e-300, 7);
    KORVAL_copy_vector(&src, &w);
    EXPECT_TRUE(same_bits(w, src));

    // Widening is exact, so 0.1f keeps its float rounding and differs from the double 0.1. The
    // value 1e-40f is subnormal as a float but must not be flushed to zero.
    const float f[3] = {0.1f, -2.5f, 1e-40f};
    KORVAL_float_to_vector(f, &w);
    EXPECT_TRUE(same_bits(w, vec(static_cast<double>(0.1f), -2.5, static_cast<double>(1e-40f))));
}

TEST(DirectionalVector, PerpendicularPartNormalised)
{
    const KORVAL_VECTOR x = vec(1, 0, 0);
    // Taking away the part along x, 0.6, leaves (0, 0.8, 0), which normalises to (0, 1, 0).
    const KORVAL_VECTOR offset = vec(0.6, 0.8, 0);
    KORVAL_VECTOR out;
    KORVAL_directional_vector(&x, &offset, &out);
    EXPECT_TRUE(same_bits(out, vec(0, 1, 0)));

    // A direction along the primary has no perpendicular part.
    const KORVAL_VECTOR along = vec(2, 0, 0);
    KORVAL_directional_vector(&x, &along, &out);
    EXPECT_TRUE(std::isnan(out.vec[0]) && std::isnan(out.vec[1]) && std::isnan(out.vec[2]));
}

TEST(DirectionalVector, PerpendicularToThePrimary)
{
    const KORVAL_VECTOR primary = unit(30, 20);
    const KORVAL_VECTOR offset = unit(35, 22);
    KORVAL_VECTOR direction;
    KORVAL_directional_vector(&primary, &offset, &direction);
    double dot;
    KORVAL_dot_product(&direction, &primary, &dot);
    // The two directions are about 5 degrees apart, so the perpendicular part is only about 0.09
    // long and normalising it magnifies the rounding errors some elevenfold. Closer directions
    // would need a wider tolerance.
    EXPECT_NEAR(dot, 0.0, 1e-15);
}

}  // namespace
