// korval_math.cpp - sine, cosine, sine and cosine together, two-argument
// arctangent, arcsine and arccosine for double, identical on every conforming
// processor and compiler.
//
// Method.  Sine and cosine reduce the argument to r = x - k pi/2, |r| <= pi/4,
// as a double-double: by Cody and Waite with pi/2 in four pieces below 2^20,
// and by Payne and Hanek with the bits of 2/pi above.  sin and cos of r then
// come from a table of sin and cos at multiples of 1/64 and short polynomials
// in the distance to the nearest one.  The arctangent of a ratio a/b <= 1
// comes from a table of atan(i/64) and atan((a - c b)/(b + c a)), c = i/64;
// arcsine and arccosine are arctangents of x and sqrt(1 - x^2), both in
// double-double.  Every step before the final addition is kept within about
// 2^-64 of the result, so the final rounding is correct except for arguments
// whose value lies that close to a midpoint of two doubles.
//
// Only double addition, subtraction, multiplication, division, square root
// and comparison, exact conversions and integer operations on the
// representation; evaluated in the written order (the build does not contract
// into fused multiply-add).

#include "korval_math.h"

#include <cstdint>
#include <cstring>

namespace {

using u64 = std::uint64_t;
__extension__ using u128 = unsigned __int128;

// A double-double: the value hi + lo, |lo| at most about one ulp of hi.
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

double magnitude(double x) { return double_of(bits_of(x) & ~sign_bit); }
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
// Below this magnitude |k| < 2^20 and the reduction of Cody and Waite holds.
constexpr double medium_limit = 0x1p20;

reduced reduce_medium(double x)
{
    const double shifted = x * inv_half_pi + round_shift;
    const double k = shifted - round_shift;
    const double a = x - k * pio2_1; // exact: a and k pio2_1 are within a factor 2
    const dd s1 = two_sum(a, -(k * pio2_2));
    const dd s2 = two_sum(s1.hi, -(k * pio2_3));
    const double low = (s1.lo + s2.lo) - k * pio2_4;
    return {fast_two_sum(s2.hi, low), static_cast<unsigned>(bits_of(shifted)) & 3U};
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
    if (upper) {
        ++quadrant;
        f2 = ~f2 + 1;
        u64 carry = (f2 == 0) ? 1 : 0;
        f1 = ~f1 + carry;
        carry = (carry != 0 && f1 == 0) ? 1 : 0;
        f0 = ~f0 + carry;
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

reduced reduce(double x) { return (magnitude(x) < medium_limit) ? reduce_medium(x) : reduce_large(x); }

// ---------------------------------------------------------------------------
// sin and cos of a reduced argument.

// sin(i/64) = s1 + s2 and cos(i/64) = c1 + c2 to within 2^-79 relative; s1
// and c1 have 26 significant bits, so their products with 26-bit halves are
// exact.
struct sin_cos_entry {
    double s1, s2, c1, c2;
};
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
// 1 - cos d = d^2 (c2 - d^2 (c4 - d^2 (c6 - d^2 c8))); for |d| <= 9/1024 the
// terms left out are below 2^-70 of the result.
constexpr double s3 = -0x1.5555555555555p-3;
constexpr double s5 = 0x1.1111111111111p-7;
constexpr double s7 = -0x1.a01a01a01a01ap-13;
constexpr double c2 = 0x1p-1;
constexpr double c4 = 0x1.5555555555555p-5;
constexpr double c6 = 0x1.6c16c16c16c17p-10;
constexpr double c8 = 0x1.a01a01a01a01ap-16;

// The distance d = |r| - i/64 to a table point, -7/1024 <= d <= 9/1024: i is
// rounded from 64 |r| + 7/16, so that d is exact (a multiple of 2^-59 below
// 2^-6 for i >= 1) whichever way that sum rounds.
struct offset {
    unsigned i;
    double d;
    dd halves;    // d = halves.hi + halves.lo, 26 bits each
    double d_lo;  // the low part of |r|
    double sin_m; // sin d - d
    double cos_m; // 1 - cos(d + d_lo), to first order in d_lo
};

offset offset_of(const dd& r)
{
    const bool negative = r.hi < 0;
    const double y = negative ? -r.hi : r.hi;
    const auto i = static_cast<unsigned>(y * 64.0 + 0.4375);
    const double d = y - static_cast<double>(i) * 0x1p-6;
    const double d_lo = negative ? -r.lo : r.lo;
    const double d2 = d * d;
    return {i, d, split(d), d_lo, d * d2 * (s3 + d2 * (s5 + d2 * s7)),
            d2 * (c2 - d2 * (c4 - d2 * (c6 - d2 * c8))) + d * d_lo};
}

// a cos d + b sin d for a = a1 + a2, b = b1 + b2 from the table: the exact
// head a1 + b1 d_hi, then the smaller terms, then one rounding.
double rotate(double a1, double a2, double b1, double b2, const offset& o)
{
    const dd head = fast_two_sum(a1, b1 * o.halves.hi);
    const double tail = a2 + ((b1 * o.halves.lo + (b2 * o.d + b1 * o.d_lo)) + ((b1 + b2) * o.sin_m - (a1 + a2) * o.cos_m));
    return head.hi + (head.lo + tail);
}

// sin |r| and cos |r|.
double sin_of(const offset& o)
{
    const sin_cos_entry& t = sin_cos_table[o.i];
    return rotate(t.s1, t.s2, t.c1, t.c2, o);
}

double cos_of(const offset& o)
{
    const sin_cos_entry& t = sin_cos_table[o.i];
    return rotate(t.c1, t.c2, -t.s1, -t.s2, o);
}

double negated_if(bool negate, double x) { return negate ? -x : x; }

// sin of a reduced argument in quadrant q (cos is sin in quadrant q + 1).
double sin_in_quadrant(const reduced& red, unsigned q)
{
    const offset o = offset_of(red.r);
    const bool r_negative = red.r.hi < 0;
    if ((q & 1U) == 0) {
        return negated_if(((q & 2U) != 0) != r_negative, sin_of(o));
    }
    return negated_if((q & 2U) != 0, cos_of(o));
}

// |x| below these: sin x rounds to x, cos x to 1.
constexpr double sin_is_x = 0x1p-26;
constexpr double cos_is_one = 0x1p-27;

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

// atan(a/b) as a double-double for 0 <= a <= b (double-doubles), with q the
// rounded ratio a/b >= atan_is_ratio and 2^-600 <= b <= 2^600:
// atan(i/64) + atan(u), u = (a - c b)/(b + c a), c = i/64 nearest q,
// |u| <= 1/128.  c has 7 bits, so c times a 26-bit half is exact.
dd atan_of_ratio(double q, const dd& a, const dd& b)
{
    const auto i = static_cast<unsigned>(q * 64.0 + 0.5);
    const double c = static_cast<double>(i) * 0x1p-6;
    const dd as = split(a.hi);
    const dd bs = split(b.hi);
    const dd num_head = two_sum(a.hi, -(c * bs.hi));
    const dd num = two_sum(num_head.hi, num_head.lo + ((a.lo - c * bs.lo) - c * b.lo));
    const dd den_head = fast_two_sum(b.hi, c * as.hi);
    const dd den = fast_two_sum(den_head.hi, den_head.lo + ((c * as.lo + b.lo) + c * a.lo));
    const double reciprocal = 1.0 / den.hi;
    const double u = num.hi * reciprocal;
    const dd back = two_product(u, den.hi);
    const double u_lo = ((((num.hi - back.hi) - back.lo) + num.lo) - u * den.lo) * reciprocal;
    const double u2 = u * u;
    const double poly = u * u2 * (t3 + u2 * (t5 + u2 * (t7 + u2 * t9)));
    const dd head = fast_two_sum(atan_table[i].hi, u);
    return fast_two_sum(head.hi, head.lo + ((atan_table[i].lo + u_lo) + poly));
}

// base + sign theta, rounded once.
double turned(const dd& base, double sign, const dd& theta)
{
    const dd head = two_sum(base.hi, sign * theta.hi);
    return head.hi + (head.lo + (base.lo + sign * theta.lo));
}

constexpr dd zero = {0.0, 0.0};

// The angle of (x, y) for x >= 0, y >= 0 as (a, b) = ordered magnitudes and
// the octant fold: theta = atan(a/b), then 0 + theta, pi/2 - theta,
// pi/2 + theta or pi - theta.
double folded(const dd& theta, bool y_larger, bool x_negative)
{
    if (y_larger) {
        return turned(half_pi, x_negative ? 1.0 : -1.0, theta);
    }
    return x_negative ? turned(pi, -1.0, theta) : turned(zero, 1.0, theta);
}

// ---------------------------------------------------------------------------
// sqrt(1 - x^2) for 0 <= x < 1 as a double-double.

dd sqrt_one_minus_square(double x)
{
    dd w;
    if (x >= 0.5) { // (1 - x)(1 + x), 1 - x exact
        const double t = 1.0 - x;
        const dd s = fast_two_sum(1.0, x);
        const dd p = two_product(t, s.hi);
        w = fast_two_sum(p.hi, p.lo + t * s.lo);
    } else {
        const dd p = two_product(x, x);
        const dd h = fast_two_sum(1.0, -p.hi);
        w = {h.hi, h.lo - p.lo};
    }
    const double s = __builtin_sqrt(w.hi);
    const dd back = two_product(s, s);
    return {s, (((w.hi - back.hi) - back.lo) + w.lo) / (2.0 * s)};
}

// Below this magnitude asin x rounds as x does, and acos x as pi/2 - x.
constexpr double asin_is_x = 0x1p-60;

} // namespace

extern "C" {

double korval_sin(double x)
{
    const double ax = magnitude(x);
    if (ax < sin_is_x) {
        return x;
    }
    if (!(ax <= largest)) {
        return x - x;
    }
    const reduced red = reduce(x);
    return sin_in_quadrant(red, red.quadrant);
}

double korval_cos(double x)
{
    const double ax = magnitude(x);
    if (ax < cos_is_one) {
        return 1.0;
    }
    if (!(ax <= largest)) {
        return x - x;
    }
    const reduced red = reduce(x);
    return sin_in_quadrant(red, red.quadrant + 1);
}

void korval_sincos(double x, double *s, double *c)
{
    const double ax = magnitude(x);
    if (ax < cos_is_one || !(ax <= largest)) {
        *s = korval_sin(x);
        *c = korval_cos(x);
        return;
    }
    const reduced red = reduce(x);
    const offset o = offset_of(red.r);
    const double sin_r = negated_if(red.r.hi < 0, sin_of(o));
    const double cos_r = cos_of(o);
    switch (red.quadrant) {
    case 0: *s = sin_r; *c = cos_r; break;
    case 1: *s = cos_r; *c = -sin_r; break;
    case 2: *s = -sin_r; *c = -cos_r; break;
    default: *s = -cos_r; *c = sin_r; break;
    }
}

double korval_atan2(double y, double x)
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
    if (q >= atan_is_ratio) {
        if (b > 0x1p600) {
            a *= 0x1p-600;
            b *= 0x1p-600;
        } else if (b < 0x1p-600) {
            a *= 0x1p600;
            b *= 0x1p600;
        }
        theta = atan_of_ratio(q, {a, 0.0}, {b, 0.0});
    }
    const bool x_negative = (bits_of(x) & sign_bit) != 0;
    return with_sign_of(folded(theta, y_larger, x_negative), y);
}

double korval_asin(double x)
{
    const double ax = magnitude(x);
    if (!(ax <= 1.0)) {
        return (x - x) / (x - x);
    }
    if (ax < asin_is_x) {
        return x;
    }
    if (ax == 1.0) {
        return with_sign_of(half_pi.hi, x);
    }
    const dd v = sqrt_one_minus_square(ax);
    const bool x_larger = ax > v.hi;
    const dd a = x_larger ? v : dd{ax, 0.0};
    const dd b = x_larger ? dd{ax, 0.0} : v;
    return with_sign_of(folded(atan_of_ratio(a.hi / b.hi, a, b), x_larger, false), x);
}

double korval_acos(double x)
{
    const double ax = magnitude(x);
    if (!(ax <= 1.0)) {
        return (x - x) / (x - x);
    }
    if (ax < asin_is_x) {
        return half_pi.hi + (half_pi.lo - x);
    }
    if (ax == 1.0) {
        return (x > 0) ? 0.0 : pi.hi;
    }
    const dd v = sqrt_one_minus_square(ax);
    const bool v_larger = v.hi > ax;
    const dd a = v_larger ? dd{ax, 0.0} : v;
    const dd b = v_larger ? v : dd{ax, 0.0};
    return folded(atan_of_ratio(a.hi / b.hi, a, b), v_larger, x < 0);
}

} // extern "C"
