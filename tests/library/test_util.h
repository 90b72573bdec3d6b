// Helpers shared by the library tests: bit-level comparison of doubles and
// records, and record literals.
#ifndef KORVAL_TEST_UTIL_H
#define KORVAL_TEST_UTIL_H

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "korval_special_public.h"

namespace korval_test {

// Copying the bytes is the well-defined way to read a double's representation; a pointer cast
// would break the aliasing rules.
inline std::uint64_t bits(double x)
{
    std::uint64_t u;
    std::memcpy(&u, &x, sizeof u);
    return u;
}

// Same bits, so +0.0 and -0.0 differ and NaN equals NaN of the same payload.
inline ::testing::AssertionResult same_bits(double actual, double expected)
{
    if (bits(actual) == bits(expected)) {
        return ::testing::AssertionSuccess();
    }
    // Hexadecimal output shows every bit, so two values that would look the same in short decimal
    // form can be told apart.
    return ::testing::AssertionFailure() << std::hexfloat << actual << " is not bit-identical to " << expected;
}

inline ::testing::AssertionResult same_bits(const KORVAL_VECTOR &actual, const KORVAL_VECTOR &expected)
{
    for (int i = 0; i < 3; ++i) {
        if (bits(actual.vec[i]) != bits(expected.vec[i])) {
            return ::testing::AssertionFailure() << "component " << i << ": " << std::hexfloat << actual.vec[i]
                                                 << " is not bit-identical to " << expected.vec[i];
        }
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult same_bits(const KORVAL_MATRIX &actual, const KORVAL_MATRIX &expected)
{
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (bits(actual.mtx[i][j]) != bits(expected.mtx[i][j])) {
                return ::testing::AssertionFailure() << "element [" << i << "][" << j << "]: " << std::hexfloat
                                                     << actual.mtx[i][j] << " is not bit-identical to "
                                                     << expected.mtx[i][j];
            }
        }
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult near(const KORVAL_VECTOR &actual, const KORVAL_VECTOR &expected, double tol)
{
    for (int i = 0; i < 3; ++i) {
        // The comparison is written as a negated <= so that a NaN difference fails; with > it
        // would pass. Two equal infinities fail too, since their difference is NaN. The tolerance
        // is absolute, and a difference equal to it is accepted.
        if (!(std::fabs(actual.vec[i] - expected.vec[i]) <= tol)) {
            return ::testing::AssertionFailure() << "component " << i << ": " << actual.vec[i] << " vs "
                                                 << expected.vec[i] << " beyond " << tol;
        }
    }
    return ::testing::AssertionSuccess();
}

// The tolerance applies to each element by itself, not to a norm of the difference, and the first
// element beyond it is reported with its indices.
inline ::testing::AssertionResult near(const KORVAL_MATRIX &actual, const KORVAL_MATRIX &expected, double tol)
{
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (!(std::fabs(actual.mtx[i][j] - expected.mtx[i][j]) <= tol)) {
                return ::testing::AssertionFailure() << "element [" << i << "][" << j << "]: " << actual.mtx[i][j]
                                                     << " vs " << expected.mtx[i][j] << " beyond " << tol;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

inline KORVAL_VECTOR vec(double x, double y, double z)
{
    return KORVAL_VECTOR{{x, y, z}};
}

// Plain double-precision helpers for independent computations in tests.
inline KORVAL_VECTOR cross(const KORVAL_VECTOR &a, const KORVAL_VECTOR &b)
{
    return vec(a.vec[1] * b.vec[2] - a.vec[2] * b.vec[1], a.vec[2] * b.vec[0] - a.vec[0] * b.vec[2],
               a.vec[0] * b.vec[1] - a.vec[1] * b.vec[0]);
}

// Unlike KORVAL_dot_product this has no clamp, so results below 1e-30 in size are kept.
inline double dot(const KORVAL_VECTOR &a, const KORVAL_VECTOR &b)
{
    return a.vec[0] * b.vec[0] + a.vec[1] * b.vec[1] + a.vec[2] * b.vec[2];
}

inline double norm(const KORVAL_VECTOR &a)
{
    return std::sqrt(dot(a, a));
}

// Rodrigues' rotation of p about the unit axis k by the angle t (radians).
inline KORVAL_VECTOR rodrigues(const KORVAL_VECTOR &p, const KORVAL_VECTOR &k, double t)
{
    // The order k x p sets the sense of the turn: with k = z, p = x and t = pi/2 the result is y.
    // The axis must have length 1, because nothing here divides by its length.
    const KORVAL_VECTOR kxp = cross(k, p);
    const double kp = dot(k, p);
    KORVAL_VECTOR r;
    for (int i = 0; i < 3; ++i) {
        r.vec[i] = p.vec[i] * std::cos(t) + kxp.vec[i] * std::sin(t) + k.vec[i] * kp * (1 - std::cos(t));
    }
    return r;
}

// Each argument becomes a row, so the element at [i][j] is component j of the vector number i.
inline KORVAL_MATRIX rows(const KORVAL_VECTOR &r0, const KORVAL_VECTOR &r1, const KORVAL_VECTOR &r2)
{
    KORVAL_MATRIX m;
    for (int j = 0; j < 3; ++j) {
        m.mtx[0][j] = r0.vec[j];
        m.mtx[1][j] = r1.vec[j];
        m.mtx[2][j] = r2.vec[j];
    }
    return m;
}

// Every off-diagonal element is +0.0, which matters when this is the expected value of a same_bits
// check.
inline KORVAL_MATRIX identity()
{
    return rows(vec(1, 0, 0), vec(0, 1, 0), vec(0, 0, 1));
}

// Matrix filled with one value, to see which elements an operation writes.
inline KORVAL_MATRIX filled(double x)
{
    KORVAL_MATRIX m;
    // The loops go by reference; with copies the matrix would stay uninitialised.
    for (auto &row : m.mtx) {
        for (double &e : row) {
            e = x;
        }
    }
    return m;
}

// A rotation matrix from Euler angles, used as varied input.
inline KORVAL_MATRIX attitude(double r1, double r2, double r3)
{
    // The angles are in degrees and turn about z, x and z. attitude(90, 0, 0) has the first row
    // (0, -1, 0) apart from a cosine of about 6e-17. The library builds the matrix, so a test of
    // that conversion needs an expected value made another way.
    KORVAL_MATRIX m;
    KORVAL_angles_to_matrix(&r1, &r2, &r3, &m);
    return m;
}

// Both angles are in degrees; unit(90, 0) points along y, apart from rounding.
inline KORVAL_VECTOR unit(double ra, double dec)
{
    KORVAL_VECTOR v;
    KORVAL_spherical_to_cartesian(&ra, &dec, &v);
    return v;
}

// As an expected value in same_bits this matches only the same NaN bits, which suits inputs that
// are copied or passed through. For a NaN born in a calculation, such as 0 times infinity, the
// sign and payload may differ, so tests use std::isnan there.
constexpr double nan_value = std::numeric_limits<double>::quiet_NaN();
constexpr double inf_value = std::numeric_limits<double>::infinity();
// sqrt(1/2) as the normalisation of (1, 1, 0) gives it.
constexpr double sqrt_half = 0.7071067811865475;

}  // namespace korval_test

#endif
