// korval_elementary.h - the sine, cosine, arctangent, arcsine and arccosine
// that korval computes with: its own (korval_math.h), which give the same bits
// on every machine, or, in a build with KORVAL_SYSTEM_MATH, the system's.
#ifndef KORVAL_ELEMENTARY_H
#define KORVAL_ELEMENTARY_H

#ifdef KORVAL_SYSTEM_MATH
#include <cmath>
#else
#include "korval_math.h"
#endif

namespace elementary {

struct sin_cos {
    double sin;
    double cos;
};

#ifdef KORVAL_SYSTEM_MATH
inline double sin(double x) { return std::sin(x); }
inline double cos(double x) { return std::cos(x); }
inline double atan2(double y, double x) { return std::atan2(y, x); }
inline double asin(double x) { return std::asin(x); }
inline double acos(double x) { return std::acos(x); }
inline sin_cos sincos(double x) { return {std::sin(x), std::cos(x)}; }
#else
inline double sin(double x) { return korval_sin(x); }
inline double cos(double x) { return korval_cos(x); }
inline double atan2(double y, double x) { return korval_atan2(y, x); }
inline double asin(double x) { return korval_asin(x); }
inline double acos(double x) { return korval_acos(x); }
// The same bits as sin(x) and cos(x), with one argument reduction.
inline sin_cos sincos(double x)
{
    sin_cos r{};
    korval_sincos(x, &r.sin, &r.cos);
    return r;
}
#endif

} // namespace elementary

#endif
