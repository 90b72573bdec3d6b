// common.h - what korval's own elementary functions share: the
// representation of a double, double-double arithmetic, the integer nearest
// a value, pi/2 and pi, and the turn of an angle from a base that the
// arctangent and the arcsine end with.
//
// Everything here has internal linkage (static inline functions, constexpr
// values) in each file that includes it, so that every function family's
// file compiles it into its own code: the compiler inlines and allocates
// registers across these calls as within one file, and no symbol of it
// leaves a library.
#ifndef KORVAL_MATH_COMMON_H
#define KORVAL_MATH_COMMON_H

#include <cstdint>
#include <cstring>

namespace korval_math {

using u64 = std::uint64_t;

// A double-double: the value hi + lo, |lo| at most about one ulp of hi; an
// unnormalised one (|lo| below 2^-14 |hi|) where a function says so, for a
// caller that adds lo to smaller terms before its one rounding.
struct dd {
    double hi;
    double lo;
};

static inline u64 bits_of(double x)
{
    u64 b = 0;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

static inline double double_of(u64 b)
{
    double x = 0;
    std::memcpy(&x, &b, sizeof x);
    return x;
}

constexpr u64 sign_bit = u64{1} << 63;
constexpr double largest = 0x1.fffffffffffffp1023;

static inline double magnitude(double x) { return __builtin_fabs(x); } // a bit operation, never a call
static inline double with_sign_of(double x, double sign) { return double_of(bits_of(x) ^ (bits_of(sign) & sign_bit)); }

// Whether lo <= x <= hi, for 0 <= lo <= hi, by one unsigned comparison of
// the representations (NaN and negative values lie above).
static inline bool within(double x, double lo, double hi)
{
    const u64 low = bits_of(lo);
    return bits_of(x) - low <= bits_of(hi) - low;
}

// s + e == a + b exactly.
static inline dd two_sum(double a, double b)
{
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// s + e == a + b exactly when a == 0 or the exponent of a is at least b's.
static inline dd fast_two_sum(double a, double b)
{
    const double s = a + b;
    return {s, b - (s - a)};
}

// x == hi + lo, hi with 26 significant bits, lo with 26 and a sign.
constexpr double split_factor = 134217729.0; // 2^27 + 1
static inline dd split(double x)
{
    const double t = x * split_factor;
    const double hi = t - (t - x);
    return {hi, x - hi};
}

// p + e == a * b exactly, for products and parts in the normal range.
static inline dd two_product(double a, double b)
{
    const double p = a * b;
    const dd as = split(a);
    const dd bs = split(b);
    return {p, ((as.hi * bs.hi - p) + as.hi * bs.lo + as.lo * bs.hi) + as.lo * bs.lo};
}

// Adding and subtracting 1.5 * 2^52 rounds to an integer; the sum's low
// significand bits are that integer modulo 2^51.
constexpr double round_shift = 0x1.8p52;

// The integer n nearest v, |v| < 2^31: n as a double and, modulo 2^32, as
// an index.
struct nearest_integer {
    double value;
    unsigned index;
};
static inline nearest_integer nearest(double v)
{
    const double shifted = v + round_shift;
    return {shifted - round_shift, static_cast<unsigned>(bits_of(shifted))};
}

// pi/2 and pi as double-doubles (to 2^-107 relative).
constexpr dd half_pi = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};
constexpr dd pi = {0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53};

// base + sign theta, rounded once, for base 0 or |base.hi| at least
// |sign theta.hi| in exponent (so the head's fast two-sum is exact).
static inline double turned(const dd& base, double sign, const dd& theta)
{
    const dd head = fast_two_sum(base.hi, sign * theta.hi);
    return head.hi + (head.lo + (base.lo + sign * theta.lo));
}

// 0, pi/2 and pi, the bases of turned().
constexpr dd fold_bases[] = {{0.0, 0.0}, half_pi, pi};
constexpr double plus_minus[] = {1.0, -1.0};

} // namespace korval_math

#endif
