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
// Arcsine on [0, 1/2] comes from Taylor polynomials about i/128, up to
// 1 - 2^-5 from Taylor polynomials about points spaced in proportion to the
// distance to 1, and above from asin y = pi/2 - 2 asin sqrt((1 - y)/2);
// arccosine from the same.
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
// The reduction of large arguments multiplies a 53-bit significand by 64-bit words of 2/pi, so a
// product can reach 53 + 64 = 117 bits and needs an integer wider than the standard types offer.
// The __extension__ mark keeps a pedantic build from complaining about the non-standard type.
__extension__ using u128 = unsigned __int128;

// A double-double: the value hi + lo, |lo| at most about one ulp of hi; an
// unnormalised one (|lo| below 2^-14 |hi|) where a function says so, for a
// caller that adds lo to smaller terms before its one rounding.
struct dd {
    // In a normalised pair hi is already the value rounded to double. In an unnormalised one it
    // can be off by more than that, so a caller has to add lo, together with its own small terms,
    // before it hands out a result.
    double hi;
    // Holds what rounding took away from hi, so it may have the opposite sign: in atan_table the
    // row for i = 1 has a positive hi and a negative lo. Dropping it would leave a plain double
    // and lose the extra bits that make the one final rounding come out right.
    double lo;
};

// Copying the bytes is the defined way to look at a representation; reading the double through an
// integer pointer would break the aliasing rules. The sign of a zero and the payload of a NaN
// survive. For non-negative doubles the integer order of these patterns is the numeric order, with
// infinity above the finite values and NaN above infinity, and moderate() and within() build on
// that.
u64 bits_of(double x)
{
    u64 b = 0;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

// The inverse of bits_of, with no check of the pattern: an exponent field of all ones gives an
// infinity or a NaN. power_of_two depends on it to build a value from its exponent field alone, so
// e = 3 puts 1026 in that field and gives 8.0, and asin_high uses it to build the middle of an
// interval.
double double_of(u64 b)
{
    double x = 0;
    std::memcpy(&x, &b, sizeof x);
    return x;
}

constexpr u64 sign_bit = u64{1} << 63;
// The greatest finite double. The tests against it are written !(v <= largest), which is true for
// an infinity and also for NaN, since every ordered comparison with NaN is false; turning one into
// v > largest would let NaN through.
constexpr double largest = 0x1.fffffffffffffp1023;

// Clears the sign bit and nothing else, so -0.0 becomes +0.0 and a NaN stays a NaN. The entry
// points work on magnitudes and put the sign back at the end, which makes sine, arcsine and the
// sign of y in the arctangent exactly odd.
double magnitude(double x) { return __builtin_fabs(x); } // a bit operation, never a call
// Flips the sign of x when sign is negative; it does not copy the sign. The two agree only while x
// has a clear sign bit, which the callers ensure by passing results computed from magnitudes. So
// 0.5 with a sign of -0.0 gives -0.5, but a negative x with a negative sign would come back
// positive.
double with_sign_of(double x, double sign) { return double_of(bits_of(x) ^ (bits_of(sign) & sign_bit)); }
// 2^e for a normal result.
double power_of_two(int e) { return double_of(static_cast<u64>(1023 + e) << 52); }

// s + e == a + b exactly.
dd two_sum(double a, double b)
{
    // No order of size is required of a and b, unlike in fast_two_sum, which is why this longer
    // form is used where two operands may nearly cancel. The error terms exist only because each
    // operation rounds on its own: a build that reassociates floating-point arithmetic would
    // simplify them to zero.
    const double s = a + b;
    // The share of b that really went into s. With a = 1 and b = 2^-60, s is 1 and bb is 0, so the
    // line below finds nothing missing from a and b - bb = 2^-60 missing from b, and returns the
    // pair (1, 2^-60).
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// s + e == a + b exactly when a == 0 or the exponent of a is at least b's.
dd fast_two_sum(double a, double b)
{
    // Three operations in place of six, at the price of the precondition. With the order broken,
    // say a = 2^-60 and b = 1, s rounds to 1, s - a rounds to 1 as well, and the returned error is
    // 0, so the 2^-60 disappears without a sign. A caller must therefore pass the larger term
    // first, or a zero.
    const double s = a + b;
    return {s, b - (s - a)};
}

// x == hi + lo, hi with 26 significant bits, lo with 26 and a sign.
constexpr double split_factor = 134217729.0; // 2^27 + 1
// Cuts a double into two halves short enough that the product of any two halves fits in 53 bits.
// The products in two_product, in the table rotation and in the arcsine head are exact because of
// this.
dd split(double x)
{
    // The product overflows once |x| passes about 2^996, and the halves then become NaN. The
    // arctangent stays clear of that by admitting a larger argument of at most 2^600 and scaling
    // others first; the other callers split values of magnitude at most about 1.
    const double t = x * split_factor;
    // Subtracting t - x rounds away the low bits of x. For x = 1 + 2^-52, t rounds to 2^27 + 1 +
    // 2^-25 and t - x rounds to 2^27 + 2^-25, so hi is 1 and the remainder x - hi is 2^-52. The
    // parentheses matter: simplified algebraically, hi would just be x.
    const double hi = t - (t - x);
    return {hi, x - hi};
}

// p + e == a * b exactly, for products and parts in the normal range.
dd two_product(double a, double b)
{
    // The rounded product; the error is rebuilt from the four partial products, largest first, so
    // that each partial sum cancels against p. For a = b = 1 + 2^-52, p is 1 + 2^-51. The terms
    // run 1 - p = -2^-51, then plus 2^-52 twice, which gives 0, then plus 2^-104, and that is
    // exactly the rounding error.
    const double p = a * b;
    const dd as = split(a);
    const dd bs = split(b);
    return {p, ((as.hi * bs.hi - p) + as.hi * bs.lo + as.lo * bs.hi) + as.lo * bs.lo};
}

// pi/2 and pi as double-doubles (to 2^-107 relative).
constexpr dd half_pi = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};
// Both parts are those of half_pi with the exponent raised by one, and doubling is exact, so pi -
// theta and pi/2 - theta start from constants that agree to the last bit. If one constant were
// changed, the other would have to change with it.
constexpr dd pi = {0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53};

// ---------------------------------------------------------------------------
// Argument reduction: x = k pi/2 + r, |r| <= pi/4 (a hair more when k is
// rounded the other way near a midpoint), quadrant = k mod 4.

struct reduced {
    // The remainder keeps a low part because it is a small difference of large numbers: rounded to
    // one double, its error would pass straight into the sine near a multiple of pi.
    dd r;
    // Both reductions return this masked to 0..3. The cosine then adds 1, which may give 4, and
    // sin_in_quadrant masks again, so neither side has to care about the wrap.
    unsigned quadrant;
};

// pi/2 = pio2_1 + pio2_2 + pio2_3 + pio2_4 to within 2^-159; the first three
// have 33 significant bits, so k pio2_j is exact for |k| < 2^20.
constexpr double pio2_1 = 0x1.921fb544p+0;
// Each of the first three pieces ends in enough zero bits that its product with k of up to 20 bits
// still fits in 53, since 33 + 20 = 53. A larger limit for k would therefore need shorter pieces,
// and with them more pieces.
constexpr double pio2_2 = 0x1.0b4611a6p-34;
constexpr double pio2_3 = 0x1.3198a2ep-69;
// The last piece uses the full 53 bits, so its product with k is rounded. That is harmless at its
// size, below 2^-83 for |k| < 2^20. reduce_medium leaves this piece out, and only
// reduce_near_multiple subtracts it.
constexpr double pio2_4 = 0x1.b839a252049c1p-104;
// This is 2/pi rounded to double, and it serves only to choose k. An error here can pick the
// neighbouring k when x lies almost midway between two multiples, but x - k pi/2 stays a true
// reduction for either choice; only |r| ends slightly above pi/4, which the table still covers.
constexpr double inv_half_pi = 0x1.45f306dc9c883p-1;
// Adding and subtracting 1.5 * 2^52 rounds to an integer; the sum's low
// significand bits are that integer modulo 2^51.
constexpr double round_shift = 0x1.8p52;

// The integer n nearest v, |v| < 2^31: n as a double and, modulo 2^32, as
// an index.
struct nearest_integer {
    // The integer as a double, ready to be multiplied by the pieces of pi/2 or subtracted from the
    // argument without a conversion.
    double value;
    // A negative n appears in two's complement. For n = -1 this is 0xffffffff, whose low two bits
    // are 3, the right quadrant for one step back, and adding an offset to it wraps to the proper
    // table index.
    unsigned index;
};
// Relies on the default rounding mode, to nearest with ties to even, and on the two additions not
// being merged by the compiler. Halves go to the even neighbour: 0.5 gives 0 and 1.5 gives 2. The
// callers accept either neighbour at a tie.
nearest_integer nearest(double v)
{
    // Near 1.5 * 2^52 neighbouring doubles are 1 apart, so the sum itself does the rounding: v =
    // 2.6 lands 3 above the shift, and both the value and the index come out as 3. The factor 1.5
    // leaves room below, so a negative v stays in the same binade and its low bits still count in
    // steps of one.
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
    // a and k pio2_2 may nearly cancel and either may be the larger, so the order-free two_sum is
    // needed. Arguments with |x| < 2^-12 also arrive here, with k = 0; the products are then zero
    // and x comes back unchanged with a zero low part.
    const dd s1 = two_sum(a, -(k * pio2_2));
    // The leading bits of pi/2 may all have cancelled by now, so the third piece can still reach
    // the leading part of the result. Its sum has to be exact too, with the error kept in s2.lo.
    const dd s2 = two_sum(s1.hi, -(k * pio2_3));
    // Gathers the two exact errors and the fourth piece. This is the first place where a rounding
    // is allowed, because these terms are far below the leading part s2.hi.
    const double low = (s1.lo + s2.lo) - k * pio2_4;
    return fast_two_sum(s2.hi, low);
}

// a = x - k pio2_1 is exact (a and k pio2_1 are within a factor 2).  When
// |a - k pio2_2| >= 2^-12 > 2 |k pio2_2|, a outweighs k pio2_2, so one
// fast two-sum is exact, and k pio2_3 (below 2^-48) and k pio2_4 (below
// 2^-83) need no more than one rounding within 2^-70 of r.
reduced reduce_medium(double x)
{
    // For x = 3, x times 2/pi is 1.9099, so k = 2 and the quadrant is 2, and r becomes 3 - pi =
    // -0.14159. In quadrant 2 the sine is -sin r, which gives 0.14112, the sine of 3.
    const nearest_integer n = nearest(x * inv_half_pi);
    const double k = n.value;
    // The mask works for negative k as well, because the index holds k modulo 2^32. For x = -1, k
    // is -1, the index is 0xffffffff and the quadrant is 3, with r = -1 + pi/2 = 0.5708; the
    // result -cos(0.5708) = -0.8415 is the sine of -1.
    const unsigned quadrant = n.index & 3U;
    const double a = x - k * pio2_1;
    const double w = k * pio2_2;
    const double r = a - w;
    // Leaves for the longer path when too little of a remains for the single fast two-sum below to
    // be exact. That happens near a multiple of pi/2, and also for a small x with k = 0, where a
    // is x itself.
    if (!(magnitude(r) >= near_multiple)) {
        return {reduce_near_multiple(a, k), quadrant};
    }
    // (a - r) - w recovers the rounding error of r = a - w, and the third piece is then taken off.
    // The fourth piece is left out: it is below 2^-83 while |r| is at least 2^-12, a share under
    // 2^-70 of the result.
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
    // Turns the bit number, which counts from 1 after the point, into an offset from 0, so that p
    // / 64 and p % 64 give the word and the position in it.
    const int p = j - 1;
    // Arises for moderately large arguments, whose window starts before the binary point. The
    // smallest j that reduce_large asks for is 20 - 53 = -33, which makes p = -34: the first word
    // is shifted right by 34 and zeros fill the places in front of the point.
    if (p < 0) {
        return two_over_pi[0] >> -p;
    }
    // The largest request comes from exponent 1023, where j is 970 and the third word starts at
    // bit 1098. Then p = 1097, w = 17 and s = 9, so words 17 and 18 are read, inside the table of
    // 22.
    const auto w = static_cast<unsigned>(p / 64);
    const int s = p % 64;
    // A window on a word boundary needs its own case, since 64 - s would be 64 and a shift of a
    // 64-bit value by 64 is undefined in C++. Otherwise the window joins the low bits of one word
    // to the high bits of the next.
    return (s == 0) ? two_over_pi[w] : (two_over_pi[w] << s) | (two_over_pi[w + 1] >> (64 - s));
}

// For finite |x| >= 2^20: x = m 2^(e - 52) with the integer m < 2^53, and
// x 2/pi modulo 4 is m times the 192 bits of 2/pi from bit e - 53 on,
// scaled by 2^-190 (earlier bits give multiples of 4; later ones change it by
// less than 2^-137).  The fraction, rounded to the nearest quadrant and
// normalised, becomes r = f pi/2 in double-double.
reduced reduce_large(double x)
{
    // x must be finite, since the exponent field of an infinity or a NaN would be taken for an
    // ordinary one; sin_outside turns those away first. As an example, x = 2^20 times 2/pi is
    // 667544.2144: the integer part is a multiple of 4, so the quadrant is 0, and r is 0.2144 pi/2
    // = 0.3368.
    const u64 b = bits_of(x);
    // The mask also drops the sign, which sits just above the exponent field. The computation runs
    // on |x|, and the sign is brought back in at the end.
    const int e = static_cast<int>((b >> 52) & 0x7ff) - 1023;
    // Restores the leading 1 that a normal double leaves implicit. Arguments here are at least
    // 2^20, so no subnormal can arrive and the bit is right to set.
    const u64 m = (b & ((u64{1} << 52) - 1)) | (u64{1} << 52);
    const int j = e - 53;
    // The product of m and the 192-bit window is formed in three columns. This is the lowest one;
    // its upper half carries into the middle column.
    const u128 p2 = static_cast<u128>(m) * two_over_pi_bits(j + 128);
    const u128 p1 = static_cast<u128>(m) * two_over_pi_bits(j + 64);
    // A plain 64-bit product that is allowed to wrap. Whatever overflows has a weight of 4 or more
    // in units of a quarter turn, so it stands for whole turns and does not affect the sine or
    // cosine.
    const u64 p0 = m * two_over_pi_bits(j); // only its low word reaches bit 191
    // Adds two values below 2^64 in 128 bits, so the carry out of the middle column is kept in the
    // upper half and passed on to w1. In 64-bit arithmetic that carry would vanish and the result
    // would be off in the leading word.
    const u128 t = (p2 >> 64) + static_cast<u64>(p1);
    const u64 w1 = static_cast<u64>(t >> 64) + static_cast<u64>(p1 >> 64) + p0;
    const auto w2 = static_cast<u64>(t);
    const auto w3 = static_cast<u64>(p2);
    // The 192-bit number is x 2/pi modulo 4 scaled by 2^190, so its top two bits are the integer
    // part, 0 to 3, and the remaining 190 are the fraction.
    unsigned quadrant = static_cast<unsigned>(w1 >> 62);
    // The fraction f = f0:f1:f2 / 2^192.
    u64 f0 = (w1 << 2) | (w2 >> 62);
    // Moves the fraction up by the two bits just read as the quadrant, so that f0 starts with the
    // bit worth 1/2. The same shift continues through f2, which is filled with zeros at the
    // bottom.
    u64 f1 = (w2 << 2) | (w3 >> 62);
    u64 f2 = w3 << 2;
    // Folding the upper half onto a negative remainder keeps |r| at or below pi/4, the range the
    // table of sines serves. Without it r would run up to pi/2.
    const bool upper = (f0 >> 63) != 0; // f >= 1/2: the next quadrant, r = (f - 1) pi/2
    // Replaces f by 1 - f and remembers the sign in upper. For f = 3/4, f0 is 0xc000000000000000
    // with zeros below and becomes 0x4000000000000000, that is 1/4; the result is one quadrant
    // further on with r = -(1/4) pi/2.
    if (upper) { // negate f0:f1:f2 modulo 2^192
        // May reach 4 here; the mask in the return statement brings that back to 0.
        ++quadrant;
        const u128 low = (static_cast<u128>(f1) << 64) | f2;
        // The +1 of a two's complement negation gets as far as the top word only if the two lower
        // words are both zero, hence the test on low. Adding it unconditionally, or never, would
        // put f off by 2^-64 in one case or the other.
        f0 = ~f0 + ((low == 0) ? 1 : 0);
        const u128 negated = 0 - low;
        f1 = static_cast<u64>(negated >> 64);
        f2 = static_cast<u64>(negated);
    }
    // Follows the weight of the words while they are shifted, so that the final conversion can
    // restore the true size of f. A shift of the words by n bits has to be matched by subtracting
    // n here.
    int scale = -192; // f = (f0 2^128 + f1 2^64 + f2) 2^scale
    // An argument very close to a multiple of pi/2 leaves leading words of zeros. Moving whole
    // words up first guarantees a non-zero f0 for the count of leading zeros below, whose builtin
    // has no defined result for 0.
    while (f0 == 0) { // at most twice: |f| > 2^-70 for every double
        f0 = f1;
        f1 = f2;
        f2 = 0;
        scale -= 64;
    }
    const int lz = __builtin_clzll(f0);
    // With the top bit already set nothing needs moving, and the shifts by 64 - lz would become
    // shifts by 64, which are undefined. Otherwise the bits are moved up until the top one of f0
    // is set, so that fh gets a full 53 significant bits even if f is small.
    if (lz != 0) {
        f0 = (f0 << lz) | (f1 >> (64 - lz));
        f1 = (f1 << lz) | (f2 >> (64 - lz));
        scale -= lz;
    }
    // Takes the top 53 bits of f0, which convert to double exactly. A unit of f0 weighs 2^(scale +
    // 128), and dropping 11 bits raises that to 2^(scale + 139). For f = 0.2144 two leading zeros
    // are removed, scale is -194 and the factor is 2^-55.
    const double fh = static_cast<double>(f0 >> 11) * power_of_two(scale + 139);
    // The next 53 bits: the 11 left over from f0, placed above the top 42 of f1. A unit of f1
    // weighs 2^(scale + 64), and dropping 22 bits makes it 2^(scale + 86). The conversion is exact
    // again, so fh + fl holds f to 106 bits.
    const double fl = static_cast<double>(((f0 & 0x7ff) << 42) | (f1 >> 22)) * power_of_two(scale + 86);
    const dd p = two_product(fh, half_pi.hi);
    // Multiplies the two double-doubles. The head is exact through p, the two cross products join
    // the low part, and fl times half_pi.lo is left out, being about 2^-106 of the result.
    const dd r = fast_two_sum(p.hi, p.lo + (fh * half_pi.lo + fl * half_pi.hi));
    // There are two reasons to flip r, the fold onto the next quadrant and a negative x, and they
    // cancel when both hold; hence the comparison instead of an or.
    const bool negative = upper != (x < 0);
    // From |x| = k pi/2 + r follows x = -k pi/2 - r, so the quadrant is negated along with r.
    // Unsigned arithmetic makes this well defined: quadrant 1 becomes 0xffffffff, and the mask
    // turns that into 3.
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
// Row i belongs to the angle i/64, and the last row is i = 51. A remainder of pi/4 gives 64 *
// 0.7854 = 50.27, which rounds to 50, so one that is a hair larger still finds its row. The
// leading parts must keep their short 26-bit form if the table is ever regenerated, since rotate
// multiplies them without an error term.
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
// This is 1/120 rounded. The sine coefficients carry their alternating signs themselves, so the
// polynomial in offset_of adds throughout.
constexpr double s5 = 0x1.1111111111111p-7;
// This is -1/5040 rounded, the last sine term kept. With |d| <= 1/128 it is already tiny against
// d, which is why plain doubles are enough for it.
constexpr double s7 = -0x1.a01a01a01a01ap-13;
// The cosine coefficients 1/2, 1/24 and 1/720 are stored positive, and the subtractions in
// offset_of supply the alternating signs. A change to one of these signs has to be made together
// with the formula.
constexpr double c2 = 0x1p-1;
constexpr double c4 = 0x1.5555555555555p-5;
constexpr double c6 = 0x1.6c16c16c16c17p-10;

// The distance d = r - i/64 to the nearest table point, |d| <= 1/128: d is
// (64 r - i)/64, exact (64 r and i are within a factor 2 for i != 0).
struct offset {
    // For a negative i this is the two's complement value, and adding zero_point wraps it into the
    // table: i = -3 is 0xfffffffd and selects entry 48 when zero_point is 51.
    unsigned i;   // i modulo 2^32
    double d;
    // Has at most 26 significant bits, so its product with the 26-bit leading part of a table
    // value is exact. That product is the head of rotate.
    double d_hi;  // d to 26 bits
    // The part of the distance too small for the exact head. It includes the low part of the
    // reduced argument, and here is the one place where that low part enters the result.
    double low;   // d - d_hi plus the low part of r
    // Kept as the small difference sin d - d and not as sin d, because the leading term d is added
    // exactly elsewhere. Folding d in here would round it too early.
    double sin_m; // sin d - d
    // Also a small difference: cos d is close to 1, and storing it whole would lose the low bits
    // of d^2/2.
    double cos_m; // 1 - cos d
};

// Depends on the remainder alone, not on the quadrant, so a sine and a cosine of the same argument
// can share one result. korval_sincos does so.
offset offset_of(const dd& r)
{
    // Multiplying by 64 changes only the exponent and is exact. For r = 0.3368, r64 is 21.555, the
    // nearest point is i = 22 and d is -0.445/64 = -0.0070, inside the bound of 1/128 = 0.0078.
    const double r64 = r.hi * 64.0;
    const nearest_integer i = nearest(r64);
    const double d = (r64 - i.value) * 0x1p-6;
    const double d2 = d * d;
    // Splits d once, so that both calls of rotate made by korval_sincos can use the halves.
    const dd halves = split(d);
    return {i.index, d, halves.hi, halves.lo + r.lo, d * d2 * (s3 + d2 * (s5 + d2 * s7)),
            d2 * (c2 - d2 * (c4 - d2 * c6))};
}

// a cos d + b sin d for a = p[0] + p[1] = sum[0], b = p[2] + p[3] = sum[1]
// from the table: the exact head p[0] + p[2] d_hi, then the smaller terms,
// then one rounding.
double rotate(const double* p, const double* sum, const offset& o)
{
    // Uses a cos d + b sin d = a + b d + b (sin d - d) - a (1 - cos d). The first two terms
    // dominate and are added here without error: the product is exact, and a is either 0 or the
    // larger term, since the smallest non-zero table sine is about 1/64 while b d stays within
    // 1/128.
    const dd head = fast_two_sum(p[0], p[2] * o.d_hi);
    // The small terms in one plain sum: the low part of a, the rest of b d and the two
    // corrections. The corrections take the rounded sums of the table parts, because at their size
    // the extra bits would not reach the result.
    const double tail = p[1] + ((p[2] * o.low + p[3] * o.d) + (sum[1] * o.sin_m - sum[0] * o.cos_m));
    // The addition of head.hi comes last, so that it is the one rounding that counts. Adding the
    // terms from left to right instead would round at full size more than once.
    return head.hi + (head.lo + tail);
}

// The table in the order the rotations read it, at the points i/64 for
// -50 <= i <= 50 (sin odd and cos even in i): parts s1, s2, c1, c2, -s1,
// -s2, -c1, -c2, s1, s2 and sums s, c, -s, -c, s, so that sin(i/64 + d +
// q pi/2) takes (s, c), (c, -s), (-s, -c) or (-c, s) from offset q, chosen
// by index rather than branch.
struct rotation_entry {
    // Ten values, because quadrant q reads four of them from position 2q: quadrant 3 starts at 6
    // and ends at 9. The last two repeat the first two for that reason.
    double parts[10];
    // Five values by the same scheme: quadrant q reads the two from position q, so quadrant 3
    // reads -c and s.
    double sums[5];
};
// Taken from the table itself, so a row added or removed changes zero_point and the size of the
// signed table along with it.
constexpr std::size_t table_points = sizeof sin_cos_table / sizeof sin_cos_table[0];
// As an unsigned int it has the width of offset::i, and that makes the sum wrap for negative i. In
// a 64-bit type, i + zero_point would become an index of about 2^32.
constexpr unsigned zero_point = table_points - 1; // the entry of i = 0; i + zero_point wraps modulo 2^32
struct rotation_table {
    // Entries for -i and i on both sides of one shared entry for 0, which is why the count is
    // twice the points less one.
    rotation_entry entry[2 * table_points - 1];
};
// Runs during compilation, so the finished table is constant data and is ready even if a sine is
// taken while static objects are still being constructed.
constexpr rotation_table rotations_of_table()
{
    rotation_table r{};
    for (std::size_t j = 0; j < 2 * table_points - 1; ++j) {
        // Entries below zero_point stand for negative angles. They take the row of the positive
        // angle and negate only the sine, since the cosine is even.
        const bool negative = j < zero_point;
        const sin_cos_entry& t = sin_cos_table[negative ? zero_point - j : j - zero_point];
        const double s1 = negative ? -t[0] : t[0];
        const double s2 = negative ? -t[1] : t[1];
        const double k1 = t[2];
        const double k2 = t[3];
        // The signs follow from sin(t + pi/2) = cos t and cos(t + pi/2) = -sin t, applied once for
        // each quadrant. The order here and the strides 2k and k in sin_in_quadrant belong
        // together.
        r.entry[j] = {{s1, s2, k1, k2, -s1, -s2, -k1, -k2, s1, s2},
                      {s1 + s2, k1 + k2, -(s1 + s2), -(k1 + k2), s1 + s2}};
    }
    return r;
}
// Marked constexpr so that the table has to be computed at compile time; a form that the compiler
// cannot evaluate then fails to build and does not fall back to start-up code.
constexpr rotation_table rotations = rotations_of_table();

// sin(r + q pi/2): sin r, cos r, -sin r or -cos r (cos x is sin in quadrant
// q + 1).
double sin_in_quadrant(const offset& o, unsigned q)
{
    // The unsigned sum wraps for negative i. Its range is not checked: the bound on |r| that the
    // reductions guarantee is what keeps the index inside the table.
    const rotation_entry& t = rotations.entry[o.i + zero_point];
    // For q = 1 the pointers reach c1, c2, -s1, -s2 and c, -s, so rotate computes cos t cos d -
    // sin t sin d, which is cos(t + d). The mask also lets a caller pass quadrant + 1 without
    // reducing it.
    const std::size_t k = q & 3U;
    return rotate(&t.parts[2 * k], &t.sums[k], o);
}

// Below this magnitude sin x rounds to x and cos x to 1.
constexpr double tiny_angle = 0x1p-27;

// Whether tiny_angle <= |x| < medium_limit, by one unsigned comparison of
// the representations (NaN and the infinities lie above).
bool moderate(double x)
{
    // Subtracting the lower bound makes smaller patterns wrap to huge numbers, so one comparison
    // rejects both sides: x = 0 wraps around and fails just as x = 2^20 does. The sign is masked
    // off first, and the upper end is excluded, so 2^20 itself goes to reduce_large.
    const u64 low = bits_of(tiny_angle);
    return (bits_of(x) & ~sign_bit) - low < bits_of(medium_limit) - low;
}

// sin x (shift 0) or cos x (shift 1) outside the moderate range.
[[gnu::noinline]] double sin_outside(double x, unsigned shift)
{
    // The tests run from tiny to non-finite to large, and what is left for reduce_large is finite
    // and at least 2^20, as that function requires. This holds only because the callers have
    // already taken out the moderate range.
    const double ax = magnitude(x);
    if (ax < tiny_angle) {
        // Returning x itself keeps the sign of zero, so the sine of -0.0 is -0.0. The first
        // omitted term is x^2/6 of x, less than 2^-56 for |x| < 2^-27, too little to change the
        // rounded value.
        return (shift == 0) ? x : 1.0;
    }
    if (!(ax <= largest)) {
        // An infinity minus itself is an invalid operation and gives NaN, and a NaN operand passes
        // through as NaN, so both kinds of input end in a NaN from one expression.
        return x - x;
    }
    const reduced red = reduce_large(x);
    // Adding the shift to the quadrant turns the sine into the cosine, since cos x = sin(x +
    // pi/2).
    return sin_in_quadrant(offset_of(red.r), red.quadrant + shift);
}

// Each result comes from a call of its own, so a large argument is reduced twice. The values are
// the same bits that korval_sin and korval_cos return, because those functions make the same
// calls.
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
// This is 1/5 rounded. As in the sine series, the coefficients hold their own alternating signs.
constexpr double t5 = 0x1.999999999999ap-3;
// This is -1/7 rounded.
constexpr double t7 = -0x1.2492492492492p-3;
// This is 1/9 rounded and ends the series. The first omitted term is u^11/11, which for |u| of
// about 1/128 is near 2^-73 of u, below the accuracy that the low parts keep.
constexpr double t9 = 0x1.c71c71c71c71cp-4;

// Below this ratio atan q rounds as q does to well within 2^-100.
constexpr double atan_is_ratio = 0x1p-60;

// atan(a/b) as an unnormalised double-double, for 0 <= a <= b with 2^-600 <= b <= 2^600
// and q, the rounded ratio a/b, at least atan_is_ratio: atan c + atan u,
// u = (a - c b)/(b + c a), with c = i/64 nearest q (so |u| <= 1/128 and
// more; c has 7 bits, so c times a 26-bit half of a or b is exact).
[[gnu::always_inline]] inline dd atan_of_ratio(double q, double a, double b)
{
    // With a = 1 and b = 3, 64 q is 21.33, so i = 21 and c = 0.328125. Then u = 0.015625/3.328125
    // = 0.0046948, and atan c + u is about 0.32175, the arctangent of 1/3. Since a <= b, i is at
    // most 64, the last row of the table.
    const nearest_integer n = nearest(q * 64.0);
    const unsigned i = n.index;
    // q only selects the table point. Its rounding error does not enter the result, because u is
    // computed afresh from a and b for whatever c was chosen.
    const double c = n.value * 0x1p-6;
    const dd as = split(a);
    const dd bs = split(b);
    // a and c b are nearly equal, so the difference cancels strongly and needs the order-free
    // exact sum. b is taken in halves because c times a half is exact while c times b need not be.
    const dd num_head = two_sum(a, -(c * bs.hi));
    const dd num = two_sum(num_head.hi, num_head.lo - c * bs.lo);
    // Here nothing cancels: both terms are non-negative and c a does not exceed b, so the shorter
    // exact sum is enough with b in front.
    const dd den_head = fast_two_sum(b, c * as.hi);
    const dd den = fast_two_sum(den_head.hi, den_head.lo + c * as.lo);
    // One division serves twice, for the quotient and for its correction below. The reciprocal is
    // itself rounded, which makes u slightly less accurate than a true quotient, but the residual
    // accounts for that too.
    const double reciprocal = 1.0 / den.hi;
    const double u = num.hi * reciprocal;
    // The exact product u den.hi shows how far u misses the numerator. Without its low part the
    // residual below would contain only noise.
    const dd back = two_product(u, den.hi);
    // The residual num - u den, divided by den, is the error of u to first order. The subtraction
    // of the two leading parts has to come first: they agree in nearly all their bits, so it
    // cancels them before the small terms are added.
    const double u_lo = ((((num.hi - back.hi) - back.lo) + num.lo) - u * den.lo) * reciprocal;
    const double u2 = u * u;
    // The terms from u^3 on, in plain double. They are at most about u^2/3, or 2^-15, of u, so
    // their rounding error stays far below the last bit of the result. u_lo is ignored here for
    // the same reason.
    const double poly = u * u2 * (t3 + u2 * (t5 + u2 * (t7 + u2 * t9)));
    // The table value is 0 for i = 0 and otherwise at least atan(1/64), about twice the largest
    // |u|, which gives fast_two_sum the order it needs.
    const dd head = fast_two_sum(atan_table[i].hi, u);
    return {head.hi, head.lo + ((atan_table[i].lo + u_lo) + poly)};
}

// Whether lo <= x <= hi, for 0 <= lo <= hi, by one unsigned comparison of
// the representations (NaN and negative values lie above).
bool within(double x, double lo, double hi)
{
    // Both ends are included. A value below lo wraps to a huge number when low is subtracted, so 0
    // fails for any positive lo. The inclusive ends decide which branch takes 0.5 in the arcsine
    // and arccosine.
    const u64 low = bits_of(lo);
    return bits_of(x) - low <= bits_of(hi) - low;
}

// Whether 2^-600 <= b <= 2^600, where atan_of_ratio needs no scaling.
bool unscaled(double b) { return within(b, 0x1p-600, 0x1p600); }

// base + sign theta, rounded once, for base 0 or |base.hi| at least
// |sign theta.hi| in exponent (so the head's fast two-sum is exact).
double turned(const dd& base, double sign, const dd& theta)
{
    // sign is +1, -1, +2 or -2 at the calls here, so both products with it are exact and the
    // doubling in pi/2 - 2 asin s costs no accuracy.
    const dd head = fast_two_sum(base.hi, sign * theta.hi);
    // The small parts are summed among themselves first and meet the head in the last addition,
    // which is the rounding of the final result. theta may be unnormalised, since its low part is
    // added before that.
    return head.hi + (head.lo + (base.lo + sign * theta.lo));
}

// 0, pi/2 and pi.
constexpr dd fold_bases[] = {{0.0, 0.0}, half_pi, pi};
// Indexed by a 0 or 1 taken from a condition, which turns the choice of a sign into a
// multiplication without a branch.
constexpr double plus_minus[] = {1.0, -1.0};

// The angle of (x, y) for y >= 0 from theta = atan(a/b), a and b the smaller
// and larger of |x| and y: 0 + theta, pi/2 - theta (y larger, x >= 0),
// pi/2 + theta (y larger, x < 0) or pi - theta.
double folded(const dd& theta, bool y_larger, bool x_negative)
{
    // With y and n as 0 or 1, the index y + 2 (n & ~y) is 0, 2, 1, 1 for (y, n) = (0, 0), (0, 1),
    // (1, 0), (1, 1), and the sign index y ^ n is 0, 1, 1, 0. For the point (-1, 2), theta =
    // atan(1/2) = 0.4636, the base is pi/2 and the sign is +, which gives 2.0344.
    const auto y = static_cast<unsigned>(y_larger);
    const auto n = static_cast<unsigned>(x_negative);
    return turned(fold_bases[y + 2 * (n & ~y)], plus_minus[y ^ n], theta);
}

// atan2 for NaN, infinite, zero, tiny-ratio and far-scaled arguments.
[[gnu::noinline]] double atan2_outside(double y, double x)
{
    // NaN has to leave first, since the comparisons below would sort it silently into one of the
    // ordinary cases. The sum hands on a NaN if either argument is one.
    if (x != x || y != y) {
        return x + y;
    }
    const double ay = magnitude(y);
    const double ax = magnitude(x);
    // Ties count as y not larger, the same rule as in korval_atan2, so that both functions fold
    // equal magnitudes in the same way.
    const bool y_larger = ay > ax;
    double a = y_larger ? ax : ay;
    double b = y_larger ? ay : ax;
    // Replaces infinite arguments by a finite pair with the same limiting ratio. For y infinite
    // and x = -5, a becomes 0 and theta 0, which folds to pi/2; for two infinities a = b = 1 and
    // theta is pi/4, or 3 pi/4 after folding when x is negative.
    if (!(b <= largest)) { // atan(inf/inf) = pi/4, atan(finite/inf) = 0
        a = (a <= largest) ? 0.0 : 1.0;
        b = 1.0;
    }
    // Two zeros would give 0/0 and a NaN. With the ratio taken as 0, the fold below yields 0 or pi
    // from the sign of x alone.
    const double q = (a == 0.0) ? 0.0 : a / b;
    // For a ratio below atan_is_ratio the ratio itself is the arctangent, so this is the finished
    // angle unless the next test replaces it.
    dd theta = {q, 0.0};
    if (q >= atan_is_ratio) { // the exponents are far from zero: scale
        // What reaches this point has b above 2^600 or below 2^-600, or is the pair a = b = 1 set
        // for infinities. The factor moves b into the range from 2^-474 to 2^600, where splitting
        // cannot overflow and the error terms do not underflow. It is a power of two, so the ratio
        // is unchanged.
        const double scale = (b > 1.0) ? 0x1p-600 : 0x1p600;
        theta = atan_of_ratio(q, a * scale, b * scale);
    }
    // Read from the sign bit because x = -0.0 must count as negative: for y = +0.0 the angle is
    // then pi and not 0. A test x < 0 would miss it.
    const bool x_negative = (bits_of(x) & sign_bit) != 0;
    // The fold covers y >= 0; a negative y mirrors the angle. This includes y = -0.0, so -0.0 with
    // a negative x gives -pi.
    return with_sign_of(folded(theta, y_larger, x_negative), y);
}

// ---------------------------------------------------------------------------
// Arcsine on [0, 1/2]: Taylor polynomials about t = i/128.

// asin(t + h) = a0 + a1 h + a2 h^2 + ... + a8 h^8, for t = i/128 and
// |h| <= 9/2048 to within 2^-67 of the value: a0 = a0_hi + a0_lo to
// within 2^-106, a1 = a1_hi + a1_lo with a1_hi of 26 significant bits, the
// others rounded.  (The coefficients follow from the derivative
// g = (1 - t^2)^(-1/2), whose Taylor coefficients satisfy
// g_(n+1) = ((2n + 1) t g_n + n g_(n-1)) / ((1 - t^2)(n + 1)); printed by
// tests/math/asin_coefficients with MPFR.)
struct asin_entry {
    // The table rows are brace lists in this order, so moving a field here would silently give the
    // coefficients new meanings. The first two coefficients are pairs since they set the accuracy;
    // from a2 on the factor h^2 makes single doubles enough.
    double a0_hi, a0_lo, a1_hi, a1_lo, a2, a3, a4, a5, a6, a7, a8;
};
// Row i is the expansion about i/128, and the last row, i = 64, is the one about 1/2. Row 0 is the
// familiar series h + h^3/6 + 3 h^5/40 + ..., with its even coefficients zero. The nearest point
// is never more than 1/256 = 8/2048 away, inside the bound for h.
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

// Arcsine on (1/2, 1 - 2^-5]: the same polynomials about t = 1 - c, where
// c = 2^e (1 + (j + 1/2)/64) is the middle of the j-th of 64 equal pieces of
// the binade [2^e, 2^(e+1)), -5 <= e <= -2, of u = 1 - y; so |h| <= 2^e/128
// < (1 - t)/128, below the ratio 9/1024 of the table above at t = 1/2, and
// the same bound holds.  Entry 64 (e + 5) + j.
constexpr asin_entry asin_table_high[] = {
    {0x1.51b45b2cd61bcp+0, -0x1.1ffea46df6794p-55, 0x1.0109a3p+2, 0x1.df0dffe47984fp-25, 0x1.f5ede516fba03p+4, 0x1.f4ddfc58c7f2bp+8, 0x1.36eaa8ebde965p+13, 0x1.b0197c157b518p+17, 0x1.41a44dd25d93dp+22, 0x1.f5991ad11e054p+26, 0x1.946ef05787a8p+31},
    {0x1.513452dea99b4p+0, -0x1.de5bc38b3b205p-54, 0x1.fe33018p+1, 0x1.2ad85d8866645p-28, 0x1.ea69f3be91ff2p+4, 0x1.e1f34674406f2p+8, 0x1.269c40dd1bf81p+13, 0x1.9330826a9827ap+17, 0x1.278a882afab88p+22, 0x1.c5dbda791226cp+26, 0x1.685afaca117c4p+31},
    {0x1.50b53fca118ffp+0, 0x1.3d485266d55afp-55, 0x1.fa6955p+1, -0x1.bdcbf0b16cdd4p-31, 0x1.df5485a7a7f86p+4, 0x1.d004adeac585fp+8, 0x1.17631bf8b2129p+13, 0x1.789bc9d37d95cp+17, 0x1.0fe829d16b0dap+22, 0x1.9b492b5194a36p+26, 0x1.41a4a8ec4f26ap+31},
    {0x1.50371c641a06fp+0, -0x1.6b8b26804a7e5p-56, 0x1.f6b5698p+1, 0x1.6c1442a23f421p-27, 0x1.d4a7e4b3152f5p+4, 0x1.bf0192df94adp+8, 0x1.09290cba69323p+13, 0x1.602360529f1b4p+17, 0x1.f4f2b1c4072d6p+21, 0x1.75412abfd9956p+26, 0x1.1f93bfc43587ap+31},
    {0x1.4fb9e356399bp+0, -0x1.e166c7821578ep-54, 0x1.f31673p+1, 0x1.e4320b8bd4c12p-27, 0x1.ca5eba7a54411p+4, 0x1.aedaa776e095ap+8, 0x1.f7b3ed2ab3a57p+12, 0x1.49954c4317e0cp+17, 0x1.ce04c1b7eaaafp+21, 0x1.53394249f99dp+26, 0x1.018af17f7a672p+31},
    {0x1.4f3d8f7ba5f0fp+0, -0x1.f702c0835f6bep-54, 0x1.ef8baf8p+1, 0x1.9d2933cf5ebe7p-26, 0x1.c07408c30ddebp+4, 0x1.9f81d0904f078p+8, 0x1.dec72bca5a8e5p+12, 0x1.34c4d61cbbb75p+17, 0x1.aa9d3d7572072p+21, 0x1.34b9101239ccfp+26, 0x1.ce073a94b96f1p+30},
    {0x1.4ec21bded4516p+0, 0x1.0c785010b1a7fp-56, 0x1.ec1467p+1, 0x1.fd1673498e64cp-27, 0x1.b6e322a4302b8p+4, 0x1.90ea09cc078ffp+8, 0x1.c76a9d05bac3bp+12, 0x1.2189ea2ac224bp+17, 0x1.8a5f29b20a1cbp+21, 0x1.1957cb727cda2p+26, 0x1.9f148ea2ee5e4p+30},
    {0x1.4e4783b722f1dp+0, 0x1.6c2dbd9663357p-55, 0x1.e8afeap+1, 0x1.cb88e31d2dcb1p-26, 0x1.ada7a64a03397p+4, 0x1.83074c773784fp+8, 0x1.b180003e384ap+12, 0x1.0fc08ec6d0582p+17, 0x1.6cf840d4f85f6p+21, 0x1.00ba10d8c1fd9p+26, 0x1.75774f7173a7ap+30},
    {0x1.4dcdc266a7ce1p+0, 0x1.bf0e2141f99f7p-54, 0x1.e55d928p+1, -0x1.5bd1c98fdb3b1p-26, 0x1.a4bd7748d69bep+4, 0x1.75ce7909c9a74p+8, 0x1.9cebbf483cf86p+12, 0x1.fe90d8642970ep+16, 0x1.521f96c4b89cdp+21, 0x1.d5200785def7bp+25, 0x1.50846b54f36ap+30},
    {0x1.4d54d378223b6p+0, 0x1.e80c49e0e248dp-54, 0x1.e21cc08p+1, 0x1.e6d4a40a2eea9p-26, 0x1.9c20b96fc7a02p+4, 0x1.693542ea18606p+8, 0x1.8994a9f678581p+12, 0x1.e008c72f08e68p+16, 0x1.39946ceeb84e8p+21, 0x1.ad27717f6159p+25, 0x1.2fa83165825fcp+30},
    {0x1.4cdcb29d0c9d9p+0, -0x1.880b7b481a7bap-54, 0x1.deecdep+1, 0x1.d2d7befe45211p-26, 0x1.93cdcc0ec5e3dp+4, 0x1.5d321e34e03a8p+8, 0x1.7763b9530105fp+12, 0x1.c3b466422dbe7p+16, 0x1.231d2f5105a3dp+21, 0x1.890fb7a0aef7cp+25, 0x1.1262dd542a52bp+30},
    {0x1.4c655babcbe0bp+0, 0x1.04e26f20ba7c5p-54, 0x1.dbcd5a8p+1, 0x1.e7395a3fcab5ep-27, 0x1.8bc145a46d31fp+4, 0x1.51bc2f4fe830ep+8, 0x1.6643d99317a6ep+12, 0x1.a9644ab2a3cd6p+16, 0x1.0e8694767169ap+21, 0x1.686d131273efp+25, 0x1.f08b5ed6f86ddp+29},
    {0x1.4beeca9dfa8ebp+0, 0x1.d7ae2a1182c62p-57, 0x1.d8bdac8p+1, -0x1.323e4574c29f2p-26, 0x1.83f7efe98f134p+4, 0x1.46cb3c14e8a57p+8, 0x1.5621b9f321fb1p+12, 0x1.90ed94aa84fc8p+16, 0x1.f745b6976409cp+20, 0x1.4ae0a5e36a179p+25, 0x1.c1e0f211eebabp+29},
    {0x1.4b78fb8ecd84ap+0, 0x1.e91bf8268544ap-55, 0x1.d5bd5p+1, 0x1.91c989a3ff8a3p-27, 0x1.7c6ec43162785p+4, 0x1.3c579e6859f4cp+8, 0x1.46eba1c47fffp+12, 0x1.7a2972b67a809p+16, 0x1.d49245010edccp+20, 0x1.3016caf9e0cf4p+25, 0x1.981f1439afadap+29},
    {0x1.4b03eab990793p+0, 0x1.d7d88a4be8619p-58, 0x1.d2cbc88p+1, -0x1.5e105952097c6p-27, 0x1.7522e816499c6p+4, 0x1.325a3815241a6p+8, 0x1.38914a0edd923p+12, 0x1.64f4b3d485373p+16, 0x1.b4a9aba4573cep+20, 0x1.17c5a31e45ad5p+25, 0x1.72b3df5f63046p+29},
    {0x1.4a8f947838a92p+0, -0x1.141521a3a742fp-54, 0x1.cfe89d8p+1, -0x1.aad5a89b302f8p-27, 0x1.6e11aa6bfa396p+4, 0x1.28cc67cac753p+8, 0x1.2b03bb3b38e8dp+12, 0x1.512f665c27b38p+16, 0x1.974a5c551a9b4p+20, 0x1.01abd5d7e9079p+25, 0x1.511fec743f78p+29},
    {0x1.4a1bf5420c233p+0, 0x1.48ebc57105df1p-54, 0x1.cd135c8p+1, -0x1.09cec182c682bp-26, 0x1.67388070963f6p+4, 0x1.1fa7ff1f9b5fp+8, 0x1.1e352e5086d63p+12, 0x1.3ebc821c3a6c4p+16, 0x1.7c3983edaf39ep+20, 0x1.db1efcabdba77p+24, 0x1.32f3c9c66bae6p+29},
    {0x1.49a909aa5c4bep+0, -0x1.e3accf74ff552p-54, 0x1.ca4b978p+1, 0x1.bcd4dad1cca3ap-27, 0x1.60950336eeca3p+4, 0x1.16e7397c454eep+8, 0x1.1218f159199cep+12, 0x1.2d819c44a5414p+16, 0x1.634246f745188p+20, 0x1.b67a7bb9cacd9p+24, 0x1.17cdd13008df9p+29},
    {0x1.4936ce5f524cfp+0, 0x1.7302e3ffbb1acp-59, 0x1.c790e6p+1, 0x1.b838e1fa49005p-28, 0x1.5a24ed44c2eabp+4, 0x1.0e84b3d894c2cp+8, 0x1.06a34e95134dfp+12, 0x1.1d66a3e3948bep+16, 0x1.4c3516823a00ep+20, 0x1.950edc740fc83p+24, 0x1.feb09dd7d669bp+28},
    {0x1.48c54028cc417p+0, -0x1.e320153a99a8dp-54, 0x1.c4e2e3p+1, 0x1.1573f9400e16fp-27, 0x1.53e618605277ep+4, 0x1.067b6534a8b64p+8, 0x1.f792ec53117efp+11, 0x1.0e55a5e7df52ep+16, 0x1.36e719f081c21p+20, 0x1.768adf3202876p+24, 0x1.d28fd90d5aaebp+28},
    {0x1.48545be74a02bp+0, -0x1.229c66a34470fp-55, 0x1.c2412ep+1, 0x1.91441b096174bp-26, 0x1.4dd67b8914a45p+4, 0x1.fd8d2f772d003p+7, 0x1.e302d40ba0865p+11, 0x1.003a97be59a5dp+16, 0x1.2331aaebc2604p+20, 0x1.5aa61ba1949bfp+24, 0x1.aab4aae8fe4d3p+28},
    {0x1.47e41e92e8947p+0, -0x1.375e1616de6cap-54, 0x1.bfab6bp+1, -0x1.ba97f4513f26fp-28, 0x1.47f42917cc5f2p+4, 0x1.eec3c4fdbdc99p+7, 0x1.cf83d781ff6dfp+11, 0x1.e6064f7d5645ep+15, 0x1.10f1e125e3edep+20, 0x1.411ff3aacb09ep+24, 0x1.86aa1912b8b4dp+28},
    {0x1.4774853a6b3e7p+0, -0x1.022630118acefp-55, 0x1.bd21408p+1, 0x1.4bf1e411ca12bp-27, 0x1.423d4d02932e2p+4, 0x1.e09247779d4a4p+7, 0x1.bd04d8720f8b8p+11, 0x1.cd3d256d803bcp+15, 0x1.00082bd894a4bp+20, 0x1.29bea8f9a6f6ep+24, 0x1.6608d5f66bdbfp+28},
    {0x1.47058d0251769p+0, 0x1.a61022554248dp-55, 0x1.baa25ap+1, -0x1.2ec9f35353e1cp-27, 0x1.3cb02b41c7961p+4, 0x1.d2f0f73b04333p+7, 0x1.ab75f9869d11cp+11, 0x1.b5fafbf569b81p+15, 0x1.e0afee823ddc3p+19, 0x1.144e9062dc023p+24, 0x1.487585837689dp+28},
    {0x1.46973323f8cd2p+0, -0x1.ca40d478b4c02p-54, 0x1.b82e65p+1, 0x1.7d21031cad6d3p-26, 0x1.374b1e5317837p+4, 0x1.c5d88edf5aa8cp+7, 0x1.9ac8838898dc3p+11, 0x1.a023aae577b97p+15, 0x1.c38eb927ee67dp+19, 0x1.00a15f0d2b85ap+24, 0x1.2d9f3e41d95e8p+28},
    {0x1.462974ecca1ccp+0, -0x1.f99d5e2abc2f5p-55, 0x1.b5c514p+1, -0x1.cb548045093eap-26, 0x1.320c95d8228c1p+4, 0x1.b9423a6f14259p+7, 0x1.8aeecd1130e5ap+11, 0x1.8b9d5a62e310ep+15, 0x1.a87db630a0e8ap+19, 0x1.dd1b1bc469936p+23, 0x1.153e3df6f01d4p+28},
    {0x1.45bc4fbd714dep+0, -0x1.32db218af99b7p-58, 0x1.b3661ap+1, 0x1.45bc8d369c756p-26, 0x1.2cf3154e6c361p+4, 0x1.ad278f52cf962p+7, 0x1.7bdc247c3a997p+11, 0x1.78504c576b2cdp+15, 0x1.8f5232927af11p+19, 0x1.bbdba0957dc7bp+23, 0x1.fe2594dd9085ap+27},
    {0x1.454fc1091f08ap+0, -0x1.2991a7b14e91dp-54, 0x1.b1112f8p+1, 0x1.981da461a6443p-26, 0x1.27fd32de8c887p+4, 0x1.a18284e4a9e3cp+7, 0x1.6d84bbdfea69ap+11, 0x1.6626ab6fa3edfp+15, 0x1.77e55a013372ep+19, 0x1.9d41374fb2718p+23, 0x1.d5c87042df9cbp+27},
    {0x1.44e3c654d3bd4p+0, -0x1.ca3c220d8f0d9p-54, 0x1.aec60e8p+1, 0x1.1929f643e2723p-29, 0x1.23299640bdb62p+4, 0x1.964d6d9c6e469p+7, 0x1.5fdd96d56fd43p+11, 0x1.550c5f09701f5p+15, 0x1.6213d3a24e5cdp+19, 0x1.810f7aadcc241p+23, 0x1.b10022bdec8d3p+27},
    {0x1.44785d36b3755p+0, 0x1.1bd04cc44ba59p-54, 0x1.ac84738p+1, -0x1.22ebd3a511126p-26, 0x1.1e76f7b511541p+4, 0x1.8b82f0c6db465p+7, 0x1.52dc79e3db7fbp+11, 0x1.44eee38759162p+15, 0x1.4dbd69a3a5ffbp+19, 0x1.670ffabac8f3ep+23, 0x1.8f72b2f28bd85p+27},
    {0x1.440d835561e9bp+0, -0x1.9702881d77f76p-54, 0x1.aa4c1d8p+1, -0x1.168cbb7130d6ep-28, 0x1.19e41f0dbece3p+4, 0x1.811e04bb93439p+7, 0x1.4677db63d113ap+11, 0x1.35bd268e177cbp+15, 0x1.3ac4ba693b758p+19, 0x1.4f119838a91e1p+23, 0x1.70cfd01e0a0d7p+27},
    {0x1.43a336676661ap+0, 0x1.3361cc350bfdap-54, 0x1.a81cce8p+1, -0x1.1107123e1d0cp-28, 0x1.156fe2ca2028ap+4, 0x1.7719e98688f37p+7, 0x1.3aa6d5b707027p+11, 0x1.276766c021835p+15, 0x1.290ef23196337p+19, 0x1.38e7f3486a764p+23, 0x1.54cfb2577e0bdp+27},
    {0x1.4339743296ea3p+0, -0x1.7b1eb59ecabfep-54, 0x1.a5f64a8p+1, -0x1.f5cd5197c2a63p-26, 0x1.111927411200cp+4, 0x1.6d7223facfee5p+7, 0x1.2f611ab28f7a7p+11, 0x1.19df1697bad0bp+15, 0x1.18838c3482034p+19, 0x1.246aeae6ccfefp+23, 0x1.3b321ed83ff7ap+27},
    {0x1.42d03a8b8a78bp+0, 0x1.4b967581aa567p-54, 0x1.a3d857p+1, -0x1.c075f8906f0cfp-27, 0x1.0cdeddd988887p+4, 0x1.64227925b3444p+7, 0x1.249ee81e684b1p+11, 0x1.0d16c20b12bd6p+15, 0x1.090c1a5f90dd8p+19, 0x1.11762b24f4916p+23, 0x1.23bd8b7983f93p+27},
    {0x1.4267875511971p+0, 0x1.dcee390483b63p-57, 0x1.a1c2bc8p+1, -0x1.c6d432fb536efp-33, 0x1.08c00450453d1p+4, 0x1.5b26ea19d36d9p+7, 0x1.1a58fd2fea8fdp+11, 0x1.0101f6afac991p+15, 0x1.f52825de42d0fp+18, 0x1.ffd190970c857p+22, 0x1.0e3e5d43f09e6p+27},
    {0x1.41ff587fb53a7p+0, 0x1.b78e12759c6f2p-54, 0x1.9fb545p+1, 0x1.664df7030f57p-26, 0x1.04bba409b0a56p+4, 0x1.527bb00ad4efbp+7, 0x1.108890e7733f4p+11, 0x1.eb2a5c3595e5ap+14, 0x1.da114674cafcp+18, 0x1.df49caa88f45bp+22, 0x1.f50c7d06c15f8p+26},
    {0x1.4197ac093b6fp+0, -0x1.716c009c9b6bbp-54, 0x1.9dafbdp+1, -0x1.97a6b4bae271bp-27, 0x1.00d0d16ef0b35p+4, 0x1.4a1d38b2dc4f7p+7, 0x1.0727493c0e71p+11, 0x1.d58b7488150b1p+14, 0x1.c0b10e3b01fep+18, 0x1.c11ec8b61e9c4p+22, 0x1.d0d712a01af81p+26},
    {0x1.41307ffc3185cp+0, 0x1.398b26779a1f8p-57, 0x1.9bb1f18p+1, -0x1.7757562e3682bp-28, 0x1.f9fd56aacf78fp+3, 0x1.420822fbb4c5p+7, 0x1.fc5e660433f9p+10, 0x1.c113676bcc63ap+14, 0x1.a8e7c8fd8fb44p+18, 0x1.a51f3fa892c2p+22, 0x1.af9187d5463d4p+26},
    {0x1.40c9d26f7b79cp+0, -0x1.0d7b2f55b4288p-58, 0x1.99bbb28p+1, -0x1.50973c2416b0dp-26, 0x1.f288b4dfb309dp+3, 0x1.3a393be60fa48p+7, 0x1.eb3574f782ca6p+10, 0x1.adafd2bb427acp+14, 0x1.929854f782e4ap+18, 0x1.8b1e56fd0721ap+22, 0x1.90f8594a53752p+26},
    {0x1.4063a185e8439p+0, -0x1.2a067da573c9ep-54, 0x1.97ccd08p+1, 0x1.8475caeecb023p-26, 0x1.eb4221910795cp+3, 0x1.32ad7ba9cc61bp+7, 0x1.dac94907d86bp+10, 0x1.9b4fa3a253488p+14, 0x1.7da7e7b0711a1p+18, 0x1.72f3384c9b12bp+22, 0x1.74cea6c35fba6p+26},
    {0x1.3ffdeb6dcad94p+0, -0x1.d200e310400a3p-54, 0x1.95e51fp+1, 0x1.e1c98107bbcf3p-26, 0x1.e42812870c791p+3, 0x1.2b62030aae0dap+7, 0x1.cb10108b7eaccp+10, 0x1.89e2fbcbffd49p+14, 0x1.69fdd8ab0dcbep+18, 0x1.5c78aae2009a7p+22, 0x1.5add7de690befp+26},
    {0x1.3f98ae60979b8p+0, 0x1.60a7ab94cd31dp-54, 0x1.940472p+1, 0x1.95e1d8e1f7408p-26, 0x1.dd390e5205e7bp+3, 0x1.245418dd4c9c8p+7, 0x1.bc0092e85e6b8p+10, 0x1.795b18f04f8a6p+14, 0x1.578371456b93p+18, 0x1.478cb9f8b486cp+22, 0x1.42f339cfe3bcfp+26},
    {0x1.3f33e8a285f55p+0, -0x1.d9d470bb6f583p-55, 0x1.922a9fp+1, 0x1.fa8119333e148p-26, 0x1.d673ab6cd92e4p+3, 0x1.1d8127b86f596p+7, 0x1.ad9225ecb1199p+10, 0x1.69aa3e874bac6p+14, 0x1.4623c13e59073p+18, 0x1.3410646db7192p+22, 0x1.2ce2f4e7a37efp+26},
    {0x1.3ecf988235f5fp+0, -0x1.d5c76503902c8p-54, 0x1.90577d8p+1, -0x1.0ebce86f33a65p-27, 0x1.cfd68f6d0465p+3, 0x1.16e6bbcf53cfep+7, 0x1.9fbca3fcd932cp+10, 0x1.5ac3a16c51e81p+14, 0x1.35cb77634b726p+18, 0x1.21e754cfd05bbp+22, 0x1.18840ac21157dp+26},
    {0x1.3e6bbc5859b28p+0, 0x1.de66e1272afafp-55, 0x1.8e8ae5p+1, 0x1.12b719b576ba8p-26, 0x1.c9606e3f05bbep+3, 0x1.108280f1b2136p+7, 0x1.92786303eecc3p+10, 0x1.4c9b55427b905p+14, 0x1.2668bdf856f34p+18, 0x1.10f7a0dea529cp+22, 0x1.05b1a818a368ap+26},
    {0x1.3e085287623d6p+0, -0x1.64afc294b6e9p-56, 0x1.8cc4bp+1, -0x1.6426c76fe266bp-31, 0x1.c310096e58cb3p+3, 0x1.0a5240ae95863p+7, 0x1.85be2c164d281p+10, 0x1.3f263b6fb9517p+14, 0x1.17eb1a780eaedp+18, 0x1.01298fa4d1c69p+22, 0x1.e894ce59d8d36p+25},
    {0x1.3da5597b30051p+0, 0x1.656770fe1e732p-54, 0x1.8b04b9p+1, -0x1.eabac1b68a5c1p-27, 0x1.bce42f784108dp+3, 0x1.0453e09760dedp+7, 0x1.798733b6ffd65p+10, 0x1.3259f3889a4e7p+14, 0x1.0a43505408285p+18, 0x1.e4cecae4f57b7p+21, 0x1.c85fee388d682p+25},
    {0x1.3d42cfa8c6709p+0, -0x1.3127b36489edp-54, 0x1.894adcp+1, -0x1.6601a0a282c87p-26, 0x1.b6dbbb28a7c73p+3, 0x1.fd0ac1411ba0bp+6, 0x1.6dcd12b256982p+10, 0x1.262ccd0a9219ap+14, 0x1.fac68cd0a5ecbp+17, 0x1.c93a6a279a83dp+21, 0x1.aa8d99b5e911cp+25},
    {0x1.3ce0b38e028ebp+0, -0x1.06ae64f89383p-56, 0x1.8796f6p+1, -0x1.ca8a57780bf55p-30, 0x1.b0f593006224cp+3, 0x1.f1c9b33bda153p+6, 0x1.6289bf812b71ep+10, 0x1.1a95ba46015c5p+14, 0x1.e27bddb9572e3p+17, 0x1.af716b6456f06p+21, 0x1.8eebb96d42b7p+25},
    {0x1.3c7f03b154b3bp+0, -0x1.3e705b681f66dp-55, 0x1.85e8e58p+1, 0x1.8c3cf34a0dc1fp-27, 0x1.ab30a8a44022ap+3, 0x1.e6e0f7b0b58dfp+6, 0x1.57b788298a131p+10, 0x1.0f8c445c55efp+14, 0x1.cb8e626b52625p+17, 0x1.975239bf3b21fp+21, 0x1.754cb6c7e2f5cp+25},
    {0x1.3c1dbea17cdf5p+0, -0x1.105b83bd91379p-54, 0x1.84408ap+1, -0x1.2c4ec54664c52p-27, 0x1.a58bf85451de4p+3, 0x1.dc4d1b760e891p+6, 0x1.4d510c926e79bp+10, 0x1.0508803953addp+14, 0x1.b5e7acbd84032p+17, 0x1.80bdf8b5cf038p+21, 0x1.5d870b73b5d11p+25},
    {0x1.3bbce2f549ca4p+0, -0x1.5603d19aa848ep-54, 0x1.829dc3p+1, 0x1.eb4dc3ed2841ap-26, 0x1.a006886adab4bp+3, 0x1.d20ad52d33b6p+6, 0x1.435139413d977p+10, 0x1.f60608e21271fp+13, 0x1.a172ecf7b8799p+17, 0x1.6b98464f34fb9p+21, 0x1.4774dcb105628p+25},
    {0x1.3b5c6f4b5a7a2p+0, -0x1.a8d91dd1f69a8p-56, 0x1.810073p+1, -0x1.f25c798da9954p-26, 0x1.9a9f68e274023p+3, 0x1.c81702f1321ffp+6, 0x1.39b34278707b6p+10, 0x1.e2e9bfdc4713fp+13, 0x1.8e1cd0aca1e85p+17, 0x1.57c70341ba659p+21, 0x1.32f3a121b8e9ep+25},
    {0x1.3afc6249e23ddp+0, -0x1.9b419bd49fdd1p-56, 0x1.7f687a8p+1, 0x1.de56968b01bdbp-27, 0x1.9555b2e2ea4e7p+3, 0x1.be6ea82b455b7p+6, 0x1.30729fafab8f2p+10, 0x1.d0af22bc90bbap+13, 0x1.7bd3647bc170dp+17, 0x1.4532206f548a3p+21, 0x1.1fe3cfed902ffp+25},
    {0x1.3a9cba9e6ef5p+0, 0x1.2d6b507c47b28p-54, 0x1.7dd5bep+1, -0x1.3e4fed6aeadcep-26, 0x1.902888546819ap+3, 0x1.b50eeb8a39264p+6, 0x1.278b075e29f79p+10, 0x1.bf49fe97c0e63p+13, 0x1.6a85f874605d6p+17, 0x1.33c3712c2cec9p+21, 0x1.0e28983298c9cp+25},
    {0x1.3a3d76fdb1884p+0, 0x1.a32493a12a5e6p-55, 0x1.7c48208p+1, -0x1.79ecf691c1e4bp-26, 0x1.8b1713788936dp+3, 0x1.abf5151a4422cp+6, 0x1.1ef86b11030efp+10, 0x1.aeaee1ac9aab2p+13, 0x1.5a2506da0a92ep+17, 0x1.236681d1ec408p+21, 0x1.fb4f3fb0b9795p+24},
    {0x1.39de962348773p+0, 0x1.eb0b25db515c5p-55, 0x1.7abf868p+1, 0x1.cb091b2bf2b48p-26, 0x1.86208688f8bf5p+3, 0x1.a31e8c7b14e75p+6, 0x1.16b6f3c75ee6bp+10, 0x1.9ed30df5dffefp+13, 0x1.4aa21d11740eep+17, 0x1.140872302bca7p+21, 0x1.dc9191ef44916p+24},
    {0x1.398016d18c652p+0, 0x1.c7cf6f046adecp-54, 0x1.793bd68p+1, 0x1.bb3a39497d3bp-28, 0x1.81441b5b42387p+3, 0x1.9a88d731f7df4p+6, 0x1.0ec2fe8f30575p+10, 0x1.8fac6cc554fb3p+13, 0x1.3befc68276f26p+17, 0x1.0597d376939cbp+21, 0x1.bfebfa410f42cp+24},
    {0x1.3921f7d15e8cap+0, 0x1.8c5803a3581f1p-54, 0x1.77bcf6p+1, 0x1.8ea1721004369p-28, 0x1.7c81130984931p+3, 0x1.9231971625ed2p+6, 0x1.0719195d80ae5p+10, 0x1.8131835155f6bp+13, 0x1.2e017940fbb36p+17, 0x1.f009127fc7a7cp+20, 0x1.a535fbbb8a2fap+24},
    {0x1.38c437f1f9044p+0, 0x1.1bcaeb57bda17p-56, 0x1.7642ccp+1, 0x1.770d695bab4a9p-26, 0x1.77d6b59fbb43cp+3, 0x1.8a1688d571a8ap+6, 0x1.ff6c003b87828p+9, 0x1.73596820ab56dp+13, 0x1.20cb845333e82p+17, 0x1.d67f5add4745cp+20, 0x1.8c4a73cc9dddfp+24},
    {0x1.3866d608c0bffp+0, -0x1.12d6762cf7109p-54, 0x1.74cd408p+1, 0x1.1b54051ace66ap-26, 0x1.734451cd56da7p+3, 0x1.8235828fabd52p+6, 0x1.f12d33e8184p+9, 0x1.661bb942200dp+13, 0x1.1442ff6fa9dffp+17, 0x1.be76ed293225ep+20, 0x1.75074cfd85292p+24},
    {0x1.3809d0f1193b5p+0, -0x1.5dfa1e989153p-55, 0x1.735c3cp+1, -0x1.cc3db677bc1c8p-26, 0x1.6ec93c9ae346dp+3, 0x1.7a8c728737869p+6, 0x1.e36fed5c9e929p+9, 0x1.5970933f0b304p+13, 0x1.085dbc11521a8p+17, 0x1.a7d6414b4268dp+20, 0x1.5f4d3934951c4p+24},
    {0x1.37ad278c39ba7p+0, -0x1.28ce8aecd101ap-54, 0x1.71efa68p+1, 0x1.c5c3b81d8650fp-27, 0x1.6a64d1237e619p+3, 0x1.73195de563a91p+6, 0x1.d62e98c273f8ep+9, 0x1.4d5088b97ef5dp+13, 0x1.fa246f86283fbp+16, 0x1.9285af7a3e97p+20, 0x1.4aff72ae60f9bp+24},
    {0x1.3750d8c1040f1p+0, -0x1.d658bfc0767bdp-55, 0x1.70876bp+1, -0x1.a506851f0a8e6p-26, 0x1.66167051e5673p+3, 0x1.6bda5f913a72ap+6, 0x1.c963ea5abba5dp+9, 0x1.41b49aa82bd1fp+13, 0x1.e4af1f0e6282dp+16, 0x1.7e6f4986376ccp+20, 0x1.380382fcc833fp+24},
    {0x1.36c70a16e655ep+0, 0x1.b4db83f23f535p-54, 0x1.6e7309p+1, 0x1.9ff23a49987e9p-26, 0x1.5fc8e4b1735bdp+3, 0x1.6159994cc4986p+6, 0x1.b7076cde7ce05p+9, 0x1.31341928daffp+13, 0x1.c67a511bb21b7p+16, 0x1.626ea9a332bfdp+20, 0x1.1dce4fd981ba2p+24},
    {0x1.36107f18c9b78p+0, -0x1.b4268f15f7419p-54, 0x1.6bbba48p+1, -0x1.c66db65816617p-28, 0x1.57a9385125301p+3, 0x1.53fe91f4bbbbcp+6, 0x1.9ffe7bc8b5701p+9, 0x1.1cc75e027747ap+13, 0x1.a1979ad5f7d45p+16, 0x1.40b228caea9f2p+20, 0x1.fd4f124819d43p+23},
    {0x1.355b4bca65985p+0, 0x1.33c005b65122dp-54, 0x1.6914308p+1, -0x1.7c424e648ed89p-26, 0x1.4fd791c6749bdp+3, 0x1.47559d25c2c5bp+6, 0x1.8a7d4e7ebbfa3p+9, 0x1.09fff2d4a30fdp+13, 0x1.803149c69355p+16, 0x1.229c5b9414698p+20, 0x1.c6973b300f379p+23},
    {0x1.34a76859bd64ep+0, 0x1.bd506021941dp-54, 0x1.667c15p+1, -0x1.39bbb299237abp-26, 0x1.484fe85b98172p+3, 0x1.3b52fc2e1db88p+6, 0x1.76648d98405f5p+9, 0x1.f16c9d532525ep+12, 0x1.61e77647cf368p+16, 0x1.07bc414dca38cp+20, 0x1.9670abfe9c605p+23},
    {0x1.33f4cd3ed74b8p+0, 0x1.863d2ed5274b2p-54, 0x1.63f2c2p+1, -0x1.f9b51caf1e51cp-27, 0x1.410e76fac5087p+3, 0x1.2febdf30a6d05p+6, 0x1.6397cd48b33b4p+9, 0x1.d18e41567e6f4p+12, 0x1.4665bc7c92591p+16, 0x1.df5fcdc20134bp+19, 0x1.6bfd06ed8c821p+23},
    {0x1.33437337f6b4fp+0, -0x1.3a4144b47114bp-55, 0x1.6177ae8p+1, 0x1.fe874645f204p-29, 0x1.3a0fb6d8bcc27p+3, 0x1.25164f0b955aep+6, 0x1.51fd3e2338cd8p+9, 0x1.b4259eae826e4p+12, 0x1.2d61b64c59645p+16, 0x1.b4446eafa7dc8p+19, 0x1.467dfc839eebdp+23},
    {0x1.329353461511bp+0, 0x1.f2ab3c27d142ep-54, 0x1.5f0a59p+1, -0x1.e35181b090e7dp-26, 0x1.33505a9cd0f29p+3, 0x1.1ac91992ba35ap+6, 0x1.417d6740e750bp+9, 0x1.98fa113f91d65p+12, 0x1.1699ad9e1a70cp+16, 0x1.8d924843f3268p+19, 0x1.25504d998c39ap+23},
    {0x1.31e466a99423cp+0, 0x1.16c7742d9fa92p-54, 0x1.5caa45p+1, -0x1.3c807a86fe6dcp-27, 0x1.2ccd49f941c68p+3, 0x1.10fbbfd72644bp+6, 0x1.3202e88fb9083p+9, 0x1.7fd8c119eababp+12, 0x1.01d37e0ec702ep+16, 0x1.6ac82caadc734p+19, 0x1.07e7a2c95f5f3p+23},
    {0x1.3136a6df255afp+0, 0x1.a29511bb11b5dp-58, 0x1.5a56fd8p+1, -0x1.3178b81be97fap-26, 0x1.26839da86063dp+3, 0x1.07a6663f4470ap+6, 0x1.237a443d3b646p+9, 0x1.6893f8a3b5367p+12, 0x1.ddb73dadd15b8p+15, 0x1.4b75399e705a9p+19, 0x1.db96269b05ea6p+22},
    {0x1.308a0d9ce2417p+0, -0x1.73db901d9be83p-54, 0x1.581012p+1, 0x1.39e5b559a4c2dp-29, 0x1.20709bc436173p+3, 0x1.fd838c747a5fep+5, 0x1.15d1ae55c8cdfp+9, 0x1.53029031587d3p+12, 0x1.bb089d8dc5d6bp+15, 0x1.2f369a7898203p+19, 0x1.ad2478fdd4cbfp+22},
    {0x1.2fde94cf924e8p+0, 0x1.31cf9be27adc7p-54, 0x1.55d518p+1, 0x1.79ef903700c62p-26, 0x1.1a91b46f9afa2p+3, 0x1.ec8e42c05f291p+5, 0x1.08f8e1d123aefp+9, 0x1.3eff6c1903c5dp+12, 0x1.9b49ba7ea1b47p+15, 0x1.15b59fa029d5dp+19, 0x1.83c5a1bd78146p+22},
    {0x1.2f3436981ac87p+0, 0x1.be8b4d653f9cap-54, 0x1.53a5aap+1, 0x1.2d86d5ddcc9d6p-27, 0x1.14e47ec8abbd5p+3, 0x1.dc606bad2a80fp+5, 0x1.f9c1f4c10c0e8p+8, 0x1.2c690abead8aap+12, 0x1.7e3217b9aac22p+15, 0x1.fd4c3b6488725p+18, 0x1.5edd14686016dp+22},
    {0x1.2e8aed4915a6ep+0, 0x1.1eba04744a46cp-55, 0x1.5181668p+1, 0x1.6dd4677bac9b2p-27, 0x1.0f66b61d72e84p+3, 0x1.ccee67aa4d7f6p+5, 0x1.e2f8a4d2dd4efp+8, 0x1.1b212074337d7p+12, 0x1.63810a7943f47p+15, 0x1.d38a1234a3a52p+18, 0x1.3de2dbfd3279ap+22},
    {0x1.2de2b3648caa4p+0, 0x1.5f29e6328cafep-55, 0x1.4f67f1p+1, 0x1.39b53af63e26ep-28, 0x1.0a16375c62922p+3, 0x1.be2d6857d43e1p+5, 0x1.cd7cc9588f35dp+8, 0x1.0b0c3f58cbde1p+12, 0x1.4afccb9ef7205p+15, 0x1.adae8962a0b61p+18, 0x1.2060acf8f744cp+22},
    {0x1.2d3b8399d6185p+0, -0x1.c82821569e08bp-54, 0x1.4d58f1p+1, -0x1.f591ff5c7c887p-27, 0x1.04f0febaec135p+3, 0x1.b0135f5dae436p+5, 0x1.b937624df0897p+8, 0x1.f823134c3c103p+11, 0x1.3471a852c8bc2p+15, 0x1.8b5137191a3fcp+18, 0x1.05ef69efdc3a3p+22},
    {0x1.2c9558c390c34p+0, 0x1.d3471560574f8p-54, 0x1.4b54118p+1, -0x1.5ee230a6a7923p-29, 0x1.ffea4b1a3d4c6p+2, 0x1.a296eedd8069ep+5, 0x1.a61349a404ca8p+8, 0x1.dc34da24548d5p+11, 0x1.1fb14d4129906p+15, 0x1.6c15beda7b3cdp+18, 0x1.dc6a100d16d03p+21},
    {0x1.2bf02de5bd33fp+0, 0x1.9a83ae94af149p-55, 0x1.495902p+1, -0x1.79a013abc484bp-27, 0x1.f641c0937e32cp+2, 0x1.95af5b540e058p+5, 0x1.93fd07c6944aap+8, 0x1.c224cc3ab3983p+11, 0x1.0c9228c51b777p+15, 0x1.4faa4ca49598cp+18, 0x1.b1c587b884e69p+21},
    {0x1.2b4bfe2bf1f93p+0, 0x1.d49fd14d3382p-54, 0x1.4767748p+1, 0x1.c61c50455e955p-26, 0x1.ece4f96d87e19p+2, 0x1.89547ec43cc4ep+5, 0x1.82e2ac98db007p+8, 0x1.a9cd949a0a4a5p+11, 0x1.f5ddc1b28bc9ap+14, 0x1.35c6451da82c7p+18, 0x1.8b67343243df1p+21},
    {0x1.2aa8c4e7a94a4p+0, 0x1.f8d8c1e7e63cbp-54, 0x1.457f2p+1, -0x1.cae09f1089411p-26, 0x1.e3d0c0751945dp+2, 0x1.7d7ebd0a0c648p+5, 0x1.72b3ac67b289dp+8, 0x1.930d30eb442eap+11, 0x1.d54bb442cda81p+14, 0x1.1e292305b57f6p+18, 0x1.68d5f1fb1c589p+21},
    {0x1.2a067d8ea64bfp+0, -0x1.d863b8a3f512bp-54, 0x1.439fbcp+1, 0x1.7dd1df56a67fap-28, 0x1.db020c9d1386ap+2, 0x1.7226f937a6a13p+5, 0x1.6360c05fa2735p+8, 0x1.7dc49cab1f53cp+11, 0x1.b7319b832197fp+14, 0x1.08997b5e1aba2p+18, 0x1.49a7442c39bd7p+21},
    {0x1.296523b9706b5p+0, -0x1.2250ef381f93ap-55, 0x1.41c9058p+1, -0x1.28df15532c174p-28, 0x1.d275fe20c0c95p+2, 0x1.67468be1ff8b4p+5, 0x1.54dbca232961fp+8, 0x1.69d785b5d9bc9p+11, 0x1.9b58d81a3a2b4p+14, 0x1.e9c845797f0fp+17, 0x1.2d7d695bf0782p+21},
    {0x1.28c4b321e35f8p+0, 0x1.4ab293c547222p-55, 0x1.3ffabbp+1, -0x1.f54ed68cda8eep-26, 0x1.ca29dbddbc33fp+2, 0x1.5cd73a456a671p+5, 0x1.4717ba29a1882p+8, 0x1.572c09096e19fp+11, 0x1.819014bd6725cp+14, 0x1.c5b6de3217ab2p+17, 0x1.1405b59d79b37p+21},
    {0x1.282527a1d27e1p+0, 0x1.a894a228aaecbp-54, 0x1.3e349d8p+1, -0x1.98757024d77bap-26, 0x1.c21b10e0abc5ap+2, 0x1.52d32e2d194b1p+5, 0x1.3a0878999e0f1p+8, 0x1.45aa76c44d653p+11, 0x1.69aab54ecce69p+14, 0x1.a4ad242ce5a2p+17, 0x1.f9ee4e7288569p+20},
    {0x1.27867d31be294p+0, -0x1.4b94f561f60eep-57, 0x1.3c7671p+1, -0x1.7a5feeb3ea604p-31, 0x1.ba472a2073e5p+2, 0x1.4934ee8ac16b5p+5, 0x1.2da2d05abec31p+8, 0x1.353d1c86b86abp+11, 0x1.538056ecc0d39p+14, 0x1.866210d1b9df9p+17, 0x1.d0225ac78eca6p+20},
    {0x1.26e8afe79a34ep+0, -0x1.092e478f38438p-56, 0x1.3abffcp+1, 0x1.e0410c48566afp-27, 0x1.b2abd463f70dfp+2, 0x1.3ff758ad9d8cp+5, 0x1.21dc5c22ebc84p+8, 0x1.25d015789c4b7p+11, 0x1.3eec5eccf8c69p+14, 0x1.6a9436df0025bp+17, 0x1.aa353332f576dp+20},
    {0x1.264bbbf5a4353p+0, -0x1.81e08ec378928p-54, 0x1.391107p+1, 0x1.bc029e74bd24ap-26, 0x1.ab46da4ed344ap+2, 0x1.37159a09cc1d9p+5, 0x1.16ab7549dd911p+8, 0x1.17511f4dc83c4p+11, 0x1.2bcd96090743cp+14, 0x1.5108e51da9ffcp+17, 0x1.87c16ad8c9e1fp+20},
    {0x1.25af9da948bd2p+0, 0x1.f378929b05f5cp-54, 0x1.37695dp+1, -0x1.c15a8a7f26a91p-31, 0x1.a4162291e43b9p+2, 0x1.2e8b2a829689ap+5, 0x1.0c072433e8ec9p+8, 0x1.09af73b707988p+11, 0x1.1a05d0c188bfap+14, 0x1.398b645b5a3b9p+17, 0x1.686cef0a0aa73p+20},
    {0x1.2514516a16a53p+0, 0x1.08ed5a2436b03p-57, 0x1.35c8cap+1, 0x1.8c0418cd6858bp-26, 0x1.9d17ae3c9d8c4p+2, 0x1.2653c72b91b84p+5, 0x1.01e7122a59c54p+8, 0x1.f9b74b8133d2bp+10, 0x1.09799f341df92p+14, 0x1.23ec4d0d6a327p+17, 0x1.4be7a6cb1b61ap+20},
    {0x1.2479d3b8bf82p+0, -0x1.eceac06d62119p-54, 0x1.342f1d8p+1, 0x1.785bc1ea08639p-30, 0x1.9649972c94ff9p+2, 0x1.1e6b6d75c2694p+5, 0x1.f086f8f8a5a1ep+7, 0x1.e18f055c20f5cp+10, 0x1.f4200f1e790c6p+13, 0x1.1000f1827270dp+17, 0x1.31ea4054d61e8p+20},
    {0x1.23e0212e2483dp+0, 0x1.0cc6733f4c24ap-54, 0x1.329c278p+1, -0x1.6e3711539b147p-31, 0x1.8faa0e98d28bfp+2, 0x1.16ce56bf07861p+5, 0x1.de2a518e85fc5p+7, 0x1.cacbebe239626p+10, 0x1.d7648eee5e056p+13, 0x1.fb45b3eeabbabp+16, 0x1.1a35262732fd1p+20},
    {0x1.2347367a6f03dp+0, -0x1.d70801bc53272p-54, 0x1.310fba8p+1, -0x1.7d7be2f05231ap-28, 0x1.89375bb6b32a5p+2, 0x1.0f78f43b054c9p+5, 0x1.ccaab4933bafp+7, 0x1.b555dfc939974p+10, 0x1.bc9738a49ed91p+13, 0x1.d95ea0871b6fbp+16, 0x1.048f9637b3d93p+20},
    {0x1.22af10643410cp+0, -0x1.22c09d1947a54p-55, 0x1.2f89aa8p+1, -0x1.e84a0639b652ep-27, 0x1.82efda765d9bbp+2, 0x1.0867eb2da9c8bp+5, 0x1.bbfb904b6541p+7, 0x1.a1169dfee8df3p+10, 0x1.a3922320dade5p+13, 0x1.ba0df24275fdep+16, 0x1.e18dad25a7632p+19},
    {0x1.2217abc7a25bp+0, 0x1.440844bc5fcbp-58, 0x1.2e09cdp+1, -0x1.081e4f920c0d3p-26, 0x1.7cd1fa54f54adp+2, 0x1.0198117028be9p+5, 0x1.ac1128fa99608p+7, 0x1.8df9967760a36p+10, 0x1.8c32a8764744p+13, 0x1.9d1af2b4fa702p+16, 0x1.bd5b06e9eaae9p+19},
    {0x1.21810595b9e71p+0, 0x1.db7f73783eeb6p-54, 0x1.2c8ff9p+1, 0x1.7fbc3ea03308cp-28, 0x1.76dc3d42e0242p+2, 0x1.f60cd473fb68cp+4, 0x1.9ce088a28536cp+7, 0x1.7bebc6ec8c07ap+10, 0x1.7659166663f2dp+13, 0x1.82524ac12323cp+16, 0x1.9c35e6e3d0815p+19},
    {0x1.20eb1ad38cfbp+0, 0x1.7b509058924c1p-57, 0x1.2b1c078p+1, -0x1.6a00cf8735601p-30, 0x1.710d369c9904bp+2, 0x1.e9604650414b2p+4, 0x1.8e5f70249737cp+7, 0x1.6adb99253238ep+10, 0x1.61e8672492f1ap+13, 0x1.698574079cc1fp+16, 0x1.7dd55d7ccad7bp+19},
    {0x1.2055e89989c23p+0, -0x1.92430ceafa9f4p-56, 0x1.29add2p+1, 0x1.5c368dad81d33p-26, 0x1.6b638a34a9a55p+2, 0x1.dd2522fa4e863p+4, 0x1.808449a4c8c1ap+7, 0x1.5ab8c465ddb6p+10, 0x1.4ec60172f53dep+13, 0x1.528a3a5deaff8p+16, 0x1.61f7ee30eb128p+19},
    {0x1.1fc16c12cc2d3p+0, 0x1.70d9fc544e69p-54, 0x1.2845348p+1, -0x1.b9e6892398c66p-27, 0x1.65ddeb6d85083p+2, 0x1.d1565f2b169dbp+4, 0x1.73461c0f8bdd1p+7, 0x1.4b7431b87b50bp+10, 0x1.3cd97f4613348p+13, 0x1.3d3a4b5b4eba4p+16, 0x1.4862bc4afe4a3p+19},
    {0x1.1f2da27c779a1p+0, -0x1.b18e780232d69p-57, 0x1.26e20a8p+1, 0x1.d1fbe8c585f5cp-26, 0x1.607b1c6216c27p+2, 0x1.c5ef351780999p+4, 0x1.669c7fa7f29bfp+7, 0x1.3cffe2c0cdc0ap+10, 0x1.2c0c7a362fb21p+13, 0x1.2972d24bc0539p+16, 0x1.30e0d0d28426ap+19},
    {0x1.1e9a892517d92p+0, 0x1.ec9517fe259e4p-55, 0x1.258433p+1, -0x1.2fdadbcf64503p-28, 0x1.5b39ed1bf4446p+2, 0x1.baeb201051c3bp+4, 0x1.5a7f9385ded7dp+7, 0x1.2f4edadbf8a89p+10, 0x1.1c4a5d1b3a35ep+13, 0x1.17141f1037f9fp+16, 0x1.1b427674adaap+19},
    {0x1.1e081d6c092a3p+0, 0x1.db95124114364p-54, 0x1.242b8cp+1, 0x1.7ab52a8710dc9p-28, 0x1.56193ad633c99p+2, 0x1.b045d872b014dp+4, 0x1.4ee7f3ee75cd6p+7, 0x1.22550a5094429p+10, 0x1.0d803a43981a4p+13, 0x1.060156a356104p+16, 0x1.075ca8a14040ap+19},
    {0x1.1d765cc0e6d29p+0, -0x1.17e688f33563p-56, 0x1.22d7f6p+1, 0x1.2c53210ddd962p-28, 0x1.5117ef4c01142p+2, 0x1.a5fb4fe2b9fb5p+4, 0x1.43ceb1733c4eap+7, 0x1.16073b5b110e7p+10, 0x1.ff394b8da2a8bp+12, 0x1.ec405845bec71p+15, 0x1.ea1126e7b556cp+18},
    {0x1.1ce544a2fff39p+0, 0x1.b8443a97daaf9p-54, 0x1.218952p+1, 0x1.d305a7bf5b8d4p-28, 0x1.4c3500121abb2p+2, 0x1.9c07adca46252p+4, 0x1.392d48c62debap+7, 0x1.0a5b00e7cbf93p+10, 0x1.e51f2707cbf7p+12, 0x1.ceb142c4b0784p+15, 0x1.c84644a837f68p+18},
    {0x1.1c54d2a0d24ecp+0, -0x1.6b4ae5d7530f7p-57, 0x1.203f82p+1, 0x1.fd350c86ff90ap-26, 0x1.476f6dfa73cdfp+2, 0x1.92674c16645c4p+4, 0x1.2efd9b32da693p+7, 0x1.fe8d4da24e4cfp+9, 0x1.cc9470cfedfffp+12, 0x1.b3299c543f3efp+15, 0x1.a91936fb393cfp+18},
    {0x1.1bc504578aa85p+0, 0x1.80e7dded91d1fp-54, 0x1.1efa698p+1, 0x1.d459ea6151f07p-26, 0x1.42c64481450a1p+2, 0x1.8916b42eb1e62p+4, 0x1.2539e7ae1f349p+7, 0x1.e98246f8bc638p+9, 0x1.b57ddd4a77738p+12, 0x1.99815ac2d89afp+15, 0x1.8c508dba7ef94p+18},
    {0x1.1b35d7728a7fep+0, 0x1.f8268360b2621p-56, 0x1.1db9ec8p+1, 0x1.957aaf1c9456bp-28, 0x1.3e389942e7041p+2, 0x1.80129c2201894p+4, 0x1.1bdcc46f738bdp+7, 0x1.d584156760521p+9, 0x1.9fc2391858e44p+12, 0x1.8193def2119b7p+15, 0x1.71b83dcb22c36p+18},
    {0x1.1aa749aaf2d8ep+0, 0x1.5b8a28671ba16p-54, 0x1.1c7def8p+1, 0x1.47c286d1b2731p-26, 0x1.39c58b79db89dp+2, 0x1.7757e4043a9fp+4, 0x1.12e11907fa714p+7, 0x1.c283033fda3e3p+9, 0x1.8b4a3b830afebp+12, 0x1.6b3fa3023f063p+15, 0x1.59211451e3b6ap+18},
    {0x1.1a1958c733d3p+0, 0x1.941352bc892cbp-54, 0x1.1b4659p+1, -0x1.0badcbe5b41c8p-26, 0x1.356c43847853p+2, 0x1.6ee39379ac7a6p+4, 0x1.0a4218eca952cp+7, 0x1.b070678d0cdd1p+9, 0x1.78005d26ecdc6p+12, 0x1.5665f0cc7ac1bp+15, 0x1.4260395e486bdp+18},
    {0x1.198c029aa0d47p+0, -0x1.d64b26a4a36cp-55, 0x1.1a130fp+1, -0x1.82253ed836fe6p-26, 0x1.312bf271afe03p+2, 0x1.66b2d76c64e81p+4, 0x1.01fb3e69d12f1p+7, 0x1.9f3e91e7f6bacp+9, 0x1.65d0b26e2e47fp+12, 0x1.42ea9fc288b64p+15, 0x1.2d4ec03b15f0cp+18},
    {0x1.18ff4505090cbp+0, 0x1.16cee9c1eede1p-54, 0x1.18e3f9p+1, -0x1.65498b2f80fb5p-27, 0x1.2d03d1947f4b4p+2, 0x1.5ec2ffe862795p+4, 0x1.f4108bee7a3dep+6, 0x1.8ee0b7f9d3f77p+9, 0x1.54a8c97a6eb0fp+12, 0x1.30b3d96747bdcp+15, 0x1.19c943cce703ap+18},
    {0x1.18731df2541a3p+0, -0x1.296d35a121715p-54, 0x1.17b8ff8p+1, -0x1.1e7e3459b5cbbp-26, 0x1.28f3221d90dcdp+2, 0x1.57117e1bbe6c3p+4, 0x1.e4ca53c9ce9e9p+6, 0x1.7f4ae4846d9b4p+9, 0x1.44778b25c9976p+12, 0x1.1fa9e3aa30a2bp+15, 0x1.07af8d9a3a0cdp+18},
    {0x1.17e78b5a229e2p+0, -0x1.2dff9777b3614p-55, 0x1.16920bp+1, 0x1.2288ab33c1185p-27, 0x1.24f92cbaab885p+2, 0x1.4f9be27827083p+4, 0x1.d61c3cb1fe4b3p+6, 0x1.7071e7cd59c3bp+9, 0x1.352d1ecd60b2dp+12, 0x1.0fb6f0854864ep+15, 0x1.edc88c8862b16p+17},
    {0x1.175c8b3f728ffp+0, -0x1.932c7c8e3affbp-56, 0x1.156f058p+1, 0x1.5167972ea2f9ep-26, 0x1.2115413b8f126p+2, 0x1.485fdaf33ac84p+4, 0x1.c7ff1b3145565p+6, 0x1.624b494c648d1p+9, 0x1.26bad09fb97b8p+12, 0x1.00c6f24f3ed79p+15, 0x1.ce995cbad896ap+17},
    {0x1.16d21bb047216p+0, 0x1.d452c5a29140dp-56, 0x1.144fd98p+1, -0x1.066a22dc92a06p-27, 0x1.1d46b63be3a71p+2, 0x1.415b31638731bp+4, 0x1.ba6c292a88cb8p+6, 0x1.54cd3a8070b5cp+9, 0x1.1912fa30987edp+12, 0x1.e58ee88718928p+14, 0x1.b1a0bd5b37088p+17},
    {0x1.16483ac554091p+0, -0x1.17536ba167d4dp-55, 0x1.1334718p+1, -0x1.60ae9a3262db3p-26, 0x1.198ce8d1ea166p+2, 0x1.3a8bc9f81c458p+4, 0x1.ad5cff727e5b3p+6, 0x1.47ee8ad0e32fcp+9, 0x1.0c28ed1a8625fp+12, 0x1.cb4eeda11383bp+14, 0x1.96b21e1ad38bep+17},
    {0x1.15bee6a1ac0a4p+0, 0x1.bac086a59db54p-54, 0x1.121cb9p+1, -0x1.7979860647f72p-27, 0x1.15e73c419fda8p+2, 0x1.33efa1c8cf76cp+4, 0x1.a0cb8fdd29c4bp+6, 0x1.3ba69c642770bp+9, 0x1.ffe1bef7df74ap+11, 0x1.b2ae9e8fede25p+14, 0x1.7da4c63f37852p+17},
    {0x1.15361d7272941p+0, 0x1.f20d88c86262bp-54, 0x1.11089c8p+1, -0x1.3efa8b22a0faep-26, 0x1.125519b40f815p+2, 0x1.2d84cd7d6f643p+4, 0x1.94b21fb688e3cp+6, 0x1.2fed59d6137ffp+9, 0x1.e8bfb445f5394p+11, 0x1.9b911532bc2f6p+14, 0x1.66537884c0dd8p+17},
    {0x1.14addd6e9052fp+0, -0x1.be57868c08dap-54, 0x1.0ff8088p+1, -0x1.ddf1f93282915p-27, 0x1.0ed5eff28b17ep+2, 0x1.2749780a4c938p+4, 0x1.890b429e1159ap+6, 0x1.24bb2cbaf1c62p+9, 0x1.d2d7507f646e9p+11, 0x1.85dba58ef11adp+14, 0x1.509c204e3e071p+17},
    {0x1.142624d66a927p+0, 0x1.fe4c7f2f6ef4cp-55, 0x1.0eeaea8p+1, -0x1.603aa3c233c3ep-26, 0x1.0b69332592db4p+2, 0x1.213be1809b6f9p+4, 0x1.7dd1d5bd59edep+6, 0x1.1a08f4ddc1cfcp+9, 0x1.be1590f0983f1p+11, 0x1.7175ada48ea8ap+14, 0x1.3c5f871ff9fdcp+17},
    {0x1.139ef1f39d4f7p+0, 0x1.595ec889b57dp-56, 0x1.0de13p+1, 0x1.1e5e9bc3b3722p-29, 0x1.080e5c972eb68p+2, 0x1.1b5a5df1510d6p+4, 0x1.7300fb52efdf1p+6, 0x1.0fd00029de364p+9, 0x1.aa68be7dbfd96p+11, 0x1.5e4869ae4c5dbp+14, 0x1.298111825b8dp+17},
    {0x1.13184318b7da3p+0, -0x1.d7bf49b3fc9e6p-56, 0x1.0cdac8p+1, -0x1.8a6ce3229e63ap-26, 0x1.04c4ea78850a5p+2, 0x1.15a35461370a9p+4, 0x1.6894168aef2cdp+6, 0x1.060a0331a9ab8p+9, 0x1.97c054965d22bp+11, 0x1.4c3ecc5da83b9p+14, 0x1.17e682824913dp+17},
    {0x1.129216a0fbecdp+0, 0x1.0cecf0699c151p-57, 0x1.0bd7a08p+1, 0x1.a49f1c980c609p-28, 0x1.018c5faa7cdfp+2, 0x1.10153dcd0b654p+4, 0x1.5e86c79f7de7ep+6, 0x1.f962248a6842bp+8, 0x1.860cea3bf5bb9p+11, 0x1.3b455aaeba2b4p+14, 0x1.0777c51c67149p+17},
    {0x1.120c6af01f19ap+0, -0x1.32c25056232bp-54, 0x1.0ad7a98p+1, 0x1.5300282cd37a1p-27, 0x1.fcc887127a035p+1, 0x1.0aaea43c97ae5p+4, 0x1.54d4e83bc729fp+6, 0x1.e77f3619ee369p+8, 0x1.75401cec189c1p+11, 0x1.2b4a0afa2b83ep+14, 0x1.f03d75e8d7744p+16},
    {0x1.11873e720e76fp+0, -0x1.1ceac41ee46d1p-55, 0x1.09dad28p+1, 0x1.956af597b34dcp-26, 0x1.f6984374b9554p+1, 0x1.056e21e3bfa12p+4, 0x1.4b7a881c83b84p+6, 0x1.d660bd3bb1bc2p+8, 0x1.654c7d428e697p+11, 0x1.1c3c26f50fd88p+14, 0x1.d38e1f96fb67ap+16},
    {0x1.11028f9ab4702p+0, -0x1.fd3b234823514p-54, 0x1.08e10cp+1, 0x1.1e034759856fdp-26, 0x1.f08713fb3a608p+1, 0x1.005260509a1f2p+4, 0x1.4273e9e9858ffp+6, 0x1.c5fcd7f938f22p+8, 0x1.56257d2cb2f5ap+11, 0x1.0e0c3056ad21bp+14, 0x1.b8bc22706e249p+16},
    {0x1.103c71a0e6819p+0, -0x1.6b7b1dbe97332p-56, 0x1.076fff8p+1, 0x1.c0aeaa9bbb988p-33, 0x1.e7a5baaeabd06p+1, 0x1.f1d5bc016b40bp+3, 0x1.357f4f68c0d83p+6, 0x1.aeb09ac7fe32ep+8, 0x1.40d12ff20fcfp+11, 0x1.f48a681ed0cd9p+13, 0x1.93b5a609f65bcp+16},
    {0x1.0f35f387365c1p+0, -0x1.3a7f5e9f7d4cep-56, 0x1.058e1cp+1, 0x1.8af742f0eccf6p-26, 0x1.dc33b79605d8bp+1, 0x1.df014cf55f537p+3, 0x1.253e9f74c08d4p+6, 0x1.91dabf35e35eap+8, 0x1.26c59b3d4bf7p+11, 0x1.c4e330d90de42p+13, 0x1.67b35ccd86309p+16},
    {0x1.0e3151aa680b4p+0, 0x1.2ae0fa29355a6p-54, 0x1.03b7738p+1, -0x1.84a0d840a0cd6p-27, 0x1.d12fb49c931ebp+1, 0x1.cd2825995e3fep+3, 0x1.161279f60d525p+6, 0x1.7757de1e8bf03p+8, 0x1.0f30483a6e562p+11, 0x1.9a64748a10b16p+13, 0x1.410cccda3e8a2p+16},
    {0x1.0d2e8105ff2ebp+0, -0x1.02c6bd5298b73p-54, 0x1.01eb9ap+1, 0x1.0fe9b8397a74cp-29, 0x1.c694008353464p+1, 0x1.bc39b138b2911p+3, 0x1.07e4bda53882dp+6, 0x1.5ef01fb970185p+8, 0x1.f39af14397817p+10, 0x1.746e8a1755ecdp+13, 0x1.1f09f691a3c15p+16},
    {0x1.0c2d76fdd639dp+0, -0x1.ad5757fbdadbp-54, 0x1.002a2a8p+1, -0x1.75f2ede1b682cp-27, 0x1.bc5b498334083p+1, 0x1.ac26ac63bcf29p+3, 0x1.f542b27111874p+5, 0x1.4871a2243ae7ap+8, 0x1.ccc32136357ebp+10, 0x1.52770d9dc47f9p+13, 0x1.010dbf92e3851p+16},
    {0x1.0b2e2958cc0c8p+0, -0x1.2cd59d336e66ep-56, 0x1.fce588p+0, 0x1.bb47554e62dfep-27, 0x1.b28095c4d636fp+1, 0x1.9ce105b94f1bp+3, 0x1.dc6c26d8bf638p+5, 0x1.33afc3695ad5p+8, 0x1.a9700662216cfp+10, 0x1.3405c9d74b7f6p+13, 0x1.cd23676ff991cp+15},
    {0x1.0a308e3bc989dp+0, 0x1.70e75b8bc6affp-54, 0x1.f98a17p+0, -0x1.5d4d68cfa5a75p-28, 0x1.a8ff3c898a075p+1, 0x1.8e5bc1f939292p+3, 0x1.c524b3595be0ap+5, 0x1.2082837149c04p+8, 0x1.8944cd05582bp+10, 0x1.18b21d7ed7697p+13, 0x1.9e44fc1f80c2cp+15},
    {0x1.09349c251854bp+0, -0x1.a73710160d59dp-56, 0x1.f641528p+0, 0x1.e5e5647f94a47p-28, 0x1.9fd2dff2fb3e3p+1, 0x1.808ae2fd12a13p+3, 0x1.af4e2903d05cfp+5, 0x1.0ec5fa71590c8p+8, 0x1.6bef53021ab23p+10, 0x1.0020c7d8c8ca2p+13, 0x1.74b9f14d18fb7p+15},
    {0x1.083a49e80478ap+0, 0x1.66a3ea09dfa84p-54, 0x1.f30a958p+0, -0x1.87e248fa21a37p-32, 0x1.96f767593030cp+1, 0x1.736351411dbd6p+3, 0x1.9acd0206f054ap+5, 0x1.fcb3c1e52d67fp+7, 0x1.5126cc232d1afp+10, 0x1.d40416851cc4ap+12, 0x1.4fd7708e26458p+15},
    {0x1.07418ea8c354p+0, -0x1.2b70dba2d58f6p-54, 0x1.efe5418p+0, 0x1.2afc2bb32a09ep-27, 0x1.8e68fa2061691p+1, 0x1.66dac7b228b3cp+3, 0x1.87881d58a7602p+5, 0x1.de424df93c453p+7, 0x1.38aa968b6f28ap+10, 0x1.ac202f65aaad6p+12, 0x1.2f09fcd92c19cp+15},
    {0x1.064a61d89a974p+0, -0x1.a882d9796445ep-56, 0x1.ecd0c08p+0, 0x1.18eed154d80f7p-27, 0x1.8623fb01d5431p+1, 0x1.5ae7c17ecbf5cp+3, 0x1.7568820a0bc99p+5, 0x1.c203309db0393p+7, 0x1.2241381a75ffdp+10, 0x1.881b6312a27eep+12, 0x1.11d1ff5c43657p+15},
    {0x1.0554bb3242a2bp+0, -0x1.ffc82cc46d8d8p-54, 0x1.e9cc83p+0, 0x1.528f86d416808p-29, 0x1.7e2503bc5b7acp+1, 0x1.4f8169b29192bp+3, 0x1.645929536b288p+5, 0x1.a7c717c41ad78p+7, 0x1.0db77eb868d39p+10, 0x1.678a161c506b4p+12, 0x1.ef81c0b1b1607p+14},
    {0x1.046092b67ff0dp+0, -0x1.696ae9b106b9bp-54, 0x1.e6d8p+0, 0x1.dca7c5d6f014cp-30, 0x1.7668e12247a6cp+1, 0x1.449f8c68a2928p+3, 0x1.5446ce86326e3p+5, 0x1.8f633a5dc8ae4p+7, 0x1.f5bf7ce25e551p+9, 0x1.4a0d9148add38p+12, 0x1.c0ed28b0e6b34p+14},
    {0x1.036de0a8ef9bdp+0, -0x1.2d19945c4181fp-54, 0x1.e3f2b5p+0, -0x1.11b4340db57aep-30, 0x1.6eec8f7be522bp+1, 0x1.3a3a8969b51dp+3, 0x1.451fc42e95141p+5, 0x1.78b0dbdc22a21p+7, 0x1.d32252267294bp+9, 0x1.2f525213f94fbp+12, 0x1.973f149a16df4p+14},
    {0x1.027c9d8d035efp+0, 0x1.42aab102fc4c5p-54, 0x1.e11c25p+0, 0x1.2160f20f5ac37p-27, 0x1.67ad37365841bp+1, 0x1.304b480e44c89p+3, 0x1.36d3cdc6cfc59p+5, 0x1.638cde6ce8ae8p+7, 0x1.b34e77608f7d6p+9, 0x1.170e9837b43b4p+12, 0x1.71e5d540e9088p+14},
    {0x1.018cc22329c2ep+0, 0x1.e38c7ff9c295cp-55, 0x1.de53d98p+0, -0x1.e70388d091b3fp-27, 0x1.60a829d7bc3e8p+1, 0x1.26cb2c42bb36fp+3, 0x1.2953fd7271cf2p+5, 0x1.4fd7620b0436ap+7, 0x1.96027dd9431b6p+9, 0x1.010126f3dec36p+12, 0x1.50623405320afp+14},
    {0x1.009e47661f67ep+0, 0x1.56fa67dec197cp-54, 0x1.db995f8p+0, -0x1.77186b42123e4p-27, 0x1.59dadf320f292p+1, 0x1.1db40c8f335acp+3, 0x1.1c929549c36b2p+5, 0x1.3d736ec0c8f2ep+7, 0x1.7b03af0017196p+9, 0x1.d9e064ad35cbap+11, 0x1.3244ea1c2d274p+14},
    {0x1.ff624d10cd42p-1, -0x1.f58191fd1232fp-55, 0x1.d8ec4ap+0, 0x1.9742e59a53e69p-27, 0x1.5342f2cf28518p+1, 0x1.1500290802b3ep+3, 0x1.1082ebcc95717p+5, 0x1.2c46a8b25c31ep+7, 0x1.621d495f1fc4cp+9, 0x1.b550e3f935c2ap+11, 0x1.172c776ffa53ep+14},
    {0x1.fd8ab1e3c5962p-1, -0x1.a6f2c6ec5a149p-55, 0x1.d64c318p+0, -0x1.70d8de3744f42p-29, 0x1.4cde21908d49bp+1, 0x1.0caa230f43a6p+3, 0x1.05195320e6bc5p+5, 0x1.1c390cb845822p+7, 0x1.4b1fd5b60254ap+9, 0x1.93f8a799d108dp+11, 0x1.fd869419f9cep+13},
    {0x1.fbb5b07b29ff5p-1, 0x1.994a53ef5c40dp-56, 0x1.d3b8b1p+0, 0x1.106c731e0e6c9p-29, 0x1.46aa477e7ffc7p+1, 0x1.04acf5d24a30ep+3, 0x1.f496059a472ffp+4, 0x1.0d34b47c3dbdcp+7, 0x1.35e090ff9f24dp+9, 0x1.7586941cbb763p+11, 0x1.d17c532e75f13p+13},
    {0x1.f9e33c6eefe46p-1, 0x1.7752ac14f7a5cp-59, 0x1.d13169p+0, 0x1.86cdf8a4d3219p-29, 0x1.40a55dc217ab9p+1, 0x1.fa07dee08be9dp+2, 0x1.e01c074f2c6f3p+4, 0x1.fe4b425c96601p+6, 0x1.2238e89ce79dap+9, 0x1.59b261d8e6ce7p+11, 0x1.a9b5b8a60f9fcp+13},
    {0x1.f81349b4f1e2p-1, 0x1.076e81619fd0fp-56, 0x1.ceb5fd8p+0, 0x1.dc1bd44c2d599p-29, 0x1.3acd78c6a0c3ep+1, 0x1.eb555572c9a91p+2, 0x1.ccb23b7a490cap+4, 0x1.e3f3180e18cb3p+6, 0x1.1006064468d81p+9, 0x1.403b90348263cp+11, 0x1.85bdfa023caf1p+13},
    {0x1.f645cc9d1857dp-1, 0x1.2d211923b8eb7p-55, 0x1.cc46168p+0, -0x1.169eac5715b7cp-27, 0x1.3520c67eddf01p+1, 0x1.dd3a12ef34a21p+2, 0x1.ba478ff1be709p+4, 0x1.cb3f77cd11badp+6, 0x1.fe50d35775655p+8, 0x1.28e87b85c0334p+11, 0x1.652df46f9e27ep+13},
    {0x1.f47ab9cdb5099p-1, -0x1.cfb87273bfcb1p-55, 0x1.c9e15fp+0, -0x1.8297e0efcaddp-27, 0x1.2f9d8ccb19158p+1, 0x1.cfae5e6792862p+2, 0x1.a8cc32b8afefep+4, 0x1.b411beeb404d2p+6, 0x1.df071c5193223p+8, 0x1.138590c43ceafp+11, 0x1.47aa721d6dd56p+13},
    {0x1.f2b206400ea03p-1, -0x1.43b8be3410c49p-55, 0x1.c787858p+0, 0x1.c88f2caa0fe2cp-28, 0x1.2a4227fd3e22p+1, 0x1.c2aaf8d6edc69p+2, 0x1.9831773ca64ddp+4, 0x1.9e4dd687958b4p+6, 0x1.c1fb358dcb6efp+8, 0x1.ffc935ec5801p+10, 0x1.2ce2abd75a7ccp+13},
    {0x1.f0eba73d19134p-1, 0x1.a8603889f515bp-55, 0x1.c5383c8p+0, 0x1.5fbea53f1640ap-27, 0x1.250d09787cd55p+1, 0x1.b6291458dac2ep+2, 0x1.8869be14a3f7bp+4, 0x1.89d9f6d7979e3p+6, 0x1.a6fe3700b719ep+8, 0x1.dbb84dba69b59p+10, 0x1.148efe1e6c33cp+13},
    {0x1.ef27925a5838cp-1, 0x1.2f3061839de0cp-55, 0x1.c2f339p+0, -0x1.093857bbe89fp-28, 0x1.1ffcb66a2aebep+1, 0x1.aa224c199daa6p+2, 0x1.79685eff7958ep+4, 0x1.769e70b125f5fp+6, 0x1.8de584f500e8fp+8, 0x1.ba8df3cff8a6p+10, 0x1.fcdf94b0636f3p+12},
    {0x1.ed65bd76e9ecfp-1, 0x1.c29abde26928cp-56, 0x1.c0b832p+0, 0x1.d99ff7a871838p-27, 0x1.1b0fc699d60d2p+1, 0x1.9e909cee276eap+2, 0x1.6b2194e66df1fp+4, 0x1.64857ca073fcbp+6, 0x1.768a6091910c1p+8, 0x1.9c0733b51a676p+10, 0x1.d498fb9af05dap+12},
    {0x1.eba61eb8b5729p-1, -0x1.38ccdabdaa12p-55, 0x1.be86e3p+0, 0x1.12fae2db6b852p-27, 0x1.1644e34ea553dp+1, 0x1.936e5e849c86cp+2, 0x1.5d8a6bafec0fdp+4, 0x1.537b0eec0a106p+6, 0x1.60c984b9417dbp+8, 0x1.7fe7c5f8d9419p+10, 0x1.afe57249d1e7dp+12},
    {0x1.e9e8ac89bdd53p-1, -0x1.b8014a8a4a251p-55, 0x1.bc5f09p+0, -0x1.598d0254cb5d4p-27, 0x1.119ac64855d4cp+1, 0x1.88b63d1fa326fp+2, 0x1.5098afb3a92fap+4, 0x1.436caffbb4882p+6, 0x1.4c82cdc8890a9p+8, 0x1.65f955d3a1bcbp+10, 0x1.8e6b27a434b7bp+12},
    {0x1.e82d5d95954p-1, -0x1.750e8c341021cp-55, 0x1.ba4063p+0, -0x1.9354b871ccd4ap-33, 0x1.0d1038ca44b3cp+1, 0x1.7e6333d015e4dp+2, 0x1.4442dea6df11p+4, 0x1.344958a7e5f4ap+6, 0x1.3998eae68f8b1p+8, 0x1.4e0adcd0c428ap+10, 0x1.6fd9ef3af1277p+12},
    {0x1.e67428c6ef5e7p-1, -0x1.b6b1de3eb6347p-55, 0x1.b82ab38p+0, 0x1.680e32047886ap-27, 0x1.08a412b71ca33p+1, 0x1.74708721f0ca5p+2, 0x1.388019dba838p+4, 0x1.260152058caeep+6, 0x1.27f117c95e69p+8, 0x1.37f011b1fce23p+10, 0x1.53ea21f4a2041p+12},
    {0x1.e4bd054550fep-1, -0x1.f1765bc9069abp-55, 0x1.b61dbfp+0, 0x1.5f4a425d7d1aep-27, 0x1.045539bbdc7c6p+1, 0x1.6ad9c032660cdp+2, 0x1.2d4819b28a02ap+4, 0x1.1886184eff2e3p+6, 0x1.1772ddf15b1dcp+8, 0x1.2380e8216fa3fp+10, 0x1.3a5ba2b5623afp+12},
    {0x1.e307ea72db472p-1, -0x1.718324237c7e2p-57, 0x1.b4194cp+0, -0x1.db028c3472448p-29, 0x1.0022a089095b6p+1, 0x1.619aa8260101bp+2, 0x1.22932220b798fp+4, 0x1.0bca4095aea6dp+6, 0x1.0807dc7fc49bcp+8, 0x1.10991f19e4e07p+10, 0x1.22f50230bf53ap+12},
    {0x1.e154cfea30ff6p-1, 0x1.c5f3657254dcap-58, 0x1.b21d228p+0, 0x1.7fdcd05999ce1p-35, 0x1.f8168c31f13e8p+0, 0x1.58af43f69ce6cp+2, 0x1.1859f830b2bd3p+4, 0x1.ff82c1e3f5f0bp+5, 0x1.f3372bce7c9d1p+7, 0x1.fe2fb869176ddp+9, 0x1.0d82bdc4122cdp+12},
    {0x1.dfa3ad7c74611p-1, -0x1.9508c0fd560d8p-58, 0x1.b0290d8p+0, -0x1.69c8b2e85d483p-27, 0x1.f01c6a046b5e6p+0, 0x1.5013d091bcb73p+2, 0x1.0e95d865ae9f3p+4, 0x1.e8bff5ddf9ce6p+5, 0x1.d836859a4b239p+7, 0x1.ddbea491acb4bp+9, 0x1.f3ad2b9933936p+11},
    {0x1.ddf47b2f5c2d5p-1, -0x1.c822c5ea1a639p-56, 0x1.ae3cd9p+0, -0x1.ec776d530f49ep-27, 0x1.e85505aa39566p+0, 0x1.47c4bf408436cp+2, 0x1.05406dec88885p+4, 0x1.d336cfef18c53p+5, 0x1.beeb530e08106p+7, 0x1.bfa8e3ff7d4b3p+9, 0x1.cf8df0d733e7ap+11},
    {0x1.dc47313b5eb37p-1, 0x1.238621f9e60b9p-56, 0x1.ac5853p+0, -0x1.9d06b8314d7c1p-29, 0x1.e0be9f07acf32p+0, 0x1.3fbeb25332e76p+2, 0x1.f8a7950ea8223p+3, 0x1.bed38f20a59b3p+5, 0x1.a735f362b2bb9p+7, 0x1.a3bd465248e59p+9, 0x1.ae5cfc2dc46b8p+11},
    {0x1.da9bc809f19dbp-1, -0x1.baf1e230d0a55p-55, 0x1.aa7b4b8p+0, 0x1.f6ada17078f39p-27, 0x1.d95789a7e848bp+0, 0x1.37fe7a0a91db6p+2, 0x1.e794be44ca22fp+3, 0x1.ab83de60f58cdp+5, 0x1.90f956d921298p+7, 0x1.89cf0b9236831p+9, 0x1.8fd6eb60dc0b2p+11},
    {0x1.d8f23833dd65dp-1, -0x1.a7d2a7d0f0e5dp-56, 0x1.a8a5948p+0, 0x1.16b6b9b4edfd7p-27, 0x1.d21e2bb1eec1dp+0, 0x1.308111ba47068p+2, 0x1.d73dea06efce6p+3, 0x1.9936b71f42eabp+5, 0x1.7c1ac3b521e31p+7, 0x1.71b573e994032p+9, 0x1.73befc5d6e1a8p+11},
    {0x1.d74a7a7fa3679p-1, 0x1.082ef561e30b1p-55, 0x1.a6d7008p+0, 0x1.69d9ffd42ef64p-27, 0x1.cb10fcee49235p+0, 0x1.29439d1f75745p+2, 0x1.c7994f0a3eddfp+3, 0x1.87dc46884e79ep+5, 0x1.6881a1067c443p+7, 0x1.5b4b5b6777be5p+9, 0x1.59de5845c5c8cp+11},
    {0x1.d5a487dff5958p-1, 0x1.c04dc6004fe19p-55, 0x1.a50f648p+0, -0x1.413cd0a1f4436p-28, 0x1.c42e85dc0f771p+0, 0x1.224365e77b00ep+2, 0x1.b89dbca3f9677p+3, 0x1.7765d521e3e2dp+5, 0x1.561746a143298p+7, 0x1.466ee067a604ap+9, 0x1.42037347ccf2ap+11},
    {0x1.d40059723ee5bp-1, 0x1.c198ce1146555p-56, 0x1.a34e96p+0, -0x1.1d574d95d20bap-27, 0x1.bd755ed443cacp+0, 0x1.1b7dd962fb1d6p+2, 0x1.aa429028f7952p+3, 0x1.67c5b08a6455dp+5, 0x1.44c6d1b925d1fp+7, 0x1.3301136808d13p+9, 0x1.2c017eaef9e25p+11},
    {0x1.d25de87d3b997p-1, -0x1.6085431682a6dp-55, 0x1.a1946c8p+0, -0x1.206de2d5c282fp-27, 0x1.b6e42f3a7e8e8p+0, 0x1.14f08661bbdep+2, 0x1.9c7fab21cfaacp+3, 0x1.58ef1727ac896p+5, 0x1.347cfda36539cp+7, 0x1.20e5af3a2e51p+9, 0x1.17afeaf93b17bp+11},
    {0x1.d0bd2e6fa090ap-1, -0x1.6a9635a701f01p-55, 0x1.9fe0c08p+0, 0x1.9a8e79a8495a9p-28, 0x1.b079acba01518p+0, 0x1.0e991b3428089p+2, 0x1.8f4d6a4142f35p+3, 0x1.4ad62596296b4p+5, 0x1.252800511c2f6p+7, 0x1.1002d8a070e1ep+9, 0x1.04e9f7fff611cp+11},
    {0x1.cf1e24ded0e5dp-1, -0x1.a77d6dd7d411p-55, 0x1.9e336c8p+0, 0x1.f6fd9ccc1b028p-30, 0x1.aa349a8e56d5ap+0, 0x1.087563cf8ef19p+2, 0x1.82a49d0c4517bp+3, 0x1.3d6fc5adcf18fp+5, 0x1.16b76a1fde961p+7, 0x1.0040e48350852p+9, 0x1.e71ca30b94d5p+10},
    {0x1.cd80c585a11b4p-1, -0x1.933b69599c2dp-58, 0x1.9c8c4b8p+0, -0x1.86678e535fc7ap-27, 0x1.a413c8d6b81cdp+0, 0x1.028348127a706p+2, 0x1.767e7e248441p+3, 0x1.30b19ef6faf42p+5, 0x1.091c08a990772p+7, 0x1.e314480970d44p+8, 0x1.c6fd6d617ac81p+10},
    {0x1.cbe50a43272cbp-1, 0x1.36a62f3b23cb4p-56, 0x1.9aeb398p+0, -0x1.efb9087de2ad6p-27, 0x1.9e1613f37d512p+0, 0x1.f981944d5977bp+1, 0x1.6ad4ac27c06cdp+3, 0x1.2492086d247f6p+5, 0x1.f88f988bcfa58p+6, 0x1.c7956b99d71ccp+8, 0x1.a93f564ff3d53p+10},
    {0x1.ca4aed1996e2ep-1, -0x1.3117c4ce5b897p-56, 0x1.995014p+0, -0x1.7c44dfad2a6fbp-27, 0x1.983a63ecef5f8p+0, 0x1.ee5809fd186a1p+1, 0x1.5fa1231783f65p+3, 0x1.1907fb70af914p+5, 0x1.e05b5ff0fc89fp+6, 0x1.ade0b8001efaap+8, 0x1.8db0616af9152p+10},
    {0x1.c8b2682d29cfcp-1, -0x1.ccabff0e299b7p-61, 0x1.97bab98p+0, -0x1.8390f158d0666p-31, 0x1.927fabe2dbe74p+0, 0x1.e38655d7e5197p+1, 0x1.54de363df2834p+3, 0x1.0e0b07cc41ff8p+5, 0x1.c983471b9b335p+6, 0x1.95d4acb844b34p+8, 0x1.742310df6fd9ap+10},
    {0x1.c71b75c312631p-1, 0x1.603030e10dd92p-58, 0x1.962b0ap+0, -0x1.735755e367bc8p-27, 0x1.8ce4e98458ddap+0, 0x1.d909089cff8c8p+1, 0x1.4a868a8569c67p+3, 0x1.039348b4ba394p+5, 0x1.b3f0ef60174e7p+6, 0x1.7f52801bd55fep+8, 0x1.5c6df51c81d0ap+10},
    {0x1.c5861040798eap-1, -0x1.8219a5d0f1282p-58, 0x1.94a0e58p+0, -0x1.5368386f56d06p-27, 0x1.8769248f3009cp+0, 0x1.cedcdcaf7196fp+1, 0x1.409511399bf24p+3, 0x1.f332b55aaa1f2p+4, 0x1.9f8f978562cadp+6, 0x1.6a3de1b0c3d5ap+8, 0x1.466b484f1037ap+10},
    {0x1.c3f23229867ap-1, -0x1.627335a63aaf9p-57, 0x1.931c2d8p+0, 0x1.d39aa4e1b22f3p-31, 0x1.820b6e5674622p+0, 0x1.c4feb3c6b9e86p+1, 0x1.37050329a10a9p+3, 0x1.e02ca4777f55dp+4, 0x1.8c4bfab14dabcp+6, 0x1.567cc26af37f1p+8, 0x1.31f8945a41d5bp+10},
    {0x1.c25fd6206fcc1p-1, -0x1.82dd068dee199p-55, 0x1.919cc5p+0, -0x1.fb3986bd22c7p-27, 0x1.7ccae14fcc6e1p+0, 0x1.bb6b94c4fccep+1, 0x1.2dd1dc233cf11p+3, 0x1.ce0766b38dba6p+4, 0x1.7a14323b4b1e9p+6, 0x1.43f722423afb6p+8, 0x1.1ef66221192cp+10},
    {0x1.c0cef6e496178p-1, 0x1.31635bf9dff4ep-56, 0x1.90228e8p+0, -0x1.6d55b9034e4dbp-27, 0x1.77a6a0a7052bbp+0, 0x1.b220a9b00dbfp+1, 0x1.24f756c04630ap+3, 0x1.bcb6d3282a618p+4, 0x1.68d79a1ef0f51p+6, 0x1.3296e2903d45dp+8, 0x1.0d47f118b8d19p+10},
    {0x1.bf3f8f51a6fe5p-1, 0x1.d8f58743bbd41p-58, 0x1.8ead6e8p+0, -0x1.448e2f7271abbp-27, 0x1.729dd7d788aecp+0, 0x1.a91b3dcadaebdp+1, 0x1.1c71687fb720ap+3, 0x1.ac2f818e06299p+4, 0x1.5886b7cec085dp+6, 0x1.22479cb8fe808p+8, 0x1.f9a5ec7464af5p+9},
    {0x1.bdb19a5ec8a4ep-1, -0x1.2c3f769fc8173p-55, 0x1.8d3d498p+0, 0x1.f7d533262b1ddp-27, 0x1.6dafba4b5ac61p+0, 0x1.a058bbccf576cp+1, 0x1.143c3e2481aa4p+3, 0x1.9c66bcd7cad9bp+4, 0x1.4913232e3d863p+6, 0x1.12f67caecc6dbp+8, 0x1.dafec30c145adp+9},
    {0x1.bc25131dcd146p-1, 0x1.1bfb6db767cdbp-57, 0x1.8bd2068p+0, -0x1.f94a3703e67ccp-27, 0x1.68db82ff44815p+0, 0x1.97d6ac361e2c1p+1, 0x1.0c543854bf4ep+3, 0x1.8d5276d51629ap+4, 0x1.3a6f718018b1fp+6, 0x1.04921eee2c75bp+8, 0x1.be6e52c709fddp+9},
    {0x1.ba99f4ba6d308p-1, 0x1.77df02f9d387dp-55, 0x1.8a6b8a8p+0, -0x1.4e190130a4844p-27, 0x1.6420742bdd791p+0, 0x1.8f92b3bbe7e69p+1, 0x1.04b5e8744c53fp+3, 0x1.7ee93cc77b2f4p+4, 0x1.2c8f221a55e97p+6, 0x1.ee14e33268d23p+7, 0x1.a3cc367595a64p+9},
    {0x1.b9103a798ae91p-1, -0x1.2c6ed6b8020ap-55, 0x1.8909bdp+0, 0x1.959c65b745affp-27, 0x1.5f7dd6f3274eap+0, 0x1.878a91cfa6a59p+1, 0x1.fabc1b6c8f22ap+2, 0x1.71222cd53fd19p+4, 0x1.1f668cb6ea424p+6, 0x1.d4a130c657fc5p+7, 0x1.8af36176a7b55p+9},
    {0x1.b787dfb87a555p-1, 0x1.1ec07fad4b1f2p-57, 0x1.87ac868p+0, 0x1.ea598c54634e3p-27, 0x1.5af2fb1275001p+0, 0x1.7fbc1f3b05041p+1, 0x1.ec9324c2a1d91p+2, 0x1.63f4ec476504p+4, 0x1.12ead13b66743p+6, 0x1.bcada60b733f2p+7, 0x1.73c1d2a07e4cbp+9},
    {0x1.b600dfec516b8p-1, -0x1.cb98c3ed1aab4p-56, 0x1.8653cf8p+0, 0x1.45092976f46f5p-29, 0x1.567f36985c6ddp+0, 0x1.78254cd1b98a9p+1, 0x1.deeb128571871p+2, 0x1.57599e82333b8p+4, 0x1.0711c8d5eb43ep+6, 0x1.a620cc009dc88p+7, 0x1.5e184ea4db15fp+9},
    {0x1.b47b36a13e093p-1, 0x1.7c1637d8b2673p-56, 0x1.84ff81p+0, -0x1.5d53db494c921p-27, 0x1.5221e59e74d7bp+0, 0x1.70c42236f27edp+1, 0x1.d1be569a44ca7p+2, 0x1.4b48dca905a23p+4, 0x1.f7a3f0a1d8fbfp+5, 0x1.90e30ad24a182p+7, 0x1.49da21298445bp+9},
    {0x1.b2f6df79e207ap-1, 0x1.12ecce0313d2p-55, 0x1.83af848p+0, -0x1.04b2d9d04ef16p-29, 0x1.4dda6a06a92a8p+0, 0x1.6996bcb5299a3p+1, 0x1.c507aabec96bap+2, 0x1.3fbbaddf6a693p+4, 0x1.e24507046d93fp+5, 0x1.7cde8339f3282p+7, 0x1.36ece3e3e9fe1p+9},
    {0x1.b0b2cd6b287dcp-1, 0x1.470ec96e845eap-55, 0x1.81bf758p+0, -0x1.d1e1dc1ad05f6p-28, 0x1.4796d469724b7p+0, 0x1.5f2fc86e67875p+1, 0x1.b2c82300ce8c2p+2, 0x1.2f50566e87ccp+4, 0x1.c4300deff1e7p+5, 0x1.60f708da45a55p+7, 0x1.1ccc2c6b46c6cp+9},
    {0x1.adb1d83ebd31fp-1, -0x1.ef786f4f09821p-55, 0x1.7f3868p+0, 0x1.37439a9e2f7d7p-29, 0x1.3f83be298b2cbp+0, 0x1.51f62708a6a3p+1, 0x1.9be3f09ae119bp+2, 0x1.1afe26cef6db6p+4, 0x1.9f74b85131f37p+5, 0x1.3f593a1d7bf3cp+7, 0x1.fb7c2202512p+8},
    {0x1.aab5e13b099bp-1, 0x1.04d4989878e35p-55, 0x1.7cc133p+0, -0x1.4b1ac9e8a1468p-28, 0x1.37bde8bd25d61p+0, 0x1.456d7a51df71ap+1, 0x1.8685810c8810ep+2, 0x1.084f821d33b7ap+4, 0x1.7e3295fc84e61p+5, 0x1.215f356093181p+7, 0x1.c4f04642348edp+8},
    {0x1.a7bec947620ffp-1, -0x1.e6edbea9983aep-55, 0x1.7a593f8p+0, 0x1.3d7fbba448b11p-28, 0x1.304151f293a67p+0, 0x1.398a131649e36p+1, 0x1.728d9edf467cbp+2, 0x1.ee3a07c6b6a4dp+3, 0x1.600a0c5c43fc6p+5, 0x1.06984a55321e4p+7, 0x1.94f0fd56f0a12p+8},
    {0x1.a4cc72702bd91p-1, 0x1.276d9c09f6d97p-55, 0x1.77ffff8p+0, -0x1.81fffc209803p-27, 0x1.290a3ade499cdp+0, 0x1.2e412ff22fdbp+1, 0x1.5fdffd812cd77p+2, 0x1.ce86f8c23cfbdp+3, 0x1.44a6fc634acf3p+5, 0x1.dd4599344bf02p+6, 0x1.6aa079799b6a4p+8},
    {0x1.a1debfd7dfbdap-1, -0x1.de733ea850df9p-55, 0x1.75b4ea8p+0, 0x1.53c09fdcf332ap-27, 0x1.2215228b49562p+0, 0x1.2388e74d666fp+1, 0x1.4e62ea49629bcp+2, 0x1.b146e0391c39ep+3, 0x1.2bbf3d8567ca4p+5, 0x1.b253cb16007cdp+6, 0x1.4540e83c1dcfdp+8},
    {0x1.9ef595a90493dp-1, -0x1.3bb19c43f2fafp-55, 0x1.737781p+0, -0x1.1184274353b21p-29, 0x1.1b5ec1288b231p+0, 0x1.195813a853f59p+1, 0x1.3dff06d82944bp+2, 0x1.964150a9fc127p+3, 0x1.151150cd78b32p+5, 0x1.8bc77b3adb5f7p+6, 0x1.242f77462958bp+8},
    {0x1.9c10d9090e872p-1, 0x1.3918a91a15c6p-55, 0x1.714748p+0, -0x1.baa9fd2ca4cbbp-28, 0x1.14e403a65654ep+0, 0x1.0fa641f4aa75dp+1, 0x1.2e9f0b998ee77p+2, 0x1.7d43a3d95b8ecp+3, 0x1.00634352ac7bdp+5, 0x1.691fdd258730fp+6, 0x1.06e02e10b12fp+8},
    {0x1.9930700c1184cp-1, 0x1.d859e22a250b3p-55, 0x1.6f23cbp+0, 0x1.3786cecb0e1b5p-28, 0x1.0ea207b7fc125p+0, 0x1.066ba1bd0d4dcp+1, 0x1.202f915e8cebdp+2, 0x1.6620517b8cb89p+3, 0x1.db037188dd107p+4, 0x1.49ec64cf881cep+6, 0x1.d9b4ed6e5ecdfp+7},
    {0x1.965441a936d23p-1, 0x1.281d1a9c1a2cbp-55, 0x1.6d0c9b8p+0, 0x1.f0f79576d06ddp-27, 0x1.0896182fbdd1bp+0, 0x1.fb41edcd40382p+0, 0x1.129ee125fca22p+2, 0x1.50ae5b3e63ebbp+3, 0x1.b87e2fefdffa2p+4, 0x1.2dca8a1f98825p+6, 0x1.ab6c6e39b6a78p+7},
    {0x1.937c35afe73adp-1, -0x1.96eb005ba018bp-57, 0x1.6b01508p+0, -0x1.1368d8cd134b6p-27, 0x1.02bda9abd20ccp+0, 0x1.ea7f19bc5cbb4p+0, 0x1.05dcc94ec0b96p+2, 0x1.3cc8cb415b328p+3, 0x1.98e5a8bf57c6cp+4, 0x1.1463e18a7819cp+6, 0x1.8232c2bcbfccap+7},
    {0x1.90a834bd9c858p-1, 0x1.bf5e6ec658b22p-57, 0x1.6901848p+0, -0x1.2ae1bd667da1fp-27, 0x1.fa2caf18fbd02p-1, 0x1.da825610c13b9p+0, 0x1.f3b4ef0f5c933p+1, 0x1.2a4e427b00dbdp+3, 0x1.7bf1a04d685c3p+4, 0x1.fad8f88cd968p+5, 0x1.5d6bce45ad6b8p+7},
    {0x1.8dd828344e08ap-1, 0x1.14f42f52ca325p-55, 0x1.670cd8p+0, -0x1.e8581e9db3cedp-27, 0x1.ef3bc2583cf4dp-1, 0x1.cb4014a2e1638p+0, 0x1.dd14add1ce76bp+1, 0x1.192094e8b9a49p+3, 0x1.6161a6ae4d17ep+4, 0x1.d1430993c8b66p+5, 0x1.3c8ffe28ad8d4p+7},
    {0x1.8b0bfa316d3a1p-1, -0x1.6f363516a8af9p-55, 0x1.6522efp+0, 0x1.cfaf1569629ap-31, 0x1.e4a44ea588e42p-1, 0x1.bcad977a3f86p+0, 0x1.c7bfe36c3b125p+1, 0x1.092471b536635p+3, 0x1.48fc2a06b9b85p+4, 0x1.ab901c65ec385p+5, 0x1.1f295d8fda1f3p+7},
    {0x1.884395856807ep-1, -0x1.5a75846d312e5p-57, 0x1.6343728p+0, 0x1.45a76c3918723p-27, 0x1.da6253bf69905p-1, 0x1.aec0dfb6df832p+0, 0x1.b39facb4458c4p+1, 0x1.f4822b89f49d6p+2, 0x1.328da7c31538bp+4, 0x1.89581d888e6dfp+5, 0x1.04d11b960e07fp+7},
    {0x1.857ee5aba79e9p-1, 0x1.3e5580bfd1875p-57, 0x1.616e0fp+0, 0x1.09fe6b09c801cp-27, 0x1.d0720b47784f1p-1, 0x1.a1709e13c66d1p+0, 0x1.a09efe7554da5p+1, 0x1.d8c00ea1fdd29p+2, 0x1.1de7f85b878e7p+4, 0x1.6a3efdd8cea1bp+5, 0x1.da5ae218942bep+6},
    {0x1.82bdd6c30303ap-1, 0x1.fc2cbf740dfc9p-56, 0x1.5fa2748p+0, 0x1.d7e80bf394f29p-30, 0x1.c6cfe4cf96d56p-1, 0x1.94b424d7b82e1p+0, 0x1.8eaa7a1f3c168p+1, 0x1.bed9b2cf2bf36p+2, 0x1.0ae1b1f4b5af2p+4, 0x1.4df32eb82f0ap+5, 0x1.afdfad03e84d9p+6},
    {0x1.800055869d9e7p-1, -0x1.193f94f110025p-58, 0x1.5de0568p+0, -0x1.3cf3242743792p-28, 0x1.bd78823798d0ep-1, 0x1.88835b0e567abp+0, 0x1.7db046e83e8ebp+1, 0x1.a6a9eca90c24ap+2, 0x1.f2ab3d73bcb68p+3, 0x1.342c53214f651p+5, 0x1.89a6fb946fd01p+6},
    {0x1.7d464f472a69p-1, -0x1.4f2088803a7fap-55, 0x1.5c276b8p+0, 0x1.3987cd622fe93p-27, 0x1.b468b454127b8p-1, 0x1.7cd6b0e816ab3p+0, 0x1.6d9feee12e9acp+1, 0x1.900ee02855cb3p+2, 0x1.d2448886eb05p+3, 0x1.1caa1de439d7ep+5, 0x1.673808c23cdaap+6},
    {0x1.7a8fb1e48d157p-1, -0x1.f9cd35bec410dp-56, 0x1.5a776ep+0, 0x1.46d6db1ae5c2fp-27, 0x1.ab9d77d7be2abp-1, 0x1.71a715234c885p+0, 0x1.5e6a3f8a69c47p+1, 0x1.7ae9ac262b1ebp+2, 0x1.b452f3824b43p+3, 0x1.073356800d45p+5, 0x1.4828abb15c1dcp+6},
    {0x1.77dc6bc7d2f9ep-1, 0x1.a494b17571bbap-57, 0x1.58d01bp+0, -0x1.7e30fc5e629e2p-27, 0x1.a313f279933c3p-1, 0x1.66edeb63d9385p+0, 0x1.50012d86528f2p+1, 0x1.671e1f2a1cc17p+2, 0x1.98a015e4c5d2cp+3, 0x1.e729fe25566p+4, 0x1.2c1b6dd8232b2p+6},
    {0x1.752c6bdd7e0ep-1, -0x1.d2c44332834ebp-58, 0x1.5731318p+0, -0x1.e6232197dea29p-27, 0x1.9ac970523e7aap-1, 0x1.5ca50361f7375p+0, 0x1.4257bb11ef651p+1, 0x1.5492746837ffep+2, 0x1.7efacc8016ea1p+3, 0x1.c3432d5ed5f24p+4, 0x1.12bde61684b94p+6},
    {0x1.727fa1901cb45p-1, 0x1.3cd4d53a45f09p-56, 0x1.559a74p+0, -0x1.b3af7fbdf908ap-27, 0x1.92bb616c31635p-1, 0x1.52c690db2c433p+0, 0x1.3561e0f6c9e4ep+1, 0x1.432f17f5c259ep+2, 0x1.6736a90c0fbbcp+3, 0x1.a260e84620f58p+4, 0x1.f78e9cc3d5915p+5},
    {0x1.6fd5fcc3296fp-1, -0x1.f55d81f51449ep-55, 0x1.540ba7p+0, 0x1.4df38959790bfp-27, 0x1.8ae75781f499bp-1, 0x1.494d2432ac0ebp+0, 0x1.291479b242ccp+1, 0x1.32de715b64fe8p+2, 0x1.512b729e808ebp+3, 0x1.843a6b86cf85fp+4, 0x1.cdee96a106ae3p+5},
    {0x1.6d2f6dce2dfb8p-1, -0x1.427497ba6a631p-55, 0x1.5284928p+0, 0x1.1802f93876ddep-29, 0x1.834b03e6d3f78p-1, 0x1.4033a3b0747b5p+0, 0x1.1d652e967d535p+1, 0x1.238cb3c738233p+2, 0x1.3cb4b4e3ee37dp+3, 0x1.688e86d1c5f07p+4, 0x1.a829bc5dc611p+5},
    {0x1.6a8be57825a6bp-1, 0x1.cf7904dfd1e41p-57, 0x1.5104ff8p+0, -0x1.a6c739ff73af4p-27, 0x1.7be4359659933p-1, 0x1.377545502ead2p+0, 0x1.124a66aff21bfp+1, 0x1.1527b339010e5p+2, 0x1.29b15c3fd2304p+3, 0x1.4f22c038f1614p+4, 0x1.85daf6e029d03p+5},
    {0x1.67eb54f31af71p-1, -0x1.f0b794a99cb8dp-55, 0x1.4f8cb9p+0, -0x1.e0aafa85208c3p-30, 0x1.74b0d767620bfp-1, 0x1.2f0d89126f071p+0, 0x1.07bb3740c8d08p+1, 0x1.079ebe179c2fdp+2, 0x1.18035d3ae6639p+3, 0x1.37c292be3db74p+4, 0x1.66a88079e7e04p+5},
    {0x1.654dadd7fd12ep-1, -0x1.0c0b6246a0a7fp-56, 0x1.4e1b8dp+0, 0x1.01dee45a85edp-27, 0x1.6daeee5fe0971p-1, 0x1.26f833c44f70dp+0, 0x1.fb5eab50cca7cp+0, 0x1.f5c4f560dd623p+1, 0x1.078f65dc9262cp+3, 0x1.223ec47ab40dep+4, 0x1.4a428568de861p+5},
    {0x1.62b2e222a98a1p-1, 0x1.25787c12a70a9p-55, 0x1.4cb14b8p+0, -0x1.fcd4ffcb0c48dp-27, 0x1.66dc9826ada4ap-1, 0x1.1f314a3298d3ep+0, 0x1.e83e15248ac7cp+0, 0x1.ddc990627bbf2p+1, 0x1.f0792f76bc7f5p+2, 0x1.0e6cd14572d3cp+4, 0x1.3061f23400051p+5},
    {0x1.601ae42e2766p-1, 0x1.a53c39516a7bep-56, 0x1.4b4dc48p+0, 0x1.6d05f81fc9107p-27, 0x1.60380990f861ap-1, 0x1.17b50cbec7535p+0, 0x1.d6064c968de25p+0, 0x1.c731457489a1p+1, 0x1.d3e893710a56dp+2, 0x1.f84cce6283f69p+3, 0x1.18c7697f87fa7p+5},
    {0x1.5d85a6b1109a5p-1, 0x1.0c8c61994a6f5p-55, 0x1.49f0cc8p+0, -0x1.a3599f304721p-31, 0x1.59bf8d492aa1ap-1, 0x1.107ff34d2ca75p+0, 0x1.c4a9ec4081fd2p+0, 0x1.b1e4146435341p+1, 0x1.b943a0fab7f7ep+2, 0x1.d691e52c15531p+3, 0x1.033a5be60a573p+5},
    {0x1.5af31cba27244p-1, 0x1.ada1fb77622e6p-61, 0x1.489a378p+0, -0x1.293b6f7ffc491p-28, 0x1.5371828d40825p-1, 0x1.098ea98450d77p+0, 0x1.b41c75577dbdep+0, 0x1.9dcbd71e6764cp+1, 0x1.a06499de25c1fp+2, 0x1.b76a6f581b5cdp+3, 0x1.df107a610d60bp+4},
    {0x1.586339ad13549p-1, -0x1.b61e8dba53e8cp-55, 0x1.4749dcp+0, -0x1.4c979dd762072p-27, 0x1.4d4c5c02c200fp-1, 0x1.02de0b56768c1p+0, 0x1.a4523df7644a7p+0, 0x1.8ad418a768dacp+1, 0x1.8928ffce32946p+2, 0x1.9a9df00708206p+3, 0x1.bb07a5e901942p+4},
    {0x1.55d5f13f48ebep-1, 0x1.126c680ee38c6p-57, 0x1.45ff918p+0, 0x1.28b1bdfebf523p-28, 0x1.474e9e9eb53e6p-1, 0x1.f8d6439db03a3p-1, 0x1.954060f499488p+0, 0x1.78e9f0002cd9fp+1, 0x1.737145295dd6ap+2, 0x1.7ff944bc64caap+3, 0x1.9a093262c7344p+4},
    {0x1.534b377510d96p-1, -0x1.38a8f081eac9ap-57, 0x1.44bb32p+0, -0x1.1190cb38952bbp-28, 0x1.4176e0a004d1ap-1, 0x1.ec6640399fa42p-1, 0x1.86dcaf0ed7d42p+0, 0x1.67fbde8febc41p+1, 0x1.5f2085feea65ep+2, 0x1.674e1745d0772p+3, 0x1.7bcc7404e922fp+4},
    {0x1.50c3009eb58f9p-1, 0x1.308e55806fc3ep-55, 0x1.437c978p+0, 0x1.a23c230f4b4fdp-28, 0x1.3bc3c89af6a9ap-1, 0x1.e066c1af553aap-1, 0x1.791da163dd81ap+0, 0x1.57f9b1b4adb5cp+1, 0x1.4c1c48671c652p+2, 0x1.50725f9c5e49p+3, 0x1.60102bc7d8aecp+4},
    {0x1.4e3d4155d007p-1, -0x1.0e7d180daaebep-59, 0x1.42439e8p+0, 0x1.485b42c9c0f39p-28, 0x1.36340c946e03p-1, 0x1.d4d2c6ecc5a6fp-1, 0x1.6bfa4d040a993p+0, 0x1.48d46727e619bp+1, 0x1.3a4c435cba7a6p+2, 0x1.3b3ff3d147866p+3, 0x1.4699b4c6c15f4p+4},
    {0x1.4bb9ee7ab3a42p-1, -0x1.d6fed88a950fdp-61, 0x1.411024p+0, 0x1.076c73baece7ep-27, 0x1.30c6712bce2bp-1, 0x1.c9a593ede345p-1, 0x1.5f6a578e264aep+0, 0x1.3a7e13ed7bfbcp+1, 0x1.299a2b5f41ee9p+2, 0x1.27942456fb21dp+3, 0x1.2f344ac005034p+4},
    {0x1.4938fd31f754dp-1, 0x1.2174169258f59p-55, 0x1.3fe2068p+0, 0x1.b51c6a70cbda5p-27, 0x1.2b79c8d26c79ep-1, 0x1.bedaad62978ebp-1, 0x1.5365ecba2c8c7p+0, 0x1.2ce9cd8bba869p+1, 0x1.19f1843b42588p+2, 0x1.154f632ed5d44p+3, 0x1.19b06680b7461p+4},
    {0x1.46ba62e21a53bp-1, 0x1.190bf450834fcp-55, 0x1.3eb926p+0, -0x1.8371d6088afeap-29, 0x1.264cf30f965cfp-1, 0x1.b46dd4a4f2fa7p-1, 0x1.47e5b4bd75f38p+0, 0x1.200b9551cdc23p+1, 0x1.0b3f77698b35dp+2, 0x1.0454f4b38608dp+3, 0x1.05e32d75d887ap+4},
    {0x1.443e153143195p-1, -0x1.f531cf27ebd2dp-55, 0x1.3d95628p+0, 0x1.1249dbc3c2d9dp-28, 0x1.213edbd044ac7p-1, 0x1.aa5b03f917f9dp-1, 0x1.3ce2cb74b1396p+0, 0x1.13d84578c0babp+1, 0x1.fae55d0d3b9e5p+1, 0x1.e91551c2c83bdp+2, 0x1.e74be3fae81c1p+3},
    {0x1.41c40a03171a7p-1, -0x1.5e93084ea4654p-55, 0x1.3c769e8p+0, -0x1.580fd11865ecap-27, 0x1.1c4e7ac1a819ep-1, 0x1.a09e6b10fa31cp-1, 0x1.3256b84212071p+0, 0x1.08457ff086d24p+1, 0x1.e0f662e50743ep+1, 0x1.cbb138438c3eap+2, 0x1.c5ab84c7271fep+3},
    {0x1.3f4c3776aa08cp-1, 0x1.81ff6f2390d73p-55, 0x1.3b5cbcp+0, 0x1.17ce6f7a5f197p-29, 0x1.177ad2b5cb6b6p-1, 0x1.97346bce90ea8p-1, 0x1.283b668fd01ap+0, 0x1.fa933d5f1352ep+0, 0x1.c8948f6c0a01bp+1, 0x1.b051fd7aad847p+2, 0x1.a6a6097a783fep+3},
    {0x1.3cd693e4835e9p-1, 0x1.de6337866b76ep-55, 0x1.3a479f8p+0, -0x1.27394390ad026p-28, 0x1.12c2f11197a3p-1, 0x1.8e19973f949ccp-1, 0x1.1e8b1ee89ac5p+0, 0x1.e5b74abf28336p+0, 0x1.b1a4b9ab0498fp+1, 0x1.96cfc468c948ep+2, 0x1.8a023c202d958p+3},
    {0x1.3a6315dcb911ap-1, 0x1.2a94b299646d6p-57, 0x1.39372dp+0, 0x1.90cd25d484906p-27, 0x1.0e25ed4394436p-1, 0x1.854aaace4cc6cp-1, 0x1.15408099049a9p+0, 0x1.d1e6688da5e56p+0, 0x1.9c0dce87320b1p+1, 0x1.7f0617a713dfdp+2, 0x1.6f8c46d2e9e53p+3},
    {0x1.37f1b4251e5abp-1, 0x1.98b2a4f1c5d85p-55, 0x1.382b4bp+0, -0x1.725638b0b2acp-28, 0x1.09a2e842cabb8p-1, 0x1.7cc48da356139p-1, 0x1.0c567bce264a4p+0, 0x1.bf10f89e29bfbp+0, 0x1.87b8a35ce5607p+1, 0x1.68d397dee2fe5p+2, 0x1.571527688e862p+3},
    {0x1.358265b7858f9p-1, -0x1.c56b99fc2173ep-57, 0x1.3723dfp+0, -0x1.4489287cde8bap-32, 0x1.05390c153fc4bp-1, 0x1.74844e34a266p-1, 0x1.03c84c26d288dp+0, 0x1.ad28682103037p+0, 0x1.748fccd48acdap+1, 0x1.5419b2888ebcep+2, 0x1.40723288ced79p+3},
    {0x1.331521c0141bcp-1, -0x1.489ea363b6584p-55, 0x1.3620d08p+0, 0x1.92566ccc47cf4p-27, 0x1.00e78b5d803b5p-1, 0x1.6c871ffe457f5p-1, 0x1.f722e75b6596cp-1, 0x1.9c1f1b8f700e2p+0, 0x1.627f79849e294p+1, 0x1.40bc6009d34f9p+2, 0x1.2b7ca45e433adp+3},
    {0x1.30a9df9ba7b3dp-1, -0x1.4c3663514aa11p-55, 0x1.352208p+0, 0x1.6a738d43d90bbp-29, 0x1.f95b41dd91a7fp-2, 0x1.64ca5961ea9c4p-1, 0x1.e75b6c6711cadp-1, 0x1.8be85c43634c1p+0, 0x1.51754fff140e6p+1, 0x1.2ea1e86703c86p+2, 0x1.18113d4bf4124p+3},
    {0x1.2e4096d64beadp-1, 0x1.0463498cad8fcp-57, 0x1.34276ep+0, -0x1.6900c9b1f6e94p-27, 0x1.f1151eceb2269p-2, 0x1.5d4b71aa123c9p-1, 0x1.d8322a033df59p-1, 0x1.7c784793da526p+0, 0x1.41604ff33a9dfp+1, 0x1.1db2add221e9dp+2, 0x1.060fe943bd6ffp+3},
    {0x1.2bd93f29bf5efp-1, -0x1.dd83c6360b6bbp-55, 0x1.3330eb8p+0, 0x1.73c4158162454p-29, 0x1.e8fb41a114689p-2, 0x1.5607ff2e740dcp-1, 0x1.c99f95ba50659p-1, 0x1.6dc3bf52ac47ap+0, 0x1.3230b61666bd1p+1, 0x1.0dd8fc77c29fdp+2, 0x1.eab6e10b64f77p+2},
    {0x1.2973d07c07bcdp-1, 0x1.9107ddd3fc779p-57, 0x1.323e6b8p+0, -0x1.55c3993ce6539p-28, 0x1.e10c4c8894827p-2, 0x1.4efdb59718384p-1, 0x1.bb9c90a9f6b37p-1, 0x1.5fc05b8c26517p+0, 0x1.23d7e28e0156ep+1, 0x1.fe01bdf7d968fp+1, 0x1.cbb2616d6fc6bp+2},
    {0x1.271042de13e59p-1, -0x1.6b737bc3dd51ep-58, 0x1.314fd88p+0, -0x1.7bc099732d2bcp-27, 0x1.d946ef2f4538ep-2, 0x1.482a643beda01p-1, 0x1.ae2260a74e2c4p-1, 0x1.52645d6be11a4p+0, 0x1.1648419cd6df8p+1, 0x1.e22fee525954fp+1, 0x1.aee1babb607d8p+2},
    {0x1.24ae8e8a6b8bp-1, 0x1.79ff7e222ced8p-55, 0x1.30651ep+0, -0x1.e978c4de4d0bbp-27, 0x1.d1a9e613ef406p-2, 0x1.418bf49ed0839p-1, 0x1.a12aa9e0ce732p-1, 0x1.45a6a32cfc39bp+0, 0x1.0975365c0732bp+1, 0x1.c81ab4c46d3cap+1, 0x1.94188de6f0d14p+2},
    {0x1.224eabe3eba21p-1, -0x1.2d5474d0c93f5p-55, 0x1.2f7e28p+0, -0x1.a4f8d5426b8ebp-28, 0x1.ca33f9f169c4bp-2, 0x1.3b2068fe1eb52p-1, 0x1.94af68f3fb19dp-1, 0x1.397e9cfe64a5dp+0, 0x1.faa60e9b6c657p+0, 0x1.afa2e2e5b9dfep+1, 0x1.7b2e4f964f932p+2},
    {0x1.1ff093748f113p-1, 0x1.c27cce9a201ddp-55, 0x1.2e9ae38p+0, -0x1.3ebccafc6e5dcp-29, 0x1.c2e3ff2e3e2eap-2, 0x1.34e5dafe1cd35p-1, 0x1.88aaed6dbf327p-1, 0x1.2de442c6027c7p+0, 0x1.e3ad993978c8cp+0, 0x1.98abb6d02e16bp+1, 0x1.63fdec5c1febp+2},
    {0x1.1d943dec430c1p-1, -0x1.580207b7e227p-55, 0x1.2dbb3ep+0, -0x1.e2016daf7a067p-27, 0x1.bbb8d55413206p-2, 0x1.2eda7a6792beep-1, 0x1.7d17d4ad1f23ap-1, 0x1.22d00aafa79dap+0, 0x1.cdecbfc24ae39p+0, 0x1.831aa640fcb24p+1, 0x1.4e657634788cdp+2},
    {0x1.1b39a41fc691dp-1, 0x1.3c3cceb60015ep-56, 0x1.2cdf248p+0, 0x1.62086335785edp-27, 0x1.b4b1668e63d96p-2, 0x1.28fc8bfa256afp-1, 0x1.71f10520a3726p-1, 0x1.183ae0766214p+0, 0x1.b9509a8ab3d3cp+0, 0x1.6ed72e9e62b22p+1, 0x1.3a45da46256c9p+2},
    {0x1.18e0bf07948efp-1, -0x1.1f27dcd94bde7p-56, 0x1.2c06868p+0, 0x1.558a9d85287a5p-28, 0x1.adcca73011b63p-2, 0x1.234a685111467p-1, 0x1.6731a9d784a67p-1, 0x1.0e1e1d5870c6fp+0, 0x1.a5c78bd6e1058p+0, 0x1.5bcaa96533bb4p+1, 0x1.27829e0506e45p+2},
    {0x1.168987bed826p-1, 0x1.6832d402525a1p-55, 0x1.2b31528p+0, -0x1.7c9725206bb9dp-28, 0x1.a709953f655b6p-2, 0x1.1dc27ad9032e9p-1, 0x1.5cd52e6036a43p-1, 0x1.047380a78b5a9p+0, 0x1.934126eabd293p+0, 0x1.49e0248e84bd4p+1, 0x1.1601a2ec63865p+2},
    {0x1.1433f7826aad3p-1, -0x1.a727add040eb6p-56, 0x1.2a5f778p+0, 0x1.963475184f87bp-29, 0x1.a06738081c5dp-2, 0x1.186340d5e6496p-1, 0x1.52d73aee7a4a2p-1, 0x1.f66a51d0f7bedp-1, 0x1.81ae192b45a33p+0, 0x1.39043e89a4d87p+1, 0x1.05aaf01ed57f1p+2},
    {0x1.11e007afdaf0fp-1, -0x1.9d58b0e5166fcp-56, 0x1.2990e6p+0, -0x1.b408ed38e20e3p-28, 0x1.99e49fb326e9dp-2, 0x1.132b487793917p-1, 0x1.4933b0c398347p-1, 0x1.e4bb1aec6bce7p-1, 0x1.7100152134dd6p+0, 0x1.2925057115f86p+1, 0x1.ecd1029b21a2fp+1},
    {0x1.0f8db1c47d55p-1, -0x1.a9953faebae8ep-55, 0x1.28c58ep+0, -0x1.bf0c94704d6e4p-27, 0x1.9380e4e3bf355p-2, 0x1.0e192ffc646a5p-1, 0x1.3fe6a6d3d86f7p-1, 0x1.d3cef13b4c618p-1, 0x1.6129bf32019a3p+0, 0x1.1a31d92a8a545p+1, 0x1.d04c34b4dc737p+1},
    {0x1.0d3cef5c846f9p-1, 0x1.e020b76f232f1p-55, 0x1.27fd6p+0, 0x1.8443c62148febp-35, 0x1.8d3b28598a1b4p-2, 0x1.092ba4e0bc753p-1, 0x1.36ec66a4b1b22p-1, 0x1.c39c0450d6e75p-1, 0x1.521e9be857f63p+0, 0x1.0c1b502a35fabp+1, 0x1.b5a23e6f7938cp+1},
};
// The index of an entry of asin_table_high is the exponent and the top six
// significand bits of u, less those of 2^-5.
constexpr int high_shift = 46;
// This is 0.96875, and it belongs to the table itself: a y up to here has u = 1 - y >= 2^-5, the
// start of the first row. Beyond it u would fall below the table and the row index would wrap, so
// this limit and the table must change together.
constexpr double asin_high_limit = 1.0 - 0x1p-5;

// asin(t + h) + a1 y_lo as an unnormalised double-double, for an entry's
// point t, |h| within its bound and |y_lo| <= ulp(t + h).
[[gnu::always_inline]] inline dd asin_series(const asin_entry& t, double h, double y_lo)
{
    // Splitting h makes the product of its upper half with the 26-bit a1_hi exact, just as in
    // rotate; the lower half joins the tail.
    const dd hs = split(h);
    // a0_hi is 0 in the row about 0 and outweighs the product in the others, as fast_two_sum
    // requires.
    const dd head = fast_two_sum(t.a0_hi, t.a1_hi * hs.hi);
    const double h2 = h * h;
    const double h4 = h2 * h2;
    // The coefficients are paired by h, h^2 and h^4 and not nested one by one, which shortens the
    // chain of dependent operations. Another grouping would have the same value in exact
    // arithmetic but other rounding, so the last bit of some results could change.
    const double poly =
        h2 * (((t.a2 + h * t.a3) + h2 * (t.a4 + h * t.a5)) + h4 * ((t.a6 + h * t.a7) + h2 * t.a8));
    // y_lo is a correction to the argument too small to have been added to y. Its effect on the
    // arcsine is the slope a1 times y_lo, so it joins the lower half of h in the product with
    // a1_hi; higher powers of it do not matter.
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
    // Near 1.5 * 2^45 neighbouring doubles are 1/128 apart. For y = 0.3, 128 y is 38.4, so the sum
    // lands on point 38, t is 0.296875 and h is 0.003125. The shift itself has zeros in its low 32
    // bits, so the cast leaves just the count.
    const double shifted = y + asin_point_shift;
    const double t = shifted - asin_point_shift;
    return asin_series(asin_table[static_cast<unsigned>(bits_of(shifted))], y - t, y_lo);
}

// asin y for 1/2 < y <= 1 - 2^-5: u = 1 - y is exact, and so is h = y - t = c - u
// (c and u lie in one binade and c has seven significant bits).
[[gnu::always_inline]] inline dd asin_high(double y)
{
    // For y = 0.75, u is 0.25, the start of the binade for e = -2, so the row is 64 * 3 + 0 = 192.
    // The middle of its piece is c = 0.251953125, and h = c - u = 0.001953125.
    const double u = 1.0 - y;
    // Keeps the exponent and the top six significand bits of u. These are consecutive integers as
    // u grows, also across a change of binade, so a subtraction is enough to turn them into a row
    // number.
    const u64 top = bits_of(u) >> high_shift;
    // Puts back the kept bits and sets the next lower one, which is the middle of the piece of the
    // binade that u lies in, the point the row was expanded about.
    const double c = double_of((top << high_shift) | (u64{1} << (high_shift - 1)));
    // h is c - u and not u - c because the expansion is in y, which falls as u grows. The low part
    // is passed as -0.0, the one zero whose addition leaves any double unchanged, +0.0 and -0.0
    // included.
    return asin_series(asin_table_high[top - (bits_of(0x1p-5) >> high_shift)], c - u, -0.0);
}

// For 1 - 2^-5 < y < 1: asin y = pi/2 - 2 asin s, s = sqrt((1 - y)/2) as a
// double-double (1 - y and the halving are exact).
[[gnu::always_inline]] inline dd asin_of_root(double y)
{
    // y must be below 1: for y = 1, z is 0 and the reciprocal below divides by zero, so both
    // callers answer that value first. For y = 0.98, z = 0.01, s = 0.1 and pi/2 - 2 * 0.100167 =
    // 1.37046. Since z is below 2^-6, s stays below 1/8, well inside the range of asin_near.
    const double z = (1.0 - y) * 0.5;
    const double s = __builtin_sqrt(z);
    // Does not wait for the square root, so the division can overlap with it. The slope of the
    // root is 1/(2 s), and with s^2 close to z that equals s (0.5/z).
    const double half_reciprocal = 0.5 / z; // beside the square root: 1/(2 s) = s (0.5/z)
    // s s as an exact pair. z minus this pair is the amount by which the rounded root misses, and
    // times 1/(2 s) it becomes the low part of the root. That low part matters because asin s is
    // doubled afterwards.
    const dd back = two_product(s, s);
    return asin_near(s, (((z - back.hi) - back.lo) * s) * half_reciprocal);
}

// NaN for an argument outside the domain (and NaN itself), raising invalid.
double invalid(double x) { return (x - x) / 0.0; }

// Below this magnitude asin x rounds as x does, and acos x as pi/2 - x.
constexpr double asin_is_x = 0x1p-60;

} // namespace

extern "C" {

// Reduces the argument to a quadrant and a remainder, finds the nearest table point and rotates
// from there by the rest. Arguments below 2^-27, from 2^20 on and non-finite ones take the
// separate path. The result is odd in x to the bit for tiny arguments, where x itself comes back.
double korval_sin(double x)
{
    // Must come before the reduction: reduce_medium relies on |k| < 2^20 for its exact products
    // and would return a meaningless remainder for a larger or non-finite x.
    if (!moderate(x)) {
        return sin_outside(x, 0);
    }
    const reduced red = reduce_medium(x);
    return sin_in_quadrant(offset_of(red.r), red.quadrant);
}

// The same path as the sine with the quadrant advanced by one. For x = 0 the test below fails, and
// sin_outside returns exactly 1.
double korval_cos(double x)
{
    if (!moderate(x)) {
        return sin_outside(x, 1);
    }
    const reduced red = reduce_medium(x);
    // The sum may be 4, for quadrant 3; sin_in_quadrant masks it to 0, where the cosine in the
    // fourth quarter turn equals sin r.
    return sin_in_quadrant(offset_of(red.r), red.quadrant + 1);
}

// Gives the same bits as separate calls of korval_sin and korval_cos, since it runs the same
// steps, but does the reduction and the search for the table point once in the moderate range.
// Both pointers are written for any x and are not tested, so both must be valid.
void korval_sincos(double x, double *s, double *c)
{
    if (!moderate(x)) {
        sincos_outside(x, s, c);
        // Both results are already stored, including NaN for a non-finite x. Going on to the
        // moderate path would overwrite them with wrong values.
        return;
    }
    const reduced red = reduce_medium(x);
    // Holds nothing that depends on the quadrant, which is what allows the two calls below to
    // share it.
    const offset o = offset_of(red.r);
    *s = sin_in_quadrant(o, red.quadrant);
    *c = sin_in_quadrant(o, red.quadrant + 1);
}

// Divides the smaller magnitude by the larger, so that the ratio is at most 1, takes the
// arctangent of that and unfolds it into the right octant. Ordinary arguments finish here; zeros,
// NaN, infinities, very small ratios and extreme scales go to atan2_outside.
double korval_atan2(double y, double x)
{
    const double ay = magnitude(y);
    const double ax = magnitude(x);
    // With NaN the comparison is false and b becomes |x|. A NaN in x then fails the range test on
    // b, and a NaN in y ends up in a and makes the ratio NaN.
    const bool y_larger = ay > ax;
    const double a = y_larger ? ax : ay;
    const double b = y_larger ? ay : ax;
    // Rejects a larger magnitude of 0, infinity or NaN as well as far-scaled ones, so the division
    // below has a finite, non-zero divisor.
    if (unscaled(b)) {
        const double q = a / b;
        // False for NaN too, so a NaN y, which the range test on b does not see, also falls
        // through to the call at the end. A zero or very small a does the same and is handled
        // there as a plain ratio.
        if (q >= atan_is_ratio) {
            // The sign bit and not a comparison, as in atan2_outside. Here x may be a negative
            // number far smaller than y, and the sign decides between pi/2 - theta and pi/2 +
            // theta.
            const bool x_negative = (bits_of(x) & sign_bit) != 0;
            return with_sign_of(folded(atan_of_ratio(q, a, b), y_larger, x_negative), y);
        }
    }
    return atan2_outside(y, x);
}

// Works on |x| and restores the sign at the end. The range tests depend on their order: the first
// one takes 0.5, the second would accept 0.5 too, and the later ones assume that what the earlier
// ones cover is gone.
double korval_asin(double x)
{
    const double ax = magnitude(x);
    if (within(ax, asin_is_x, 0.5)) { // y_lo = -0: y + y_lo is y exactly, and the addition folds away
        const dd a = asin_near(ax, -0.0);
        return with_sign_of(a.hi + a.lo, x);
    }
    // 0.5 satisfies this range as well but never gets here. It must not: u would be 0.5 and the
    // row 64 * 4 = 256, one past the last of the 256 rows of asin_table_high.
    if (within(ax, 0.5, asin_high_limit)) {
        const dd a = asin_high(ax);
        return with_sign_of(a.hi + a.lo, x);
    }
    // Written with ! so that NaN, which fails every comparison, is caught together with |x| > 1.
    // After this line ax is either below 2^-60 or above 1 - 2^-5 and at most 1.
    if (!(ax <= 1.0)) {
        return invalid(x);
    }
    if (ax < asin_is_x) {
        // Returns x unchanged, which preserves -0.0 and subnormal values. The next term of the
        // series is x^3/6, far too small to affect the rounding.
        return x;
    }
    // Answers y = 1 directly, since asin_of_root would divide by zero there. half_pi.hi alone is
    // pi/2 rounded to double.
    if (ax == 1.0) {
        return with_sign_of(half_pi.hi, x);
    }
    // The factor -2 turns asin s into pi/2 - 2 asin s in a single final rounding. Rounding
    // asin_of_root to a double before doubling would lose the low part that makes this accurate
    // close to 1.
    return with_sign_of(turned(half_pi, -2.0, asin_of_root(ax)), x);
}

// Uses the same three approximations as korval_asin on |x| and differs in how it combines them.
// Subtracting the finished arcsine from pi/2 would round twice and lose most of the digits near x
// = 1, where the arccosine goes to 0.
double korval_acos(double x)
{
    const double ax = magnitude(x);
    // 0 or 1 from the sign bit, used as an index below to choose signs and base angles without
    // branches. -0.0 yields 1, which does no harm: the tiny case further down does not use n.
    const auto n = static_cast<std::size_t>(bits_of(x) >> 63); // x < 0
    if (within(ax, asin_is_x, 0.5)) { // pi/2 - asin x
        // n ^ 1 selects -1 for a positive x and +1 for a negative one, giving pi/2 - asin |x| or
        // pi/2 + asin |x|. For x = -0.5 that is pi/2 + pi/6 = 2 pi/3.
        return turned(half_pi, plus_minus[n ^ 1U], asin_near(ax, -0.0));
    }
    // As in korval_asin, 0.5 has to be taken by the test above, because this table has no row for
    // it.
    if (within(ax, 0.5, asin_high_limit)) {
        return turned(half_pi, plus_minus[n ^ 1U], asin_high(ax));
    }
    // Catches NaN along with |x| > 1. It also has to stand before the uses of asin_of_root, which
    // would take the square root of a negative number for such an argument.
    if (!(ax <= 1.0)) {
        return invalid(x);
    }
    if (ax < asin_is_x) {
        // x is combined with the low part of pi/2 first, so the result is rounded once. At this
        // size x cannot move the value away from pi/2 rounded to double, and both zeros give the
        // same answer.
        return half_pi.hi + (half_pi.lo - x);
    }
    // Exact ends of the range, which asin_of_root cannot take. The index 2n picks the base 0 for x
    // = 1, giving exactly +0.0, and the base pi for x = -1.
    if (ax == 1.0) {
        return fold_bases[2 * n].hi;
    }
    // 2 asin s for x > 1/2, pi - 2 asin s for x < -1/2
    return turned(fold_bases[2 * n], 2.0 * plus_minus[n], asin_of_root(ax));
}

} // extern "C"
