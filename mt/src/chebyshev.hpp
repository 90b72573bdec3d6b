// Chebyshev series of the first kind with their derivative, in one pass.
#ifndef KORVAL_MT_CHEBYSHEV_HPP
#define KORVAL_MT_CHEBYSHEV_HPP

namespace korval_mt {

// *value = sum c[k] T_k(x) and *slope = sum c[k] T'_k(x), k = 0 .. n-1, by
// Clenshaw's recurrence
//   b_k = c_k + 2x b_{k+1} - b_{k+2},   f = c_0 + x b_1 - b_2,
// and its derivative
//   b'_k = 2 b_{k+1} + 2x b'_{k+1} - b'_{k+2},   f' = b_1 + x b'_1 - b'_2.
// Given n >= 1 and x normally in [-1, 1]; n = 1 gives a zero slope.
inline void chebyshev_value_and_slope(const double *c, int n, double x, double *value,
                                      double *slope)
{
    const double two_x = x + x;
    double b1 = 0.0;
    double b2 = 0.0;
    double d1 = 0.0;
    double d2 = 0.0;
    for (int k = n - 1; k >= 1; --k) {
        const double b0 = (c[k] + two_x * b1) - b2;
        const double d0 = ((b1 + b1) + two_x * d1) - d2;
        b2 = b1;
        b1 = b0;
        d2 = d1;
        d1 = d0;
    }
    *value = (c[0] + x * b1) - b2;
    *slope = (b1 + x * d1) - d2;
}

}  // namespace korval_mt

#endif
