// The values of a FITS table's row as stored: big-endian, scaled by
// TSCALn and TZEROn, NULL by TNULLn or NaN.
#ifndef KORVAL_POINT_FITS_VALUES_H
#define KORVAL_POINT_FITS_VALUES_H

#include <cstdint>
#include <cstring>
#include <limits>

#include "korval_point.h"

namespace korval_point {

/* The big-endian unsigned integer of the N bytes at p. */
template <std::size_t N>
std::uint64_t big_endian(const char *p)
{
    std::uint64_t v = 0;
    for (std::size_t k = 0; k < N; ++k) {
        v = v << 8 | static_cast<unsigned char>(p[k]);
    }
    return v;
}

/* The real number whose IEEE representation is the low bits of v. */
template <typename Real>
Real bits_as(std::uint64_t v)
{
    Real x;
    if constexpr (sizeof(Real) == 4) {
        const auto w = static_cast<std::uint32_t>(v);
        std::memcpy(&x, &w, sizeof x);
    } else {
        std::memcpy(&x, &v, sizeof x);
    }
    return x;
}

/* The integer element k of column c (B, I, J or K) in row. */
inline std::int64_t integer_element(const KeptColumn &c, const char *row, std::size_t k)
{
    const char *p = row + c.offset;
    switch (c.type) {
    case 'B':
        return static_cast<unsigned char>(p[k]);
    case 'I':
        return static_cast<std::int16_t>(big_endian<2>(p + 2 * k));
    case 'J':
        return static_cast<std::int32_t>(big_endian<4>(p + 4 * k));
    default: /* K */
        return static_cast<std::int64_t>(big_endian<8>(p + 8 * k));
    }
}

/* Element k of the numeric column c (B I J K E D) in row as a double, as
 * CFITSIO reads it: the stored value times TSCALn plus TZEROn (as stored
 * when they are 1 and 0), NaN for a NULL. */
inline double element_value(const KeptColumn &c, const char *row, std::size_t k)
{
    double v = 0.0;
    if (c.type == 'D') {
        v = bits_as<double>(big_endian<8>(row + c.offset + 8 * k));
    } else if (c.type == 'E') {
        v = bits_as<float>(big_endian<4>(row + c.offset + 4 * k));
    } else {
        const std::int64_t raw = integer_element(c, row, k);
        if (c.has_null && raw == c.null) {
            return std::numeric_limits<double>::quiet_NaN();
        }
        v = static_cast<double>(raw);
    }
    return c.scale == 1.0 && c.zero == 0.0 ? v : v * c.scale + c.zero;
}

} // namespace korval_point

#endif
