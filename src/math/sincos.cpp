// sincos.cpp - korval_sin, korval_cos and korval_sincos.
//
// The argument is reduced to r = x - k pi/2, |r| <= pi/4, as a double-double
// (reduce.h); sin and cos of r then come from a table of sin and cos at
// multiples of 1/64 (sincos_table.inc) and short polynomials in the distance
// to the nearest one.  Every step before the final addition is kept within
// about 2^-64 of the result, except that the product of the reduction's low
// part with the distance to the table point is left out (below 2^-60 of the
// result); so the final rounding is correct except for arguments whose value
// lies that close to a midpoint of two doubles.

#include "korval_math.h"
#include "reduce.h"

#include <cstddef>

using namespace korval_math;

namespace {

// sin(i/64) = s1 + s2 and cos(i/64) = c1 + c2 to within 2^-79 relative,
// 0 <= i <= 51 (one point more than |r| <= pi/4 reaches); s1 and c1 have 26
// significant bits, so their products with 26-bit halves are exact
// (sin_cos_table).
using sin_cos_entry = double[4]; // s1, s2, c1, c2
#include "sincos_table.inc"

// Taylor coefficients, rounded: sin d - d = d^3 (s3 + d^2 (s5 + d^2 s7)),
// 1 - cos d = d^2 (c2 - d^2 (c4 - d^2 c6)); for |d| <= 9/1024 the terms left
// out are below 2^-70 of the result.
constexpr double s3 = -0x1.5555555555555p-3;
constexpr double s5 = 0x1.1111111111111p-7;
constexpr double s7 = -0x1.a01a01a01a01ap-13;
constexpr double c2 = 0x1p-1;
constexpr double c4 = 0x1.5555555555555p-5;
constexpr double c6 = 0x1.6c16c16c16c17p-10;

// The distance d = r - i/64 to the nearest table point, |d| <= 1/128: d is
// (64 r - i)/64, exact (64 r and i are within a factor 2 for i != 0).
struct offset {
    unsigned i;   // i modulo 2^32
    double d;
    double d_hi;  // d to 26 bits
    double low;   // d - d_hi plus the low part of r
    double sin_m; // sin d - d
    double cos_m; // 1 - cos d
};

offset offset_of(const dd& r)
{
    const double r64 = r.hi * 64.0;
    const nearest_integer i = nearest(r64);
    const double d = (r64 - i.value) * 0x1p-6;
    const double d2 = d * d;
    const dd halves = split(d);
    return {i.index, d, halves.hi, halves.lo + r.lo, d * d2 * (s3 + d2 * (s5 + d2 * s7)),
            d2 * (c2 - d2 * (c4 - d2 * c6))};
}

// a cos d + b sin d for a = p[0] + p[1] = sum[0], b = p[2] + p[3] = sum[1]
// from the table: the exact head p[0] + p[2] d_hi, then the smaller terms,
// then one rounding.
double rotate(const double* p, const double* sum, const offset& o)
{
    const dd head = fast_two_sum(p[0], p[2] * o.d_hi);
    const double tail = p[1] + ((p[2] * o.low + p[3] * o.d) + (sum[1] * o.sin_m - sum[0] * o.cos_m));
    return head.hi + (head.lo + tail);
}

// The table in the order the rotations read it, at the points i/64 for
// -51 <= i <= 51 (sin odd and cos even in i): parts s1, s2, c1, c2, -s1,
// -s2, -c1, -c2, s1, s2 and sums s, c, -s, -c, s, so that sin(i/64 + d +
// q pi/2) takes (s, c), (c, -s), (-s, -c) or (-c, s) from offset q, chosen
// by index rather than branch.
struct rotation_entry {
    double parts[10];
    double sums[5];
};
constexpr std::size_t table_points = sizeof sin_cos_table / sizeof sin_cos_table[0];
constexpr unsigned zero_point = table_points - 1; // the entry of i = 0; i + zero_point wraps modulo 2^32
struct rotation_table {
    rotation_entry entry[2 * table_points - 1];
};
constexpr rotation_table rotations_of_table()
{
    rotation_table r{};
    for (std::size_t j = 0; j < 2 * table_points - 1; ++j) {
        const bool negative = j < zero_point;
        const sin_cos_entry& t = sin_cos_table[negative ? zero_point - j : j - zero_point];
        const double s1 = negative ? -t[0] : t[0];
        const double s2 = negative ? -t[1] : t[1];
        const double k1 = t[2];
        const double k2 = t[3];
        r.entry[j] = {{s1, s2, k1, k2, -s1, -s2, -k1, -k2, s1, s2},
                      {s1 + s2, k1 + k2, -(s1 + s2), -(k1 + k2), s1 + s2}};
    }
    return r;
}
constexpr rotation_table rotations = rotations_of_table();

// sin(r + q pi/2): sin r, cos r, -sin r or -cos r (cos x is sin in quadrant
// q + 1).
double sin_in_quadrant(const offset& o, unsigned q)
{
    const rotation_entry& t = rotations.entry[o.i + zero_point];
    const std::size_t k = q & 3U;
    return rotate(&t.parts[2 * k], &t.sums[k], o);
}

// Below this magnitude sin x rounds to x and cos x to 1.
constexpr double tiny_angle = 0x1p-27;

// Whether tiny_angle <= |x| < medium_limit, by one unsigned comparison of
// the representations (NaN and the infinities lie above).
bool moderate(double x)
{
    const u64 low = bits_of(tiny_angle);
    return (bits_of(x) & ~sign_bit) - low < bits_of(medium_limit) - low;
}

// sin x (shift 0) or cos x (shift 1) outside the moderate range.
[[gnu::noinline]] double sin_outside(double x, unsigned shift)
{
    const double ax = magnitude(x);
    if (ax < tiny_angle) {
        return (shift == 0) ? x : 1.0;
    }
    if (!(ax <= largest)) {
        return x - x;
    }
    const reduced red = reduce_large(x);
    return sin_in_quadrant(offset_of(red.r), red.quadrant + shift);
}

[[gnu::noinline]] void sincos_outside(double x, double* s, double* c)
{
    *s = sin_outside(x, 0);
    *c = sin_outside(x, 1);
}

} // namespace

extern "C" {

double korval_sin(double x)
{
    if (!moderate(x)) {
        return sin_outside(x, 0);
    }
    const reduced red = reduce_medium(x);
    return sin_in_quadrant(offset_of(red.r), red.quadrant);
}

double korval_cos(double x)
{
    if (!moderate(x)) {
        return sin_outside(x, 1);
    }
    const reduced red = reduce_medium(x);
    return sin_in_quadrant(offset_of(red.r), red.quadrant + 1);
}

void korval_sincos(double x, double *s, double *c)
{
    if (!moderate(x)) {
        sincos_outside(x, s, c);
        return;
    }
    const reduced red = reduce_medium(x);
    const offset o = offset_of(red.r);
    *s = sin_in_quadrant(o, red.quadrant);
    *c = sin_in_quadrant(o, red.quadrant + 1);
}

} // extern "C"
