// reduce.h - the argument reduction of sine and cosine: x = k pi/2 + r,
// |r| <= pi/4 (a hair more when k is rounded the other way near a
// midpoint), quadrant = k mod 4, r as a double-double: by Cody and Waite
// with pi/2 in four pieces below 2^20, and by Payne and Hanek with the bits
// of 2/pi (reduce_table.inc) above.
//
// Its functions have internal linkage and are compiled into the file of
// sine and cosine, their one user: the common path inlines there, and the
// calls of the rare paths are to code the compiler sees whole.
#ifndef KORVAL_MATH_REDUCE_H
#define KORVAL_MATH_REDUCE_H

#include "common.h"

namespace korval_math {

__extension__ using u128 = unsigned __int128;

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
// for r near a multiple of pi/2, where a - k pio2_2 cancels.  Out of line,
// so that the common path needs fewer registers.
[[gnu::noinline]] static dd reduce_near_multiple(double a, double k)
{
    const dd s1 = two_sum(a, -(k * pio2_2));
    const dd s2 = two_sum(s1.hi, -(k * pio2_3));
    const double low = (s1.lo + s2.lo) - k * pio2_4;
    return fast_two_sum(s2.hi, low);
}

// a = x - k pio2_1 is exact (a and k pio2_1 are within a factor 2).  When
// |a - k pio2_2| >= 2^-12 > 2 |k pio2_2|, a outweighs k pio2_2, so one
// fast two-sum is exact, and k pio2_3 (below 2^-48) and k pio2_4 (below
// 2^-83) need no more than one rounding within 2^-70 of r.
static reduced reduce_medium(double x)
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

// 2/pi in binary: word j holds bits 64 j + 1 to 64 j + 64 after the point
// (two_over_pi).
#include "reduce_table.inc"

// Bits j to j + 63 after the point of 2/pi, bit j the most significant;
// bits at j <= 0 (before the point) are zero.  -63 <= j <= 1090.
static u64 two_over_pi_bits(int j)
{
    const int p = j - 1;
    if (p < 0) {
        return two_over_pi[0] >> -p;
    }
    const auto w = static_cast<unsigned>(p / 64);
    const int s = p % 64;
    return (s == 0) ? two_over_pi[w] : (two_over_pi[w] << s) | (two_over_pi[w + 1] >> (64 - s));
}

// 2^e for a normal result.
static double power_of_two(int e) { return double_of(static_cast<u64>(1023 + e) << 52); }

// For finite |x| >= 2^20: x = m 2^(e - 52) with the integer m < 2^53, and
// x 2/pi modulo 4 is m times the 192 bits of 2/pi from bit e - 53 on, scaled
// by 2^-190 (earlier bits give multiples of 4; later ones change it by less
// than 2^-137).  The fraction, rounded to the nearest quadrant and
// normalised, becomes r = f pi/2 in double-double.
static reduced reduce_large(double x)
{
    const u64 b = bits_of(x);
    const int e = static_cast<int>((b >> 52) & 0x7ff) - 1023;
    const u64 m = (b & ((u64{1} << 52) - 1)) | (u64{1} << 52);
    const int j = e - 53;
    const u128 p2 = static_cast<u128>(m) * two_over_pi_bits(j + 128);
    const u128 p1 = static_cast<u128>(m) * two_over_pi_bits(j + 64);
    const u64 p0 = m * two_over_pi_bits(j); // only its low word reaches bit 191
    const u128 t = (p2 >> 64) + static_cast<u64>(p1);
    const u64 w1 = static_cast<u64>(t >> 64) + static_cast<u64>(p1 >> 64) + p0;
    const auto w2 = static_cast<u64>(t);
    const auto w3 = static_cast<u64>(p2);
    unsigned quadrant = static_cast<unsigned>(w1 >> 62);
    // The fraction f = f0:f1:f2 / 2^192.
    u64 f0 = (w1 << 2) | (w2 >> 62);
    u64 f1 = (w2 << 2) | (w3 >> 62);
    u64 f2 = w3 << 2;
    const bool upper = (f0 >> 63) != 0; // f >= 1/2: the next quadrant, r = (f - 1) pi/2
    if (upper) { // negate f0:f1:f2 modulo 2^192
        ++quadrant;
        const u128 low = (static_cast<u128>(f1) << 64) | f2;
        f0 = ~f0 + ((low == 0) ? 1 : 0);
        const u128 negated = 0 - low;
        f1 = static_cast<u64>(negated >> 64);
        f2 = static_cast<u64>(negated);
    }
    int scale = -192; // f = (f0 2^128 + f1 2^64 + f2) 2^scale
    while (f0 == 0) { // at most twice: |f| > 2^-70 for every double
        f0 = f1;
        f1 = f2;
        f2 = 0;
        scale -= 64;
    }
    const int lz = __builtin_clzll(f0);
    if (lz != 0) {
        f0 = (f0 << lz) | (f1 >> (64 - lz));
        f1 = (f1 << lz) | (f2 >> (64 - lz));
        scale -= lz;
    }
    const double fh = static_cast<double>(f0 >> 11) * power_of_two(scale + 139);
    const double fl = static_cast<double>(((f0 & 0x7ff) << 42) | (f1 >> 22)) * power_of_two(scale + 86);
    const dd p = two_product(fh, half_pi.hi);
    const dd r = fast_two_sum(p.hi, p.lo + (fh * half_pi.lo + fl * half_pi.hi));
    const bool negative = upper != (x < 0);
    if (x < 0) {
        quadrant = 0U - quadrant;
    }
    return {negative ? dd{-r.hi, -r.lo} : r, quadrant & 3U};
}

} // namespace korval_math

#endif
