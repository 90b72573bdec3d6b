// korval_math.cpp - sine, cosine, sine and cosine together, two-argument
// arctangent, arcsine and arccosine for double, identical on every conforming
// processor and compiler.
//
// Method.  Sine and cosine reduce the argument to r = x - k pi/2, |r| <= pi/4,
// as a double-double: by Cody and Waite with pi/2 in four pieces below 2^20,
// and by Payne and Hanek with the bits of 2/pi above.  sin and cos of r then
// come from a table of sin and cos at multiples of 1/64 and short polynomials
// in the distance to the nearest one.  The arctangent of a ratio a/b <= 1
// comes from a table of atan(i/64) and atan((a - c b)/(b + c a)), c = i/64.
// Arcsine on [0, 1/2] comes from Taylor polynomials about i/128, and above
// from asin y = pi/2 - 2 asin sqrt((1 - y)/2); arccosine from the same.
// Every step before the final addition is kept within about 2^-64 of the
// result, except that sine and cosine leave out the product of the
// reduction's low part with the distance to the table point (below 2^-60 of
// the result); so the final rounding is correct except for arguments whose
// value lies that close to a midpoint of two doubles.
//
// Only double addition, subtraction, multiplication, division, square root
// and comparison, exact conversions and integer operations on the
// representation; evaluated in the written order (the build does not contract
// into fused multiply-add).

#include "korval_math.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

using u64 = std::uint64_t;
__extension__ using u128 = unsigned __int128;

// A double-double: the value hi + lo, |lo| at most about one ulp of hi; an
// unnormalised one (|lo| below 2^-14 |hi|) where a function says so, for a
// caller that adds lo to smaller terms before its one rounding.
struct dd {
    double hi;
    double lo;
};

u64 bits_of(double x)
{
    u64 b = 0;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

double double_of(u64 b)
{
    double x = 0;
    std::memcpy(&x, &b, sizeof x);
    return x;
}

constexpr u64 sign_bit = u64{1} << 63;
constexpr double largest = 0x1.fffffffffffffp1023;

double magnitude(double x) { return __builtin_fabs(x); } // a bit operation, never a call
double with_sign_of(double x, double sign) { return double_of(bits_of(x) ^ (bits_of(sign) & sign_bit)); }
// 2^e for a normal result.
double power_of_two(int e) { return double_of(static_cast<u64>(1023 + e) << 52); }

// s + e == a + b exactly.
dd two_sum(double a, double b)
{
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// s + e == a + b exactly when a == 0 or the exponent of a is at least b's.
dd fast_two_sum(double a, double b)
{
    const double s = a + b;
    return {s, b - (s - a)};
}

// x == hi + lo, hi with 26 significant bits, lo with 26 and a sign.
constexpr double split_factor = 134217729.0; // 2^27 + 1
dd split(double x)
{
    const double t = x * split_factor;
    const double hi = t - (t - x);
    return {hi, x - hi};
}

// p + e == a * b exactly, for products and parts in the normal range.
dd two_product(double a, double b)
{
    const double p = a * b;
    const dd as = split(a);
    const dd bs = split(b);
    return {p, ((as.hi * bs.hi - p) + as.hi * bs.lo + as.lo * bs.hi) + as.lo * bs.lo};
}

// pi/2 and pi as double-doubles (to 2^-107 relative).
constexpr dd half_pi = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};
constexpr dd pi = {0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53};

// ---------------------------------------------------------------------------
// Argument reduction: x = k pi/2 + r, |r| <= pi/4 (a hair more when k is
// rounded the other way near a midpoint), quadrant = k mod 4.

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
// Adding and subtracting 1.5 * 2^52 rounds to an integer; the sum's low
// significand bits are that integer modulo 2^51.
constexpr double round_shift = 0x1.8p52;

// The integer n nearest v, |v| < 2^31: n as a double and, modulo 2^32, as
// an index.
struct nearest_integer {
    double value;
    unsigned index;
};
nearest_integer nearest(double v)
{
    const double shifted = v + round_shift;
    return {shifted - round_shift, static_cast<unsigned>(bits_of(shifted))};
}
// Below this magnitude |k| < 2^20 and the reduction of Cody and Waite holds.
constexpr double medium_limit = 0x1p20;

// Below this |r| the reduction keeps every piece of pi/2 exactly.
constexpr double near_multiple = 0x1p-12;

// x - k pi/2 with every piece of pi/2 and exact sums: for r near a multiple
// of pi/2, where a - k pio2_2 cancels.
[[gnu::noinline]] dd reduce_near_multiple(double a, double k)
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
reduced reduce_medium(double x)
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

// 2/pi in binary: word j holds bits 64 j + 1 to 64 j + 64 after the point.
constexpr u64 two_over_pi[] = {
    0xa2f9836e4e441529, 0xfc2757d1f534ddc0, 0xdb6295993c439041, 0xfe5163abdebbc561, 0xb7246e3a424dd2e0,
    0x06492eea09d1921c, 0xfe1deb1cb129a73e, 0xe88235f52ebb4484, 0xe99c7026b45f7e41, 0x3991d639835339f4,
    0x9c845f8bbdf9283b, 0x1ff897ffde05980f, 0xef2f118b5a0a6d1f, 0x6d367ecf27cb09b7, 0x4f463f669e5fea2d,
    0x7527bac7ebe5f17b, 0x3d0739f78a5292ea, 0x6bfb5fb11f8d5d08, 0x56033046fc7b6bab, 0xf0cfbc209af4361d,
    0xa9e391615ee61b08, 0x6599855f14a06840};

// Bits j to j + 63 after the point of 2/pi, bit j the most significant;
// bits at j <= 0 (before the point) are zero.  -63 <= j <= 1090.
u64 two_over_pi_bits(int j)
{
    const int p = j - 1;
    if (p < 0) {
        return two_over_pi[0] >> -p;
    }
    const auto w = static_cast<unsigned>(p / 64);
    const int s = p % 64;
    return (s == 0) ? two_over_pi[w] : (two_over_pi[w] << s) | (two_over_pi[w + 1] >> (64 - s));
}

// For finite |x| >= 2^20: x = m 2^(e - 52) with the integer m < 2^53, and
// x 2/pi modulo 4 is m times the 192 bits of 2/pi from bit e - 53 on,
// scaled by 2^-190 (earlier bits give multiples of 4; later ones change it by
// less than 2^-137).  The fraction, rounded to the nearest quadrant and
// normalised, becomes r = f pi/2 in double-double.
reduced reduce_large(double x)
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

// ---------------------------------------------------------------------------
// sin and cos of a reduced argument.

// sin(i/64) = s1 + s2 and cos(i/64) = c1 + c2 to within 2^-79 relative; s1
// and c1 have 26 significant bits, so their products with 26-bit halves are
// exact.
using sin_cos_entry = double[4]; // s1, s2, c1, c2
constexpr sin_cos_entry sin_cos_table[] = {
    {0x0p+0, 0x0p+0, 0x1p+0, 0x0p+0},
    {0x1.fffaaa8p-7, 0x1.77776a76aa4e3p-34, 0x1.fffp-1, 0x1.55549f4a28a28p-29},
    {0x1.ffeaabp-6, -0x1.11179173501bfp-34, 0x1.ffc0018p-1, -0x1.556c16a76a892p-28},
    {0x1.7fdc01p-5, 0x1.97dd454cc8417p-36, 0x1.ff70068p-1, 0x1.fefccf674c4aap-28},
    {0x1.ffaaafp-5, -0x1.12b1254b45b4dp-33, 0x1.ff00158p-1, -0x1.5b059659af8f1p-28},
    {0x1.3facb1p-4, 0x1.68baad4dbcdd6p-31, 0x1.fe7034p-1, 0x1.29ef6ee340bcdp-29},
    {0x1.7f701p-4, 0x1.92a8720d7e169p-31, 0x1.fdc06cp-1, -0x1.0328c96737ea5p-30},
    {0x1.bf1b788p-4, -0x1.4be37142dcf7cp-31, 0x1.fcf0c8p-1, 0x1.d33623d47af0ep-34},
    {0x1.feaaefp-4, -0x1.7911ca35f9658p-32, 0x1.fc0155p-1, 0x1.3eade9b6d1e6ap-28},
    {0x1.1f0d3d8p-3, -0x1.40c5456ef950ap-33, 0x1.faf2228p-1, -0x1.c3b42d0a95671p-29},
    {0x1.3eb313p-3, -0x1.d14c9a5705333p-30, 0x1.f9c3408p-1, 0x1.3e621438b6d61p-28},
    {0x1.5e44fdp-3, -0x1.7b64356f44306p-33, 0x1.f874c3p-1, -0x1.e1130a7194538p-29},
    {0x1.7dc103p-3, -0x1.14352ba952bc7p-33, 0x1.f706bep-1, -0x1.84c791698c80cp-31},
    {0x1.9d252dp-3, 0x1.9d86246710f6p-32, 0x1.f57949p-1, -0x1.804c3470e2f96p-28},
    {0x1.bc6f85p-3, -0x1.239e6698f96a5p-31, 0x1.f3cc7cp-1, 0x1.d9e8b6f6f2e29p-28},
    {0x1.db9e16p-3, -0x1.2968c132e20d7p-33, 0x1.f20073p-1, 0x1.0cc93e6e50106p-30},
    {0x1.faaeed8p-3, -0x1.867544a2bb10ap-30, 0x1.f0154ap-1, -0x1.0422bd161f0b3p-30},
    {0x1.0cd00dp-2, -0x1.0c9bca67ec283p-30, 0x1.ee0b1f8p-1, 0x1.e0788dfc805b9p-28},
    {0x1.1c37d68p-2, -0x1.9ca3c4d73f12p-29, 0x1.ebe215p-1, -0x1.1220b0817cf89p-30},
    {0x1.2b8ddc8p-2, -0x1.e0a5b06eaac76p-29, 0x1.e99a4cp-1, 0x1.d3e6c15bb369dp-28},
    {0x1.3ad1298p-2, -0x1.2c584ffefc2abp-31, 0x1.e733eap-1, 0x1.93d3fa6f5d32bp-33},
    {0x1.4a00c98p-2, 0x1.879e90304774dp-29, 0x1.e4af148p-1, 0x1.95224dd2e6bfap-28},
    {0x1.591bcap-2, -0x1.7429a341c5a2ap-32, 0x1.e20bf48p-1, 0x1.acd6c0f4cfa8ap-29},
    {0x1.6821388p-2, 0x1.1c6bfb44eedcp-29, 0x1.df4ab4p-1, -0x1.4278a278b62ap-29},
    {0x1.7710258p-2, -0x1.44def616ead73p-29, 0x1.dc6b7e8p-1, 0x1.ccac89052cd92p-28},
    {0x1.85e7a1p-2, 0x1.4134a4b1481d3p-29, 0x1.d96e83p-1, -0x1.1cac47004f215p-30},
    {0x1.94a6be8p-2, 0x1.f546c4a58c7bp-30, 0x1.d653f08p-1, -0x1.837f80bb11b22p-30},
    {0x1.a34c92p-2, -0x1.9d799b0d18872p-29, 0x1.d31bf9p-1, -0x1.3941fce19f22dp-28},
    {0x1.b1d8308p-2, -0x1.66f4f4b5c4859p-29, 0x1.cfc6cf8p-1, 0x1.2956cfb16b6aap-28},
    {0x1.c048b18p-2, -0x1.3afd737300cc5p-32, 0x1.cc54aap-1, 0x1.594b970a770b1p-28},
    {0x1.ce9d2ep-2, 0x1.ea528f6d0375fp-29, 0x1.c8c5bf8p-1, 0x1.9c35086acf468p-30},
    {0x1.dcd4c18p-2, -0x1.66b1b2de56724p-29, 0x1.c51a488p-1, 0x1.c58baef72225ep-28},
    {0x1.eaee878p-2, -0x1.da7d080bc4da2p-29, 0x1.c152808p-1, -0x1.a482b06248445p-29},
    {0x1.f8e99e8p-2, -0x1.2a86d1cc4d5eap-31, 0x1.bd6ea3p-1, 0x1.0294f52637799p-29},
    {0x1.0362938p-1, 0x1.c69954b49cca2p-29, 0x1.b96eefp-1, -0x1.4ef7e3eba5c34p-30},
    {0x1.0a4022p-1, -0x1.61efff5bd90e8p-29, 0x1.b553a4p-1, 0x1.0c104e0c7fbcap-29},
    {0x1.110d0c8p-1, -0x1.a4b1e244dcecdp-28, 0x1.b11d04p-1, 0x1.62a4c623baac4p-29},
    {0x1.17c8e6p-1, -0x1.a2249fd94351ep-30, 0x1.accb528p-1, -0x1.09621a9c1255dp-29},
    {0x1.1e7343p-1, 0x1.1b2ba6122a3fap-28, 0x1.a85ed4p-1, 0x1.b9f0168cdf032p-28},
    {0x1.250bb9p-1, 0x1.bc45dd9ea3d02p-28, 0x1.a3d7dp-1, 0x1.a95ee752e48a2p-28},
    {0x1.2b91de8p-1, 0x1.44210ec0b91c5p-28, 0x1.9f368fp-1, -0x1.37683da3a4019p-28},
    {0x1.32054bp-1, 0x1.48bc4f7dad082p-29, 0x1.9a7b5ap-1, 0x1.b5328a2e459fap-28},
    {0x1.3865978p-1, -0x1.d4ebea910fadbp-28, 0x1.95a67ep-1, 0x1.963f97a0812efp-34},
    {0x1.3eb25dp-1, 0x1.b66a9cf906a3cp-28, 0x1.90b8478p-1, 0x1.376bdb780a77bp-31},
    {0x1.44eb38p-1, 0x1.cf386ab04a4f8p-29, 0x1.8bb1058p-1, 0x1.2ee48030c7c08p-28},
    {0x1.4b0fc48p-1, -0x1.55489efef25fbp-29, 0x1.869109p-1, -0x1.442c9cecc7002p-28},
    {0x1.511fap-1, -0x1.4265722b81d0cp-28, 0x1.8158a3p-1, 0x1.916d5ce21746fp-29},
    {0x1.571a698p-1, -0x1.92a64cf1bde26p-29, 0x1.7c0828p-1, -0x1.ec356238e7adbp-30},
    {0x1.5cffc18p-1, -0x1.4070f29a4d324p-29, 0x1.769fec8p-1, -0x1.aadee11827d5dp-29},
    {0x1.62cf498p-1, 0x1.21ac7884899ebp-29, 0x1.712047p-1, -0x1.62261ebda4f5bp-31},
    {0x1.6888a5p-1, -0x1.ecb4d15adf4dep-29, 0x1.6b898f8p-1, 0x1.4f7dae915ac78p-28},
    {0x1.6e2b78p-1, -0x1.dfa10f90e7298p-28, 0x1.65dc2p-1, -0x1.0a39a3065f06dp-28},
};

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
// -50 <= i <= 50 (sin odd and cos even in i): parts s1, s2, c1, c2, -s1,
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

// ---------------------------------------------------------------------------
// Arctangent.

// atan(i/64) = hi + lo to within 2^-106 relative.
constexpr dd atan_table[] = {
    {0x0p+0, 0x0p+0},
    {0x1.fff555bbb729bp-7, -0x1.220c39d4dff5p-61},
    {0x1.ffd55bba97625p-6, -0x1.5ec431444912cp-60},
    {0x1.7fb818430da2ap-5, -0x1.86ef8f794f105p-63},
    {0x1.ff55bb72cfdeap-5, -0x1.c934d86d23f1dp-60},
    {0x1.3f59f0e7c559dp-4, 0x1.ac4ce285df847p-58},
    {0x1.7ee182602f10fp-4, -0x1.cfb654c0c3d98p-58},
    {0x1.be39ebe6f07c3p-4, 0x1.f7b8f29a05987p-58},
    {0x1.fd5ba9aac2f6ep-4, -0x1.cd37686760c17p-59},
    {0x1.1e1fafb043727p-3, -0x1.b485914dacf8cp-59},
    {0x1.3d6eee8c6626cp-3, 0x1.61a3b0ce9281bp-57},
    {0x1.5c9811e3ec26ap-3, -0x1.054ab2c010f3dp-58},
    {0x1.7b97b4bce5b02p-3, 0x1.347b0b4f881cap-58},
    {0x1.9a6a8e96c8626p-3, 0x1.cf601e7b4348ep-59},
    {0x1.b90d7529260a2p-3, 0x1.17b10d2e0e5abp-61},
    {0x1.d77d5df205736p-3, 0x1.c648d1534597ep-57},
    {0x1.f5b75f92c80ddp-3, 0x1.8ab6e3cf7afbdp-57},
    {0x1.09dc597d86362p-2, 0x1.62e47390cb865p-56},
    {0x1.18bf5a30bf178p-2, 0x1.30ca4748b1bf9p-57},
    {0x1.278372057ef46p-2, -0x1.077cdd36dfc81p-56},
    {0x1.362773707ebccp-2, -0x1.963a544b672d8p-57},
    {0x1.44aa436c2af0ap-2, -0x1.5d5e43c55b3bap-56},
    {0x1.530ad9951cd4ap-2, -0x1.2566480884082p-57},
    {0x1.614840309cfe2p-2, -0x1.a725715711fp-56},
    {0x1.6f61941e4def1p-2, -0x1.c63aae6f6e918p-56},
    {0x1.7d5604b63b3f7p-2, 0x1.69c885c2b249ap-56},
    {0x1.8b24d394a1b25p-2, 0x1.b6d0ba3748fa8p-56},
    {0x1.98cd5454d6b18p-2, 0x1.9e6c988fd0a77p-56},
    {0x1.a64eec3cc23fdp-2, -0x1.24dec1b50b7ffp-56},
    {0x1.b3a911da65c6cp-2, 0x1.ae187b1ca504p-56},
    {0x1.c0db4c94ec9fp-2, -0x1.cc1ce70934c34p-56},
    {0x1.cde53432c1351p-2, -0x1.a2cfa4418f1adp-56},
    {0x1.dac670561bb4fp-2, 0x1.a2b7f222f65e2p-56},
    {0x1.e77eb7f175a34p-2, 0x1.0e53dc1bf3435p-56},
    {0x1.f40dd0b541418p-2, -0x1.a3992dc382a23p-57},
    {0x1.0039c73c1a40cp-1, -0x1.b32c949c9d593p-55},
    {0x1.0657e94db30dp-1, -0x1.d5b495f6349e6p-56},
    {0x1.0c6145b5b43dap-1, 0x1.974fa13b5404fp-58},
    {0x1.1255d9bfbd2a9p-1, -0x1.2bdaee1c0ee35p-58},
    {0x1.1835a88be7c13p-1, 0x1.c621cec00c301p-55},
    {0x1.1e00babdefeb4p-1, -0x1.928df287a668fp-58},
    {0x1.23b71e2cc9e6ap-1, 0x1.c421c9f38224ep-57},
    {0x1.2958e59308e31p-1, -0x1.09e73b0c6c087p-56},
    {0x1.2ee628406cbcap-1, 0x1.c5d5e9ff0cf8dp-55},
    {0x1.345f01cce37bbp-1, 0x1.1021137c71102p-55},
    {0x1.39c391cd4171ap-1, -0x1.2304331d8bf46p-55},
    {0x1.3f13fb89e96f4p-1, 0x1.ecf8b492644fp-56},
    {0x1.445065b795b56p-1, -0x1.f76d0163f79c8p-56},
    {0x1.4978fa3269ee1p-1, 0x1.2419a87f2a458p-56},
    {0x1.4e8de5bb6ec04p-1, 0x1.4a33dbeb3796cp-55},
    {0x1.538f57b89061fp-1, -0x1.1bb74abda520cp-55},
    {0x1.587d81f732fbbp-1, -0x1.5e5c9d8c5a95p-56},
    {0x1.5d58987169b18p-1, 0x1.0028e4bc5e7cap-57},
    {0x1.6220d115d7b8ep-1, -0x1.2b785350ee8c1p-57},
    {0x1.66d663923e087p-1, -0x1.6ea6febe8bbbap-56},
    {0x1.6b798920b3d99p-1, -0x1.a80386188c50ep-55},
    {0x1.700a7c5784634p-1, -0x1.8c34d25aadef6p-56},
    {0x1.748978fba8e0fp-1, 0x1.7b2a6165884a1p-59},
    {0x1.78f6bbd5d315ep-1, 0x1.406a08980374p-55},
    {0x1.7d528289fa093p-1, 0x1.560821e2f3aa9p-55},
    {0x1.819d0b7158a4dp-1, -0x1.bf76229d3b917p-56},
    {0x1.85d69576cc2c5p-1, 0x1.6b66e7fc8b8c3p-57},
    {0x1.89ff5ff57f1f8p-1, -0x1.55b9a5e177a1bp-55},
    {0x1.8e17aa99cc05ep-1, -0x1.ec182ab042f61p-56},
    {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55},
};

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

// Whether 2^-600 <= b <= 2^600, where atan_of_ratio needs no scaling, by one
// unsigned comparison of the representations (NaN lies above).
bool unscaled(double b)
{
    const u64 low = bits_of(0x1p-600);
    return bits_of(b) - low <= bits_of(0x1p600) - low;
}

// base + sign theta, rounded once, for base 0 or |base.hi| at least
// |sign theta.hi| in exponent (so the head's fast two-sum is exact).
double turned(const dd& base, double sign, const dd& theta)
{
    const dd head = fast_two_sum(base.hi, sign * theta.hi);
    return head.hi + (head.lo + (base.lo + sign * theta.lo));
}

// 0, pi/2 and pi.
constexpr dd fold_bases[] = {{0.0, 0.0}, half_pi, pi};
constexpr double plus_minus[] = {1.0, -1.0};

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

// ---------------------------------------------------------------------------
// Arcsine on [0, 1/2]: Taylor polynomials about t = i/128.

// asin(t + h) = a0 + a1 h + a2 h^2 + ... + a8 h^8, for t = i/128 and
// |h| <= 9/2048 to within 2^-67 of the value: a0 = a0_hi + a0_lo to
// within 2^-106, a1 = a1_hi + a1_lo with a1_hi of 26 significant bits, the
// others rounded.  (The coefficients follow from the derivative
// g = (1 - t^2)^(-1/2), whose Taylor coefficients satisfy
// g_(n+1) = ((2n + 1) t g_n + n g_(n-1)) / ((1 - t^2)(n + 1)).)
struct asin_entry {
    double a0_hi, a0_lo, a1_hi, a1_lo, a2, a3, a4, a5, a6, a7, a8;
};
constexpr asin_entry asin_table[] = {
    {0x0p+0, 0x0p+0, 0x1p+0, 0x0p+0, 0x0p+0, 0x1.5555555555555p-3, 0x0p+0, 0x1.3333333333333p-4, 0x0p+0, 0x1.6db6db6db6db7p-5, 0x0p+0},
    {0x1.0000aaabdde0cp-7, -0x1.ab2904d668b9dp-61, 0x1.0002p+0, 0x1.80050011803fp-30, 0x1.0006001e008cp-8, 0x1.556d561d5a702p-3, 0x1.801900f507623p-9, 0x1.336f37075c8cap-4, 0x1.4028d7eaf31d7p-9, 0x1.6e42ea32a51ebp-5, 0x1.183b1595a9e18p-9},
    {0x1.0002aabdde94cp-6, 0x1.130cd26cdfa37p-62, 0x1.0008008p+0, -0x1.ffaffb9fc0fc6p-28, 0x1.001801e023027p-7, 0x1.55b561d69c1d9p-3, 0x1.80640f51d8b1ap-8, 0x1.3423707d8a98bp-4, 0x1.40a37eb4c82d1p-8, 0x1.6fe7c7e95018dp-5, 0x1.18ec996b7bacp-8},
    {0x1.80090091d9024p-6, 0x1.1158c93fa3e42p-62, 0x1.001202p+0, -0x1.9c704fd16d45bp-28, 0x1.80510e3f5660bp-7, 0x1.562d94abe13acp-3, 0x1.20a8fa3388484p-7, 0x1.355069bd129a9p-4, 0x1.e2287a739b8e7p-8, 0x1.72a78a19349c5p-5, 0x1.a71fffddfaf5ep-8},
    {0x1.000aabde0b9c8p-5, 0x1.d6d94551be3e9p-61, 0x1.002006p+0, 0x1.40460fc39cd6bp-32, 0x1.00601e08c276bp-6, 0x1.56d61da71d91fp-3, 0x1.8190f57651b41p-7, 0x1.36f709ca192f4p-4, 0x1.428fecb2dd781p-7, 0x1.7685ae5c79889p-5, 0x1.1bb69af2382f9p-7},
    {0x1.4014d8ffaf8afp-5, -0x1.3090b48c9545fp-59, 0x1.00320e8p+0, 0x1.5632ae734c314p-27, 0x1.40bbdbb74b84cp-6, 0x1.57af3ed58e51cp-3, 0x1.e3102de2f6308p-7, 0x1.391895aaf741p-4, 0x1.9503f64f88efbp-7, 0x1.7b872100a4955p-5, 0x1.6546d8d346a27p-7},
    {0x1.8024091fdb0a9p-5, 0x1.80650020adbcap-60, 0x1.00481e8p+0, -0x1.1bbfa6bf14d46p-28, 0x1.8144e465df56p-6, 0x1.58b94d7a886dep-3, 0x1.22a6a630e08e8p-6, 0x1.3bb6b206050e7p-4, 0x1.e8b0bf3a8df99p-7, 0x1.81b246668f2e5p-5, 0x1.b0a02677abecbp-7},
    {0x1.c0393e65c2c93p-5, 0x1.0d0a050c59955p-60, 0x1.0062388p+0, -0x1.6008de8adef31p-28, 0x1.c2046e1dcdd94p-6, 0x1.59f4b251399b2p-3, 0x1.5437c642256dfp-6, 0x1.3ed3653adf6fbp-4, 0x1.1eec1e6622f14p-6, 0x1.890f073a94d31p-5, 0x1.fe255c66be7dep-7},
    {0x1.002abde953619p-4, 0x1.182e2dc6ddeedp-58, 0x1.0080608p+0, -0x1.7dce0630516c5p-27, 0x1.0181e23278b7fp-5, 0x1.5b61e9ddafe71p-3, 0x1.864f6db9edae1p-6, 0x1.427119fb2aadbp-4, 0x1.4a5f258b28dc2p-6, 0x1.91a6dfa5adec1p-5, 0x1.271ec0e36e2b1p-6},
    {0x1.203ce2b380cd3p-4, -0x1.9210506159851p-59, 0x1.00a29a8p+0, -0x1.71cc3a0fe01c9p-28, 0x1.222625fe1536cp-5, 0x1.5d0184cd8fdap-3, 0x1.b901fbe20c0bbp-6, 0x1.4692a267d026cp-4, 0x1.76d4838c721f9p-6, 0x1.9b84f1a058475p-5, 0x1.50aa4d5224ee3p-6},
    {0x1.405390240e6fdp-4, 0x1.1ed0159037972p-58, 0x1.00c8eb8p+0, 0x1.2d0898ede42c8p-28, 0x1.42f3c358bf56fp-5, 0x1.5ed42868f5c98p-3, 0x1.ec64492a26c6ap-6, 0x1.4b3b3bb8bb4fdp-4, 0x1.a47096ab28fccp-6, 0x1.a6b61a98ef9c9p-5, 0x1.7bee41e38745cp-6},
    {0x1.606f49730ccc5p-4, 0x1.9850602873eadp-60, 0x1.00f3598p+0, -0x1.cec37e70afc47p-27, 0x1.63ef8ba4795bbp-5, 0x1.60da8f1414a82p-3, 0x1.1045dc1aec3acp-5, 0x1.506e927632444p-4, 0x1.d3593ec2b82bfp-6, 0x1.b3490ca88d53ap-5, 0x1.a926ef4735a44p-6},
    {0x1.809092913e52ep-4, 0x1.cf6b1f9befb16p-60, 0x1.0121e98p+0, 0x1.650546842a2f2p-28, 0x1.851e62bfa7b8p-5, 0x1.631588e23b648p-3, 0x1.2ac723cfd763cp-5, 0x1.5630c74c11239p-4, 0x1.01db090c55949p-5, 0x1.c14e6b9bd36ddp-5, 0x1.d89487c1a54c1p-6},
    {0x1.a0b7f03ba78acp-4, 0x1.649d95519e008p-58, 0x1.0154a3p+0, 0x1.a38ec1f8bd18bp-27, 0x1.a685411514a9fp-5, 0x1.6585fc3b01f7dp-3, 0x1.45c15244e67e8p-5, 0x1.5c8674807153bp-4, 0x1.1ad84ac95d74bp-5, 0x1.d0d8ee2052e5dp-5, 0x1.053dd4a6185aep-5},
    {0x1.c0e5e80f7172dp-4, 0x1.d8eeba8bc003p-58, 0x1.018b8d8p+0, -0x1.bb4fefd40d50fp-29, 0x1.c82935bc525d2p-5, 0x1.682ce69278d34p-3, 0x1.61401f0b4814ap-5, 0x1.6374b418a219cp-4, 0x1.34ba3c6600d13p-5, 0x1.e1fd8373b6ebfp-5, 0x1.1f92fa17fafap-5},
    {0x1.e11b009e269b5p-4, 0x1.865800d58cefcp-59, 0x1.01c6b08p+0, -0x1.dc82e082ab4ddp-27, 0x1.ea0f68ac4f197p-5, 0x1.6b0b5d35509b3p-3, 0x1.7d4facf2b2287p-5, 0x1.6b0126b8d2ee9p-4, 0x1.4f97eb469f979p-5, 0x1.f4d37dffb6899p-5, 0x1.3b7157f763794p-5},
    {0x1.00abe0c129e1ep-3, 0x1.7ceb0ee49d42ap-60, 0x1.0206148p+0, -0x1.c802b327c9bafp-27, 0x1.061e8e8103b88p-4, 0x1.6e228e2a0d52fp-3, 0x1.99fc94d90435p-5, 0x1.7331fb4c6e147p-4, 0x1.6b89bd1c4ff93p-5, 0x1.04ba61ae9f4bbp-4, 0x1.5903c0422cd36p-5},
    {0x1.10ce59ba4a8c4p-3, -0x1.ecbd1cfea3329p-61, 0x1.0249c28p+0, 0x1.fdd2d2488b702p-27, 0x1.175bd9aeaecd4p-4, 0x1.7173c128777a3p-3, 0x1.b753f11b68fb6p-5, 0x1.7c0df786e847dp-4, 0x1.88a99563e4f56p-5, 0x1.0fff012547c8ep-4, 0x1.78789724bee36p-5},
    {0x1.20f530308cc2p-3, -0x1.ed63934b583b4p-57, 0x1.0291c58p+0, 0x1.148a5c4cdd9a2p-27, 0x1.28c2562b1dbb8p-4, 0x1.750058a89f789p-3, 0x1.d56369ba8f121p-5, 0x1.859c814ebea71p-4, 0x1.a712fe05a369dp-5, 0x1.1c477799bc02ap-4, 0x1.9a02418651aecp-5},
    {0x1.3120a9bed2f46p-3, -0x1.c02be339d3487p-57, 0x1.02de278p+0, 0x1.5aa91e65a73e7p-28, 0x1.3a54d586232bap-4, 0x1.78c9d30aec511p-3, 0x1.f439414506dbfp-5, 0x1.8fe5a9268475dp-4, 0x1.c6e353767b7e1p-5, 0x1.29a544005d1bfp-4, 0x1.bdd79fa3f521p-5},
    {0x1.41510cb011423p-3, -0x1.15d675180eda8p-58, 0x1.032ef4p+0, -0x1.4479a7e460cecp-29, 0x1.4c163be9c863ep-4, 0x1.7cd1cbdad651ap-3, 0x1.09f2314e3cd56p-4, 0x1.9af235aa4669dp-4, 0x1.e839f4c62cc13p-5, 0x1.382baffe36223p-4, 0x1.e434955f7ffe2p-5},
    {0x1.5186a00ade974p-3, 0x1.4d5f66b2b5c3cp-59, 0x1.038437p+0, -0x1.24070bf1c51b1p-27, 0x1.5e0981806fdadp-4, 0x1.8119fd2e19a92p-3, 0x1.1a3a37d622ab8p-4, 0x1.a6cbb03a30d41p-4, 0x1.059c3c08de6b3p-4, 0x1.47effa5a97023p-4, 0x1.06ad5110119cp-4},
    {0x1.61c1ab9d55d3p-3, -0x1.95a37debb0f64p-57, 0x1.03ddfdp+0, 0x1.f9dd12fc6d4bap-28, 0x1.7031b3ec22c6ap-4, 0x1.85a441225beb2p-3, 0x1.2afce8950b937p-4, 0x1.b37c72ee5a759p-4, 0x1.180171efa661ap-4, 0x1.59098674f52e2p-4, 0x1.1cc8c531de934p-4},
    {0x1.720278094cd3cp-3, 0x1.fa81a09cedb07p-57, 0x1.043c548p+0, -0x1.e7ced15a49759p-28, 0x1.8291f7d083edbp-4, 0x1.8a72937b7300dp-3, 0x1.3c42e3bdb76e1p-4, 0x1.c10fb7f2e19cep-4, 0x1.2b5ff6fbec8c7p-4, 0x1.6b9211560c6d4p-4, 0x1.34940ab5c7deap-4},
    {0x1.82494ed0e78fcp-3, -0x1.443c2697a7d2fp-57, 0x1.049f4bp+0, 0x1.95b676ddc4833p-29, 0x1.952d8a70fd76cp-4, 0x1.8f871364b45f7p-3, 0x1.4e153e6ec33c2p-4, 0x1.cf91aa6f3828bp-4, 0x1.3fcca03287c26p-4, 0x1.7fa5ed07e4435p-4, 0x1.4e3a70e328fa4p-4},
    {0x1.92967a638db38p-3, -0x1.9cd53f748193ep-60, 0x1.0506f08p+0, -0x1.068bc6489412cp-27, 0x1.a807c364ddb88p-4, 0x1.94e40557f12a7p-3, 0x1.607d8c77fe7b1p-4, 0x1.df0f791f9ae05p-4, 0x1.555de2a6b6b17p-4, 0x1.956442f7f8844p-4, 0x1.69eba9ef52c8cp-4},
    {0x1.a2ea462b4998ep-3, -0x1.51d494caa9d7p-57, 0x1.0573548p+0, -0x1.f135415393d2ep-29, 0x1.bb241663384e7p-4, 0x1.9a8bd52d07cdp-3, 0x1.7385eae2eda93p-4, 0x1.ef976acc50af3p-4, 0x1.6c2bfd3fd3a39p-4, 0x1.acef5e41c4bcap-4, 0x1.87dc51150705ep-4},
    {0x1.b344fe9a97c4dp-3, 0x1.17c005e947d2bp-58, 0x1.05e488p+0, 0x1.c4cf9e6c5192dp-27, 0x1.ce861528855a6p-4, 0x1.a08118553e4f6p-3, 0x1.87390b521331fp-4, 0x1.009c7a67c0434p-3, 0x1.845126cc27e66p-4, 0x1.c66cfedee49ecp-4, 0x1.a846818e255c3p-4},
    {0x1.c3a6f13aae84bp-3, -0x1.7739d10fe8bc1p-57, 0x1.065a9d8p+0, 0x1.8132e5aada23ap-28, 0x1.e231717821274p-4, 0x1.a6c69045eb07ep-3, 0x1.9ba2404c9cc04p-4, 0x1.0a0269f0229f8p-3, 0x1.9de9c0e525a3dp-4, 0x1.e206b6dd81823p-4, 0x1.cb6a80d04ce9fp-4},
    {0x1.d4106cba45b08p-3, 0x1.ee49ea61bfe56p-57, 0x1.06d5a78p+0, -0x1.ffa2b9c92fdddp-28, 0x1.f629ff3bfabbcp-4, 0x1.ad5f2d164c2e3p-3, 0x1.b0cd8a8e55c3cp-4, 0x1.140693b01e9a9p-3, 0x1.b914903a303dcp-4, 0x1.ffea52e69bc1bp-4, 0x1.f18f7ec8d61d6p-4},
    {0x1.e481c0fce7134p-3, 0x1.c9bcb7ab7132bp-62, 0x1.0755b98p+0, -0x1.277a793e4475dp-27, 0x1.0539db627862bp-3, 0x1.b44e1054d3541p-3, 0x1.c6c7a77648cap-4, 0x1.1eb2c7b821295p-3, 0x1.d5f2faea626fbp-4, 0x1.102527c6624eep-3, 0x1.0d82379f994c2p-3},
    {0x1.f4fb3f2ad079bp-3, 0x1.06aa46436695ap-58, 0x1.07dae88p+0, -0x1.4a682c5d523acp-27, 0x1.0f895b9749073p-3, 0x1.bb9690189901ep-3, 0x1.dd9e20b1513p-4, 0x1.2a11a70caedc7p-3, 0x1.f4a94dabcc202p-4, 0x1.21af2e890ba7fp-3, 0x1.241080008b698p-3},
    {0x1.02be9ce0b87cdp-2, 0x1.e5d09da2e0f04p-58, 0x1.08654ap+0, 0x1.6a7b6d40650abp-27, 0x1.1a05a47498fd8p-3, 0x1.c33c3a5427fcp-3, 0x1.f55f5d410ffb9p-4, 0x1.362eb5f045f67p-3, 0x1.0aaf844bee781p-3, 0x1.34b1f9c970a7cp-3, 0x1.3ca358067b593p-3},
    {0x1.0b04025245cccp-2, 0x1.784cec5727455p-56, 0x1.08f4f6p+0, -0x1.7947ab2386574p-27, 0x1.24b0f036c176ep-3, 0x1.cb42d86f588d9p-3, 0x1.070d5a01a69dap-3, 0x1.431670135636dp-3, 0x1.1c1f9a48cdbc4p-3, 0x1.494f7ce56e308p-3, 0x1.5771064c87bd1p-3},
    {0x1.134dfa9805147p-2, -0x1.bbe27a4ac52e2p-56, 0x1.098a038p+0, -0x1.4ecdcc7be196dp-27, 0x1.2f8d908e98498p-3, 0x1.d3ae732e8c418p-3, 0x1.13f03ff0ec572p-3, 0x1.50d65ee118d16p-3, 0x1.2ebc612dbc4d4p-3, 0x1.5fad407f66227p-3, 0x1.74b60ccdf5a33p-3},
    {0x1.1b9cb12545e62p-2, -0x1.7f2d0bf1d163p-57, 0x1.0a248cp+0, 0x1.20673371f0134p-32, 0x1.3a9df02a21e16p-3, 0x1.dc8356ee43a9bp-3, 0x1.21611aebc421bp-3, 0x1.5f7d322705a2bp-3, 0x1.429f7a4c5844dp-3, 0x1.77f4cc7adb84cp-3, 0x1.94b5f63227ca6p-3},
    {0x1.23f0523c5dc2bp-2, 0x1.4fc2674a3d6b2p-59, 0x1.0ac4aa8p+0, -0x1.735206a271885p-27, 0x1.45e49457b8d6p-3, 0x1.e5c6183ac4587p-3, 0x1.2f693e7e09901p-3, 0x1.6f1adb5c8ae8ap-3, 0x1.57e4eb1106519p-3, 0x1.92541faf106e5p-3, 0x1.b7bc3ff02093bp-3},
    {0x1.2c490af8bde81p-2, -0x1.61b192e95f88bp-56, 0x1.0b6a7ap+0, 0x1.102909d98572fp-28, 0x1.51641ec5ecb25p-3, 0x1.ef7b98cc57818p-3, 0x1.3e12a46728775p-3, 0x1.7fc0abd9afcf4p-3, 0x1.6eab5f2434e4ep-3, 0x1.aefe373fbc9dcp-3, 0x1.de1d65ba6c58bp-3},
    {0x1.34a709597aab1p-2, -0x1.70f1371722985p-56, 0x1.0c16188p+0, -0x1.eca6ee8bcef5fp-28, 0x1.5d1f4f628f5f2p-3, 0x1.f9a90cf194a64p-3, 0x1.4d67fafd77761p-3, 0x1.9181765593578p-3, 0x1.8714726ce0ad8p-3, 0x1.ce2ba7d8c6267p-3, 0x1.041c09b10f33bp-2},
    {0x1.3d0a7c4c4bd9cp-2, -0x1.87f647bb796d8p-58, 0x1.0cc7a4p+0, -0x1.a08d91ce98c6ep-27, 0x1.6919065ba45dp-3, 0x1.022a00b919398p-2, 0x1.5d74b4f289006p-3, 0x1.a471b4117af94p-3, 0x1.a145040071e97p-3, 0x1.f01b4b639f1dfp-3, 0x1.1b3b419fd173bp-2},
    {0x1.457393b90e2aap-2, 0x1.b1f64d329fe98p-56, 0x1.0d7f3c8p+0, -0x1.63d71e8195634p-27, 0x1.755446452737bp-3, 0x1.07c130faff1d6p-2, 0x1.6e451a9f5f5c3p-3, 0x1.b8a7ae2299f55p-3, 0x1.bd659333127ffp-3, 0x1.0a89831af219ep-2, 0x1.34a8081c9b80bp-2},
    {0x1.4de2808dce513p-2, 0x1.ba77dda083efap-58, 0x1.0e3d038p+0, 0x1.2bf3db73c96a5p-30, 0x1.81d43666e82bep-3, 0x1.0d9d3ffe723f7p-2, 0x1.7fe65d0430f6dp-3, 0x1.ce3bab5c2894ep-3, 0x1.dba2a828dda52p-3, 0x1.1eb05399ef3cbp-2, 0x1.50a581dc776c2p-2},
    {0x1.565774cb66f02p-2, -0x1.c537759c5cce1p-56, 0x1.0f011c8p+0, 0x1.2f03b3c4370d4p-29, 0x1.8e9c25360fb82p-3, 0x1.13c18d3b33bfap-2, 0x1.9266aaacd0ef5p-3, 0x1.e548236d1a856p-3, 0x1.fc2d497cd6888p-3, 0x1.34ad7378fd33bp-2, 0x1.6f7f54ac89338p-2},
    {0x1.5ed2a392bb50fp-2, 0x1.feb5a76d36567p-56, 0x1.0fcbacp+0, 0x1.ebd3ff4ab16fcp-27, 0x1.9baf8afe34c8ep-3, 0x1.1a31b30440bbep-2, 0x1.a5d546b0f4477p-3, 0x1.fde9f7d924161p-3, 0x1.0f9dc067d9b3fp-2, 0x1.4cb1454513f0cp-2, 0x1.918ad9e49103fp-2},
    {0x1.675441329986ep-2, 0x1.d027ed2bb2edap-56, 0x1.109cd98p+0, -0x1.e3ccce304bc5dp-27, 0x1.a9120cbe5685ep-3, 0x1.20f18b0be2acp-2, 0x1.ba42a20e8ba32p-3, 0x1.0c2059c61b8f2p-2, 0x1.2284782be1355p-2, 0x1.66f1d7d122428p-2, 0x1.b728803f36897p-2},
    {0x1.6fdc83364f719p-2, 0x1.cc49c4fdd8042p-56, 0x1.1174ccp+0, 0x1.cbadbff12bc39p-28, 0x1.b6c77f3e7bca2p-3, 0x1.2805335250db9p-2, 0x1.cfc077a4653cfp-3, 0x1.1a3768f15ab37p-2, 0x1.36ebbdef26ep-2, 0x1.83aba406820cap-2, 0x1.e0c5651d32f29p-2},
    {0x1.786ba074fef93p-2, -0x1.73b1910f90a93p-56, 0x1.1253af8p+0, -0x1.f616257ea2decp-27, 0x1.c4d3ea6338818p-3, 0x1.2f711389ff8a4p-2, 0x1.e661eb1c69d77p-3, 0x1.294d070ff18d9p-2, 0x1.4cf803fc0b3cfp-2, 0x1.a322664329898p-2, 0x1.076e975910b62p-1},
    {0x1.8101d121bed2dp-2, 0x1.1db04b2b75f1fp-58, 0x1.1339afp+0, 0x1.d5527419d37cep-27, 0x1.d33b8cc4e63e5p-3, 0x1.3739e2fe0aea9p-2, 0x1.fe3bab1f37947p-3, 0x1.3975de382fefbp-2, 0x1.64d1a95c2c394p-2, 0x1.c5a217abbd278p-2, 0x1.20fe192f550b5p-1},
    {0x1.899f4edc962d3p-2, 0x1.3e919701b7c6dp-60, 0x1.1426fbp+0, -0x1.fcd592a1299bap-27, 0x1.e202df90fb4b1p-3, 0x1.3f64af08aaa6ap-2, 0x1.0bb20b9b6a221p-2, 0x1.4ac896e03961dp-2, 0x1.7ea574d1b4122p-2, 0x1.eb800c9c5d2ecp-2, 0x1.3d60fa4e04a35p-1},
    {0x1.924454c462cc4p-2, 0x1.f2cb742770a5cp-56, 0x1.151bc3p+0, -0x1.50a3cbcc9d57bp-27, 0x1.f12e9abc9c861p-3, 0x1.47f6e2294c4c6p-2, 0x1.18f9b4e9f6567p-2, 0x1.5d5e0fef63957p-2, 0x1.9aa520a18c947p-2, 0x1.0a8e1f2691c8dp-1, 0x1.5cf20936430bp-1},
    {0x1.9af11f89ba61cp-2, 0x1.a884c2416dce8p-56, 0x1.16183bp+0, -0x1.4a8c3ce745099p-28, 0x1.0061dcc826883p-2, 0x1.50f64bcbdfb22p-2, 0x1.2701f37c70ae5p-2, 0x1.71519dce85895p-2, 0x1.b907f9bc1bf4dp-2, 0x1.2171636b39548p-1, 0x1.8018d3ade3b92p-1},
    {0x1.a3a5ed82d9537p-2, 0x1.a2f7c3ea46d69p-57, 0x1.171c99p+0, 0x1.01d1705c611ddp-34, 0x1.0863bfcabf1b7p-2, 0x1.5a6928d510eb8p-2, 0x1.35d90810095dcp-2, 0x1.86c1517110ad3p-2, 0x1.da0b953f74155p-2, 0x1.3aa6cc076df58p-1, 0x1.a74ba36bbafdp-1},
    {0x1.ac62fec0b2a92p-2, 0x1.cb9f9a052f11fp-56, 0x1.182916p+0, -0x1.b687cd0cb0208p-27, 0x1.109fbef7deb6ep-2, 0x1.64562d09aa292p-2, 0x1.458e6f03ee033p-2, 0x1.9dce487781efcp-2, 0x1.fdf49fcf1ed2fp-2, 0x1.56733ba605254p-1, 0x1.d311d218ee5b6p-1},
    {0x1.b5289525368abp-2, 0x1.74049ce3d99e1p-57, 0x1.193dedp+0, -0x1.414cd776ad90fp-27, 0x1.1918cc962cd31p-2, 0x1.6ec48d6a30f4dp-2, 0x1.563300937888cp-2, 0x1.b69d07b907ce7p-2, 0x1.1287e56b76b7bp-1, 0x1.7524a4f7f1f02p-1, 0x1.0203428903cfdp+0},
    {0x1.bdf6f47ae6904p-2, 0x1.e7bfe76547424p-56, 0x1.1a5b5dp+0, -0x1.cd35463b562dfp-27, 0x1.21d207ca4ca5ep-2, 0x1.79bc0b9f13dedp-2, 0x1.67d914d3f69b1p-2, 0x1.d155e1b760053p-2, 0x1.27d96e421efb7p-1, 0x1.97136076362edp-1, 0x1.1d6df25777019p+0},
    {0x1.c6ce628dd132cp-2, -0x1.a252213096b1dp-58, 0x1.1b81a78p+0, -0x1.a25c8653242dfp-28, 0x1.2acec0080207cp-2, 0x1.8545029578832p-2, 0x1.7a94abf5bee52p-2, 0x1.ee256abe676e6p-2, 0x1.3f1ef40cf747fp-1, 0x1.bca3ba10ab1fp-1, 0x1.3c2f737a1daefp+0},
    {0x1.cfaf27460fe9fp-2, -0x1.8bf75f355f723p-57, 0x1.1cb112p+0, -0x1.eb90886198d3ep-29, 0x1.341278d2eebedp-2, 0x1.91687471015e6p-2, 0x1.8e7b9b5b3dd4fp-2, 0x1.069e7e5d35ba5p-1, 0x1.588e5aa2f5378p-1, 0x1.e647c0e02135ap-1, 0x1.5ebde54c356bdp+0},
    {0x1.d8998cc3e6049p-2, 0x1.885cf38c7579ep-56, 0x1.1de9e58p+0, -0x1.fe1dfbcae3f1ap-27, 0x1.3da0edd75f233p-2, 0x1.9e3019fbce473p-2, 0x1.a3a5c02eb8827p-2, 0x1.1769a69394475p-1, 0x1.74642f2a5a903p-1, 0x1.0a40b2785e4bfp+0, 0x1.85a1b2bad52aap+0},
    {0x1.e18ddf7da106bp-2, -0x1.58029cecb4d7bp-58, 0x1.1f2c6ep+0, 0x1.f1650ff439a63p-30, 0x1.477e1764a53b6p-2, 0x1.aba673c3a4c6dp-2, 0x1.ba2d38394ad5fp-2, 0x1.29928bf012631p-1, 0x1.92e497493946bp-1, 0x1.23f278d2e44a7p+0, 0x1.b178b88f23e24p+0},
    {0x1.ea8c6e5f5e67fp-2, -0x1.6a70e7b5a472cp-56, 0x1.2078fdp+0, 0x1.307478fe133adp-28, 0x1.51ae2f53ae20fp-2, 0x1.b9d6dd19b71efp-2, 0x1.d22ea1dbccc5bp-2, 0x1.3d3af10a789a7p-1, 0x1.b45c65f382823p-1, 0x1.408dfb1618a8bp+0, 0x1.e2fa04d8d981bp+0},
    {0x1.f3958aecddef4p-2, -0x1.fc135930a7786p-58, 0x1.21cfe78p+0, 0x1.53cc546f9b7afp-29, 0x1.5c35b665d4687p-2, 0x1.c8cda1320fcb1p-2, 0x1.ebc9642da328p-2, 0x1.52886c9a5ab93p-1, 0x1.d9225c6a3ecbep-1, 0x1.607458864a77dp+0, 0x1.0d7d27ade5071p+1},
    {0x1.fca989658baafp-2, -0x1.10e104cee0e3fp-57, 0x1.233187p+0, 0x1.ee60eec6fa1efp-27, 0x1.67197a297a074p-2, 0x1.d89812a8690c4p-2, 0x1.0390003784022p-1, 0x1.69a4e9287e745p-1, 0x1.00cc4fa230477p+0, 0x1.84150c2ced4cfp+0, 0x1.2d38a9108d98cp+1},
    {0x1.02e46075785a1p-1, 0x1.d1c9139aa7a36p-56, 0x1.249e3bp+0, -0x1.b1aba2320d33dp-29, 0x1.725e9b73b49e3p-2, 0x1.e944a5ba62b0ep-2, 0x1.122c37169efdap-1, 0x1.82bf37a2f1a3ap-1, 0x1.17173471984fcp+0, 0x1.abf04eb435d2cp+0, 0x1.51401929e64efp+1},
    {0x1.0779c5d4df4b8p-1, 0x1.d8e763d34303bp-55, 0x1.2616668p+0, 0x1.dee90e6779e93p-27, 0x1.7e0a958059501p-2, 0x1.fae30d92dc61bp-2, 0x1.21ce41d86e43ep-1, 0x1.9e0bb7f64ddfdp-1, 0x1.2fb102493e527p+0, 0x1.d899e8d67de28p+0, 0x1.7a3c9a6d2bcafp+1},
    {0x1.0c152382d7366p-1, -0x1.ee6913347c2a6p-55, 0x1.279a748p+0, -0x1.37e671d96f384p-27, 0x1.8a2345cc04426p-2, 0x1.06c22e8802d6ep-1, 0x1.328d364958a56p-1, 0x1.bbc51b62dcf93p-1, 0x1.4ae18feda4c2cp+0, 0x1.055e46aa8225bp+1, 0x1.a8f48424a8f02p+1},
};

// asin(y + y_lo) as an unnormalised double-double, for 0 <= y <= 1/2 and |y_lo| <= ulp(y):
// i is nearest 128 y, and h = (128 y - i)/128 is exact.
[[gnu::always_inline]] inline dd asin_near(double y, double y_lo)
{
    const double y128 = y * 128.0;
    const nearest_integer i = nearest(y128);
    const asin_entry& t = asin_table[i.index];
    const double h = (y128 - i.value) * 0x1p-7;
    const dd hs = split(h);
    const dd head = fast_two_sum(t.a0_hi, t.a1_hi * hs.hi);
    const double h2 = h * h;
    const double h4 = h2 * h2;
    const double poly =
        h2 * (((t.a2 + h * t.a3) + h2 * (t.a4 + h * t.a5)) + h4 * ((t.a6 + h * t.a7) + h2 * t.a8));
    const double tail = t.a0_lo + ((t.a1_hi * (hs.lo + y_lo) + t.a1_lo * h) + poly);
    return {head.hi, head.lo + tail};
}

// For 1/2 < y < 1: asin y = pi/2 - 2 asin s, s = sqrt((1 - y)/2) as a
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

double korval_asin(double x)
{
    const double ax = magnitude(x);
    if (!(ax <= 1.0)) {
        return invalid(x);
    }
    if (ax < asin_is_x) {
        return x;
    }
    if (ax <= 0.5) { // y_lo = -0: y + y_lo is y exactly, and the addition folds away
        const dd a = asin_near(ax, -0.0);
        return with_sign_of(a.hi + a.lo, x);
    }
    if (ax == 1.0) {
        return with_sign_of(half_pi.hi, x);
    }
    return with_sign_of(turned(half_pi, -2.0, asin_of_root(ax)), x);
}

double korval_acos(double x)
{
    const double ax = magnitude(x);
    if (!(ax <= 1.0)) {
        return invalid(x);
    }
    if (ax < asin_is_x) {
        return half_pi.hi + (half_pi.lo - x);
    }
    const auto n = static_cast<std::size_t>(bits_of(x) >> 63); // x < 0
    if (ax <= 0.5) { // pi/2 - asin x
        return turned(half_pi, plus_minus[n ^ 1U], asin_near(ax, -0.0));
    }
    if (ax == 1.0) {
        return fold_bases[2 * n].hi;
    }
    // 2 asin s for x > 1/2, pi - 2 asin s for x < -1/2
    return turned(fold_bases[2 * n], 2.0 * plus_minus[n], asin_of_root(ax));
}

} // extern "C"
