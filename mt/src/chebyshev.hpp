// Chebyshev series of the first kind with their derivative, in one pass.
#ifndef KORVAL_MT_CHEBYSHEV_HPP
#define KORVAL_MT_CHEBYSHEV_HPP

#include <cstddef>

namespace korval_mt {

// For the three axes a = 0, 1, 2 with terms c[a * stride + k], k = 0 .. n-1:
// value[a] = sum c_k T_k(x) and slope[a] = sum c_k T'_k(x), by Clenshaw's
// recurrence
//   b_k = c_k + 2x b_{k+1} - b_{k+2},   f = c_0 + x b_1 - b_2,
// and its derivative
//   b'_k = 2 b_{k+1} + 2x b'_{k+1} - b'_{k+2},   f' = b_1 + x b'_1 - b'_2.
// The axes advance together so that their recurrences overlap in time;
// each axis is computed exactly as on its own.  Given n >= 1 and x normally
// in [-1, 1]; n = 1 gives zero slopes.
inline void chebyshev_state(const double *c, std::size_t stride, int n, double x, double value[3],
                            double slope[3])
{
    const double two_x = x + x;
    double b1[3] = {0.0, 0.0, 0.0};
    double b2[3] = {0.0, 0.0, 0.0};
    double d1[3] = {0.0, 0.0, 0.0};
    double d2[3] = {0.0, 0.0, 0.0};
    for (int k = n - 1; k >= 1; --k) {
        for (std::size_t a = 0; a < 3; ++a) {
            const double b0 = (c[a * stride + static_cast<std::size_t>(k)] + two_x * b1[a]) - b2[a];
            const double d0 = ((b1[a] + b1[a]) + two_x * d1[a]) - d2[a];
            b2[a] = b1[a];
            b1[a] = b0;
            d2[a] = d1[a];
            d1[a] = d0;
        }
    }
    for (std::size_t a = 0; a < 3; ++a) {
        value[a] = (c[a * stride] + x * b1[a]) - b2[a];
        slope[a] = (b1[a] + x * d1[a]) - d2[a];
    }
}

}  // namespace korval_mt

#endif
