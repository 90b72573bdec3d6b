// Edge values of korval's own elementary functions as C's Annex F gives
// them, bit for bit (a NaN matches any NaN), and sincos against sin and cos.

#include "korval_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double pi = 0x1.921fb54442d18p+1;
constexpr double half_pi = 0x1.921fb54442d18p+0;
constexpr double quarter_pi = 0x1.921fb54442d18p-1;
constexpr double three_quarter_pi = 0x1.2d97c7f3321d2p+1;
constexpr double tiny = 4.9406564584124654e-324;

bool same(double a, double b)
{
    if (std::isnan(a) || std::isnan(b)) {
        return std::isnan(a) && std::isnan(b);
    }
    return std::memcmp(&a, &b, sizeof a) == 0;
}

struct unary_case {
    double x;
    double sin, cos, asin, acos;
};

const unary_case unary_cases[] = {
    {0.0, 0.0, 1.0, 0.0, half_pi},
    {-0.0, -0.0, 1.0, -0.0, half_pi},
    {tiny, tiny, 1.0, tiny, half_pi},
    {-tiny, -tiny, 1.0, -tiny, half_pi},
    {inf, nan, nan, nan, nan},
    {-inf, nan, nan, nan, nan},
    {nan, nan, nan, nan, nan},
    {1.0, 0x1.aed548f090ceep-1, 0x1.14a280fb5068cp-1, half_pi, 0.0},
    {-1.0, -0x1.aed548f090ceep-1, 0x1.14a280fb5068cp-1, -half_pi, pi},
    {0x1.0000000000001p+0, 0x1.aed548f090cefp-1, 0x1.14a280fb5068ap-1, nan, nan},
    {-2.0, -0x1.d18f6ead1b446p-1, -0x1.aa22657537205p-2, nan, nan},
    // The double nearest a multiple of pi/2 of all, and the largest double
    // (correctly rounded values from MPFR).
    {0x1.6ac5b262ca1ffp+849, 0x1p+0, -0x1.14ae72e6ba22fp-61, nan, nan},
    {0x1.fffffffffffffp+1023, 0x1.452fc98b34e97p-8, -0x1.fffe62ecfab75p-1, nan, nan},
};

TEST(KorvalMath, UnaryEdgeValues)
{
    for (const unary_case& c : unary_cases) {
        EXPECT_TRUE(same(korval_sin(c.x), c.sin)) << std::hexfloat << c.x << " sin " << korval_sin(c.x);
        EXPECT_TRUE(same(korval_cos(c.x), c.cos)) << std::hexfloat << c.x << " cos " << korval_cos(c.x);
        EXPECT_TRUE(same(korval_asin(c.x), c.asin)) << std::hexfloat << c.x << " asin " << korval_asin(c.x);
        EXPECT_TRUE(same(korval_acos(c.x), c.acos)) << std::hexfloat << c.x << " acos " << korval_acos(c.x);
    }
}

struct binary_case {
    double y, x, atan2;
};

const binary_case atan2_cases[] = {
    {0.0, 0.0, 0.0},          {-0.0, 0.0, -0.0},          {0.0, -0.0, pi},
    {-0.0, -0.0, -pi},        {0.0, -1.0, pi},            {-0.0, -1.0, -pi},
    {0.0, 1.0, 0.0},          {-0.0, 1.0, -0.0},          {1.0, 0.0, half_pi},
    {1.0, -0.0, half_pi},     {-1.0, 0.0, -half_pi},      {-1.0, -0.0, -half_pi},
    {1.0, -inf, pi},          {-1.0, -inf, -pi},          {1.0, inf, 0.0},
    {-1.0, inf, -0.0},        {inf, 1.0, half_pi},        {-inf, -1.0, -half_pi},
    {inf, -inf, three_quarter_pi}, {-inf, -inf, -three_quarter_pi},
    {inf, inf, quarter_pi},   {-inf, inf, -quarter_pi},   {nan, 1.0, nan},
    {1.0, nan, nan},          {1.0, 1.0, quarter_pi},     {-1.0, -1.0, -three_quarter_pi},
    // Ratios beyond the exponent range, and subnormal sides.
    {tiny, 0x1.fffffffffffffp+1023, 0.0}, {0x1.fffffffffffffp+1023, tiny, half_pi},
    {tiny, -1.0, pi},         {tiny, tiny, quarter_pi},   {-tiny, -tiny, -three_quarter_pi},
};

TEST(KorvalMath, Atan2EdgeValues)
{
    for (const binary_case& c : atan2_cases) {
        EXPECT_TRUE(same(korval_atan2(c.y, c.x), c.atan2))
            << std::hexfloat << c.y << ", " << c.x << ": " << korval_atan2(c.y, c.x);
    }
}

// sincos is sin and cos with one reduction: the same bits in every range.
TEST(KorvalMath, SincosIsSinAndCos)
{
    std::mt19937_64 rng(7); // NOLINT(cert-msc32-c,cert-msc51-cpp): the same arguments on every run
    for (int n = 0; n < 20000; ++n) {
        double x = 0;
        const std::uint64_t b = rng();
        std::memcpy(&x, &b, sizeof x);
        if (n % 2 == 0) {
            x = std::ldexp(static_cast<double>(b >> 11) * 0x1p-53, static_cast<int>(b % 48) - 20);
        }
        double s = 0;
        double c = 0;
        korval_sincos(x, &s, &c);
        ASSERT_TRUE(same(s, korval_sin(x)) && same(c, korval_cos(x))) << std::hexfloat << x;
    }
}

} // namespace
