/* korval_math.h - korval's own sine, cosine and inverse trigonometric
 * functions for double.
 *
 * Each result depends on the argument alone: the functions use only IEEE-754
 * double addition, subtraction, multiplication, division and comparison,
 * exact conversions and integer operations on the representation, in a fixed
 * order, without fused multiply-add, extended precision, processor-dependent
 * paths or the system's mathematical library.  So every conforming processor
 * and compiler gives the same bits.  Each function is within 1 ulp of the
 * exact value for every argument and correctly rounded for nearly all;
 * NaN, infinities and signed zeros give what C's Annex F says.
 *
 * Internal to libkorval: hidden, never exported.  A build that defines
 * KORVAL_MATH_EXPORT (a test library) exports them. */
#ifndef KORVAL_MATH_H
#define KORVAL_MATH_H

#if defined(KORVAL_MATH_EXPORT)
#define KORVAL_MATH_VISIBILITY __attribute__((visibility("default")))
#else
#define KORVAL_MATH_VISIBILITY __attribute__((visibility("hidden")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

KORVAL_MATH_VISIBILITY double korval_sin(double x);
KORVAL_MATH_VISIBILITY double korval_cos(double x);
/* *s = korval_sin(x) and *c = korval_cos(x), with one argument reduction. */
KORVAL_MATH_VISIBILITY void korval_sincos(double x, double *s, double *c);
KORVAL_MATH_VISIBILITY double korval_atan2(double y, double x);
KORVAL_MATH_VISIBILITY double korval_asin(double x);
KORVAL_MATH_VISIBILITY double korval_acos(double x);

#ifdef __cplusplus
}
#endif

#endif
