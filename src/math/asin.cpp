// asin.cpp - korval_asin and korval_acos.
//
// Arcsine on [0, 1/2] comes from Taylor polynomials about i/128, up to
// 1 - 2^-5 from Taylor polynomials about points spaced in proportion to the
// distance to 1 (both in asin_table.inc), and above from
// asin y = pi/2 - 2 asin sqrt((1 - y)/2); arccosine from the same, turned
// from pi/2, 0 or pi.  Every step before the final addition is kept within
// about 2^-64 of the result, so the final rounding is correct except for
// arguments whose value lies that close to a midpoint of two doubles.

#include "common.h"
#include "korval_math.h"

#include <cstddef>

using namespace korval_math;

namespace {

// asin(t + h) = a0 + a1 h + a2 h^2 + ... + a8 h^8, for t = i/128 and
// |h| <= 9/2048 to within 2^-67 of the value: a0 = a0_hi + a0_lo to
// within 2^-106, a1 = a1_hi + a1_lo with a1_hi of 26 significant bits, the
// others rounded (asin_table, 0 <= i <= 64).  The coefficients follow from
// the derivative g = (1 - t^2)^(-1/2), whose Taylor coefficients satisfy
// g_(n+1) = ((2n + 1) t g_n + n g_(n-1)) / ((1 - t^2)(n + 1)).
//
// Above 1/2, up to 1 - 2^-5, the same polynomials about t = 1 - c, where
// c = 2^e (1 + (j + 1/2)/64) is the middle of the j-th of 64 equal pieces of
// the binade [2^e, 2^(e+1)), -5 <= e <= -2, of u = 1 - y; so |h| <= 2^e/128
// < (1 - t)/128, below the ratio 9/1024 of the table above at t = 1/2, and
// the same bound holds (asin_table_high, entry 64 (e + 5) + j).
struct asin_entry {
    double a0_hi, a0_lo, a1_hi, a1_lo, a2, a3, a4, a5, a6, a7, a8;
};
#include "asin_table.inc"

// The index of an entry of asin_table_high is the exponent and the top six
// significand bits of u, less those of 2^-5.
constexpr int high_shift = 46;
constexpr double asin_high_limit = 1.0 - 0x1p-5;

// asin(t + h) + a1 y_lo as an unnormalised double-double, for an entry's
// point t, |h| within its bound and |y_lo| <= ulp(t + h).
[[gnu::always_inline]] inline dd asin_series(const asin_entry& t, double h, double y_lo)
{
    const dd hs = split(h);
    const dd head = fast_two_sum(t.a0_hi, t.a1_hi * hs.hi);
    const double h2 = h * h;
    const double h4 = h2 * h2;
    const double poly =
        h2 * (((t.a2 + h * t.a3) + h2 * (t.a4 + h * t.a5)) + h4 * ((t.a6 + h * t.a7) + h2 * t.a8));
    const double tail = t.a0_lo + ((t.a1_hi * (hs.lo + y_lo) + t.a1_lo * h) + poly);
    return {head.hi, head.lo + tail};
}

// Adding and subtracting 1.5 * 2^45 rounds y in [0, 1/2] to the nearest
// multiple of 1/128; the sum's low significand bits count those multiples.
constexpr double asin_point_shift = 0x1.8p45;

// asin(y + y_lo) as an unnormalised double-double, for 0 <= y <= 1/2 and |y_lo| <= ulp(y):
// t is the multiple of 1/128 nearest y, and h = y - t is exact.
[[gnu::always_inline]] inline dd asin_near(double y, double y_lo)
{
    const double shifted = y + asin_point_shift;
    const double t = shifted - asin_point_shift;
    return asin_series(asin_table[static_cast<unsigned>(bits_of(shifted))], y - t, y_lo);
}

// asin y for 1/2 < y <= 1 - 2^-5: u = 1 - y is exact, and so is h = y - t = c - u
// (c and u lie in one binade and c has seven significant bits).
[[gnu::always_inline]] inline dd asin_high(double y)
{
    const double u = 1.0 - y;
    const u64 top = bits_of(u) >> high_shift;
    const double c = double_of((top << high_shift) | (u64{1} << (high_shift - 1)));
    return asin_series(asin_table_high[top - (bits_of(0x1p-5) >> high_shift)], c - u, -0.0);
}

// For 1 - 2^-5 < y < 1: asin y = pi/2 - 2 asin s, s = sqrt((1 - y)/2) as a
// double-double (1 - y and the halving are exact).
[[gnu::always_inline]] inline dd asin_of_root(double y)
{
    const double z = (1.0 - y) * 0.5;
    const double s = __builtin_sqrt(z);
    const double half_reciprocal = 0.5 / z; // beside the square root: 1/(2 s) = s (0.5/z)
    const dd back = two_product(s, s);
    return asin_near(s, (((z - back.hi) - back.lo) * s) * half_reciprocal);
}

// NaN for an argument outside the domain (and NaN itself), raising invalid.
double invalid(double x) { return (x - x) / 0.0; }

// Below this magnitude asin x rounds as x does, and acos x as pi/2 - x.
constexpr double asin_is_x = 0x1p-60;

} // namespace

extern "C" {

double korval_asin(double x)
{
    const double ax = magnitude(x);
    if (within(ax, asin_is_x, 0.5)) { // y_lo = -0: y + y_lo is y exactly, and the addition folds away
        const dd a = asin_near(ax, -0.0);
        return with_sign_of(a.hi + a.lo, x);
    }
    if (within(ax, 0.5, asin_high_limit)) {
        const dd a = asin_high(ax);
        return with_sign_of(a.hi + a.lo, x);
    }
    if (!(ax <= 1.0)) {
        return invalid(x);
    }
    if (ax < asin_is_x) {
        return x;
    }
    if (ax == 1.0) {
        return with_sign_of(half_pi.hi, x);
    }
    return with_sign_of(turned(half_pi, -2.0, asin_of_root(ax)), x);
}

double korval_acos(double x)
{
    const double ax = magnitude(x);
    const auto n = static_cast<std::size_t>(bits_of(x) >> 63); // x < 0
    if (within(ax, asin_is_x, 0.5)) { // pi/2 - asin x
        return turned(half_pi, plus_minus[n ^ 1U], asin_near(ax, -0.0));
    }
    if (within(ax, 0.5, asin_high_limit)) {
        return turned(half_pi, plus_minus[n ^ 1U], asin_high(ax));
    }
    if (!(ax <= 1.0)) {
        return invalid(x);
    }
    if (ax < asin_is_x) {
        return half_pi.hi + (half_pi.lo - x);
    }
    if (ax == 1.0) {
        return fold_bases[2 * n].hi;
    }
    // 2 asin s for x > 1/2, pi - 2 asin s for x < -1/2
    return turned(fold_bases[2 * n], 2.0 * plus_minus[n], asin_of_root(ax));
}

} // extern "C"
