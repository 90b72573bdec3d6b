// IEEE doubles stored as 8 little-endian bytes, whatever the host's order.
#ifndef KORVAL_MT_LITTLE_ENDIAN_HPP
#define KORVAL_MT_LITTLE_ENDIAN_HPP

#include <cstdint>
#include <cstring>

namespace korval_mt {

// The 64 bits in little-endian order: the same bits on a little-endian
// host, swapped on a big-endian one.
inline std::uint64_t little_endian_order(std::uint64_t bits)
{
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    return __builtin_bswap64(bits);
#else
    return bits;
#endif
}

inline double little_endian_double(const unsigned char *p)
{
    std::uint64_t bits;
    std::memcpy(&bits, p, sizeof bits);
    bits = little_endian_order(bits);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline void put_little_endian_double(double value, unsigned char *p)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    bits = little_endian_order(bits);
    std::memcpy(p, &bits, sizeof bits);
}

}  // namespace korval_mt

#endif
