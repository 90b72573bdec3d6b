// Chebyshev series of the first kind with their derivative, in one pass.
#ifndef KORVAL_MT_CHEBYSHEV_HPP
#define KORVAL_MT_CHEBYSHEV_HPP

#include <cstddef>
#include <utility>

namespace korval_mt {

// Two doubles held in one vector register.  Every operation acts on each
// lane alone and rounds exactly as the same operation on a double does.
typedef double double2 __attribute__((vector_size(16)));

// 0 in each lane of v that holds a finite value, NaN in each other lane:
// x - x is 0 for a finite x and NaN for an infinite or NaN one.  A sum of
// such lanes stays NaN once one of them is.
inline double2 finite_test(double2 v) { return v - v; }

// Whether both lanes of a sum of finite_test results are 0, so that every
// value tested was finite.
inline bool all_finite(double2 tests) { return tests[0] + tests[1] == 0.0; }

// The terms of a three-axis series laid out for chebyshev_sums: xy[k] =
// {x_k, y_k}, z[k] = {0, z_k} (the recurrence reads only the second lane).
struct Series {
    const double2 *xy;
    const double2 *z;

    double2 pair(int k) const { return xy[k]; }
    double2 third(int k) const { return z[k]; }
};

// The terms of a three-axis series stored axis after axis: term k of axis a
// is c[a * stride + k].
struct StridedSeries {
    const double *c;
    std::size_t stride;

    double2 pair(int k) const
    {
        const auto i = static_cast<std::size_t>(k);
        return double2{c[i], c[stride + i]};
    }
    double2 third(int k) const { return double2{0.0, c[2 * stride + static_cast<std::size_t>(k)]}; }
};

// The sums of a three-axis series: value_xy = {x, y}, slope_xy = {x', y'},
// z = {z', z}.
struct ChebyshevSums {
    double2 value_xy;
    double2 slope_xy;
    double2 z;
};

// For each axis, value = sum c_k T_k(x) and slope = sum c_k T'_k(x), by
// Clenshaw's recurrence
//   b_k = c_k + 2x b_{k+1} - b_{k+2},   f = c_0 + x b_1 - b_2,
// and its derivative
//   b'_k = 2 b_{k+1} + 2x b'_{k+1} - b'_{k+2},   f' = b_1 + x b'_1 - b'_2.
// The x and y axes share the lanes of b and d; the z axis keeps its b' and
// b in the lanes of z, where one shuffle brings 2 b_{k+1} and c_k together.
// Each axis is computed exactly as on its own, term by term in the order
// above.  Terms is Series or StridedSeries.  Given n >= 1 and x normally in
// [-1, 1]; n = 1 gives zero slopes.
template <class Terms>
[[gnu::always_inline]] inline ChebyshevSums chebyshev_sums(const Terms &terms, int n, double x)
{
    // b_{k+1} and b_{k+2} of every axis, as the recurrence reaches term k.
    struct Step {
        double2 b;  // {b_x, b_y}
        double2 d;  // {b'_x, b'_y}
        double2 z;  // {b'_z, b_z}
    };
    const double two_x = x + x;
    const double2 two_xs = {two_x, two_x};
    // older becomes b_k from newer = b_{k+1} and older = b_{k+2}.
    const auto advance = [&terms, two_xs](const Step &newer, Step &older, int k) {
        older.b = (terms.pair(k) + two_xs * newer.b) - older.b;
        older.d = ((newer.b + newer.b) + two_xs * newer.d) - older.d;
        // {2 b_z, c_k}
        const double2 first = __builtin_shufflevector(newer.z + newer.z, terms.third(k), 1, 3);
        older.z = (first + two_xs * newer.z) - older.z;
    };
    // Two terms a round, so that b_{k+1} and b_{k+2} trade places instead
    // of being copied.
    Step p = {};  // b_{k+1}
    Step q = {};  // b_{k+2}
    int k = n - 1;
    for (; k >= 2; k -= 2) {
        advance(p, q, k);
        advance(q, p, k - 1);
    }
    if (k == 1) {
        advance(p, q, 1);
        std::swap(p, q);
    }
    const double2 xs = {x, x};
    // {b_z, c_0}
    const double2 first = __builtin_shufflevector(p.z, terms.third(0), 1, 3);
    return ChebyshevSums{(terms.pair(0) + xs * p.b) - q.b, (p.b + xs * p.d) - q.d, (first + xs * p.z) - q.z};
}

// The same sums for terms c[a * stride + k], a = 0, 1, 2, k = 0 .. n-1, as
// value[a] and slope[a].
inline void chebyshev_state(const double *c, std::size_t stride, int n, double x, double value[3],
                            double slope[3])
{
    const ChebyshevSums s = chebyshev_sums(StridedSeries{c, stride}, n, x);
    value[0] = s.value_xy[0];
    value[1] = s.value_xy[1];
    value[2] = s.z[1];
    slope[0] = s.slope_xy[0];
    slope[1] = s.slope_xy[1];
    slope[2] = s.z[0];
}

}  // namespace korval_mt

#endif
