// reduce.h - argument reduction for sine and cosine: x = k pi/2 + r,
// |r| <= pi/4 (a hair more when k is rounded the other way near a
// midpoint), quadrant = k mod 4, r as a double-double.  By Cody and Waite
// with pi/2 in four pieces below 2^20, inline here because every sine and
// cosine takes it; by Payne and Hanek with the bits of 2/pi above, and
// near a multiple of pi/2, in reduce.cpp.
#ifndef KORVAL_MATH_REDUCE_H
#define KORVAL_MATH_REDUCE_H

#include "common.h"

namespace korval_math __attribute__((visibility("hidden"))) {

struct reduced {
    dd r;
    unsigned quadrant;
};

// pi/2 = pio2_1 + pio2_2 + pio2_3 + pio2_4 to within 2^-159; the first three
// have 33 significant bits, so k pio2_j is exact for |k| < 2^20.
constexpr double pio2_1 = 0x1.921fb544p+0;
constexpr double pio2_2 = 0x1.0b4611a6p-34;
constexpr double pio2_3 = 0x1.3198a2ep-69;
constexpr double pio2_4 = 0x1.b839a252049c1p-104;
constexpr double inv_half_pi = 0x1.45f306dc9c883p-1;

// Below this magnitude |k| < 2^20 and the reduction of Cody and Waite holds.
constexpr double medium_limit = 0x1p20;

// Below this |r| the reduction keeps every piece of pi/2 exactly.
constexpr double near_multiple = 0x1p-12;

// x - k pi/2 with every piece of pi/2 and exact sums, for a = x - k pio2_1:
// for r near a multiple of pi/2, where a - k pio2_2 cancels.
[[gnu::noinline]] dd reduce_near_multiple(double a, double k);

// The reduction of a finite x with |x| >= 2^20.
reduced reduce_large(double x);

// a = x - k pio2_1 is exact (a and k pio2_1 are within a factor 2).  When
// |a - k pio2_2| >= 2^-12 > 2 |k pio2_2|, a outweighs k pio2_2, so one
// fast two-sum is exact, and k pio2_3 (below 2^-48) and k pio2_4 (below
// 2^-83) need no more than one rounding within 2^-70 of r.
inline reduced reduce_medium(double x)
{
    const nearest_integer n = nearest(x * inv_half_pi);
    const double k = n.value;
    const unsigned quadrant = n.index & 3U;
    const double a = x - k * pio2_1;
    const double w = k * pio2_2;
    const double r = a - w;
    if (!(magnitude(r) >= near_multiple)) {
        return {reduce_near_multiple(a, k), quadrant};
    }
    const double r_lo = ((a - r) - w) - k * pio2_3;
    return {fast_two_sum(r, r_lo), quadrant};
}

} // namespace korval_math

#endif
