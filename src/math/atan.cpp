// atan.cpp - korval_atan2.
//
// The arctangent of a ratio a/b <= 1 of the smaller to the larger of |x|
// and |y| comes from a table of atan(i/64) (atan_table.inc) and
// atan((a - c b)/(b + c a)), c = i/64, by a short polynomial; the angle of
// (x, y) then follows by turning that from 0, pi/2 or pi.  Every step before
// the final addition is kept within about 2^-64 of the result, so the final
// rounding is correct except for arguments whose value lies that close to a
// midpoint of two doubles.

#include "common.h"
#include "korval_math.h"

using namespace korval_math;

namespace {

// atan(i/64) = hi + lo to within 2^-106 relative, 0 <= i <= 64 (atan_table).
#include "atan_table.inc"

// Odd Taylor coefficients, rounded: atan u - u = u^3 (t3 + u^2 (t5 + u^2 (t7 + u^2 t9))).
constexpr double t3 = -0x1.5555555555555p-2;
constexpr double t5 = 0x1.999999999999ap-3;
constexpr double t7 = -0x1.2492492492492p-3;
constexpr double t9 = 0x1.c71c71c71c71cp-4;

// Below this ratio atan q rounds as q does to well within 2^-100.
constexpr double atan_is_ratio = 0x1p-60;

// atan(a/b) as an unnormalised double-double, for 0 <= a <= b with 2^-600 <= b <= 2^600
// and q, the rounded ratio a/b, at least atan_is_ratio: atan c + atan u,
// u = (a - c b)/(b + c a), with c = i/64 nearest q (so |u| <= 1/128 and
// more; c has 7 bits, so c times a 26-bit half of a or b is exact).
[[gnu::always_inline]] inline dd atan_of_ratio(double q, double a, double b)
{
    const nearest_integer n = nearest(q * 64.0);
    const unsigned i = n.index;
    const double c = n.value * 0x1p-6;
    const dd as = split(a);
    const dd bs = split(b);
    const dd num_head = two_sum(a, -(c * bs.hi));
    const dd num = two_sum(num_head.hi, num_head.lo - c * bs.lo);
    const dd den_head = fast_two_sum(b, c * as.hi);
    const dd den = fast_two_sum(den_head.hi, den_head.lo + c * as.lo);
    const double reciprocal = 1.0 / den.hi;
    const double u = num.hi * reciprocal;
    const dd back = two_product(u, den.hi);
    const double u_lo = ((((num.hi - back.hi) - back.lo) + num.lo) - u * den.lo) * reciprocal;
    const double u2 = u * u;
    const double poly = u * u2 * (t3 + u2 * (t5 + u2 * (t7 + u2 * t9)));
    const dd head = fast_two_sum(atan_table[i].hi, u);
    return {head.hi, head.lo + ((atan_table[i].lo + u_lo) + poly)};
}

// Whether 2^-600 <= b <= 2^600, where atan_of_ratio needs no scaling.
bool unscaled(double b) { return within(b, 0x1p-600, 0x1p600); }

// The angle of (x, y) for y >= 0 from theta = atan(a/b), a and b the smaller
// and larger of |x| and y: 0 + theta, pi/2 - theta (y larger, x >= 0),
// pi/2 + theta (y larger, x < 0) or pi - theta.
double folded(const dd& theta, bool y_larger, bool x_negative)
{
    const auto y = static_cast<unsigned>(y_larger);
    const auto n = static_cast<unsigned>(x_negative);
    return turned(fold_bases[y + 2 * (n & ~y)], plus_minus[y ^ n], theta);
}

// atan2 for NaN, infinite, zero, tiny-ratio and far-scaled arguments.
[[gnu::noinline]] double atan2_outside(double y, double x)
{
    if (x != x || y != y) {
        return x + y;
    }
    const double ay = magnitude(y);
    const double ax = magnitude(x);
    const bool y_larger = ay > ax;
    double a = y_larger ? ax : ay;
    double b = y_larger ? ay : ax;
    if (!(b <= largest)) { // atan(inf/inf) = pi/4, atan(finite/inf) = 0
        a = (a <= largest) ? 0.0 : 1.0;
        b = 1.0;
    }
    const double q = (a == 0.0) ? 0.0 : a / b;
    dd theta = {q, 0.0};
    if (q >= atan_is_ratio) { // the exponents are far from zero: scale
        const double scale = (b > 1.0) ? 0x1p-600 : 0x1p600;
        theta = atan_of_ratio(q, a * scale, b * scale);
    }
    const bool x_negative = (bits_of(x) & sign_bit) != 0;
    return with_sign_of(folded(theta, y_larger, x_negative), y);
}

} // namespace

extern "C" {

double korval_atan2(double y, double x)
{
    const double ay = magnitude(y);
    const double ax = magnitude(x);
    const bool y_larger = ay > ax;
    const double a = y_larger ? ax : ay;
    const double b = y_larger ? ay : ax;
    if (unscaled(b)) {
        const double q = a / b;
        if (q >= atan_is_ratio) {
            const bool x_negative = (bits_of(x) & sign_bit) != 0;
            return with_sign_of(folded(atan_of_ratio(q, a, b), y_larger, x_negative), y);
        }
    }
    return atan2_outside(y, x);
}

} // extern "C"
