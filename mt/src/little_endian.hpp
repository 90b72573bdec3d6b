// IEEE doubles stored as 8 little-endian bytes, whatever the host's order.
#ifndef KORVAL_MT_LITTLE_ENDIAN_HPP
#define KORVAL_MT_LITTLE_ENDIAN_HPP

#include <cstdint>
#include <cstring>

namespace korval_mt {

inline double little_endian_double(const unsigned char *p)
{
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) {
        bits = (bits << 8) | p[i];
    }
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline void put_little_endian_double(double value, unsigned char *p)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i) {
        p[i] = static_cast<unsigned char>((bits >> (8 * i)) & 0xff);
    }
}

}  // namespace korval_mt

#endif
