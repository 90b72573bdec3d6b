/*
 * korval_special_public.h - special operations of korval.
 *
 * Frames and rotations built from directions, the readouts of a pointing and
 * the fill-vector convention, velocity aberration, and the adapter that asks
 * a host-supplied moving-target component for a solar-system body's state.
 * The records and conventions are those of korval_general_public.h.
 */
#ifndef KORVAL_SPECIAL_PUBLIC_H
#define KORVAL_SPECIAL_PUBLIC_H

#include "korval_general_public.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------
 * Rotations and frames from vectors
 * ------------------------------------------------------------------------ */

/* m = the matrix with rows x, y, z, cleaned.  m must not overlap the inputs. */
KORVAL_API void KORVAL_triad_to_matrix(const KORVAL_VECTOR *x, const KORVAL_VECTOR *y,
                                       const KORVAL_VECTOR *z, KORVAL_MATRIX *m);

/* The frame whose third axis is z (normalised) and whose first axis lies in
 * the half-plane towards zx: rows (y x z, y, z) with y = z x zx normalised.
 * zx parallel to z gives zero first and second rows. */
KORVAL_API void KORVAL_transformation_matrix(const KORVAL_VECTOR *z, const KORVAL_VECTOR *zx,
                                             KORVAL_MATRIX *m);

/* The frame whose first axis is x (used as passed) and whose second axis,
 * (-x[1], x[0], 0) normalised, has no third component; the third is x cross
 * the second.  x along the third axis gives zero second and third rows.  m
 * must not overlap x. */
KORVAL_API void KORVAL_get_matrix_from_offset(const KORVAL_VECTOR *x, KORVAL_MATRIX *m);

/* The frame whose first axis c bisects v1 and v2 (v1 + v2 normalised), whose
 * third axis e is their normal (v1 x v2 normalised), and whose second is
 * e x c.  Parallel inputs give a zero third row; v2 = -v1 a zero first row. */
KORVAL_API void KORVAL_get_matrix_to_center(const KORVAL_VECTOR *v1, const KORVAL_VECTOR *v2,
                                            KORVAL_MATRIX *m);

/* The rotation about p x r through the angle between the unit vectors p and
 * r, so that m p = r.  Exceptions: m is the identity for parallel or
 * opposite directions, that is when |p x r| < 1e-16; since the squared
 * length |p x r|^2 carries the dot clamp, this holds for every |p x r| below
 * 1e-15.  Neither input is normalised. */
KORVAL_API void KORVAL_get_matrix_from_2_points(const KORVAL_VECTOR *p, const KORVAL_VECTOR *r,
                                                KORVAL_MATRIX *m);

/* r = p rotated about the axis a by the angle t whose sine is |a|:
 *   r = p cos t + (a x p) + a (a . p)(1 - cos t) / |a|^2, cleaned,
 * with cos t = +sqrt(1 - |a|^2), so t lies in [0, 90] degrees.
 * Exceptions: when |a|^2 < 1e-20, r is an exact, uncleaned copy of p; when
 * |a|^2 > 1, cos t is taken as 0 and the result is no longer a unit vector.
 * r may be the same record as p or a. */
KORVAL_API void KORVAL_rotate_vector_about_axis(const KORVAL_VECTOR *p, const KORVAL_VECTOR *a,
                                                KORVAL_VECTOR *r);

/* ------------------------------------------------------------------------
 * Pointing readouts and fill vectors
 * ------------------------------------------------------------------------ */

/* Right ascension *r in [0, 360] and declination *d in [-90, 90], degrees,
 * of the first axis of a (a^T (1, 0, 0), cleaned). */
KORVAL_API void KORVAL_ra_dec_from_matrix(const KORVAL_MATRIX *a, double *r, double *d);

/* Position angle *pa of the third axis of a from celestial north, degrees in
 * [0, 360]: atan2(-n[1], n[2]) for the pole n = a (0, 0, 1), cleaned, raised
 * by 360 when below zero.  0 when the pole lies along the third axis, 90
 * when it lies along the negative second axis.  Particulars: exactly 360.0
 * when the tiny negative angle rounds up, and -0.0 for a pole exactly along
 * the third axis (for example the identity matrix). */
KORVAL_API void KORVAL_v3_pos_angle_from_north(const KORVAL_MATRIX *a, double *pa);

/* Returns the angle in radians between the unit vectors p1 and p2, the arc
 * cosine of their (clamped) dot product.  A dot product that rounds beyond
 * +-1 is taken as +-1, so a unit vector and itself give 0.0 rather than NaN.
 * Resolution near zero is about 1.5e-8 radians. */
KORVAL_API double KORVAL_separation_angle(const KORVAL_VECTOR *p1, const KORVAL_VECTOR *p2);

/* Sets all three components of v to the fill value 999.0. */
KORVAL_API void KORVAL_set_fill_vector(KORVAL_VECTOR *v);

/* Returns 0 when v is a fill vector (v[1] > 998.0 or v[2] > 998.0), else 1.
 * Component 0 is never tested; NaN components count as valid. */
KORVAL_API int KORVAL_is_valid_vector(const KORVAL_VECTOR *v);

/* ------------------------------------------------------------------------
 * Velocity aberration (velocities in metres per second)
 * ------------------------------------------------------------------------ */

/* The speed of light c0, metres per second, exact by the definition of the
 * metre. */
#define KORVAL_SPEED_OF_LIGHT 299792458.0

/* net_vel = kesh_vel - (sun_vel + 0.012150668286755772 moon_vel), where the
 * factor is the Moon's share of the Earth-Moon mass.  With the Sun's
 * velocity relative to the Earth-Moon barycentre and the Moon's relative to
 * the Earth, this is the observer's velocity relative to the Sun.  Not
 * cleaned; net_vel may be the same record as any input. */
KORVAL_API void KORVAL_calc_net_vel(const KORVAL_VECTOR *kesh_vel, const KORVAL_VECTOR *sun_vel,
                                    const KORVAL_VECTOR *moon_vel, KORVAL_VECTOR *net_vel);

/* c = the unit direction p aberrated by the velocity v: p turned towards v
 * about p x v by the angle whose sine is |v| sin(theta) / c0, for the speed
 * of light c0 and the angle theta between p and v (p x v is multiplied by
 * 1 / KORVAL_SPEED_OF_LIGHT rounded to double).  Exceptions: p parallel
 * to v, or v = 0, gives c = p exactly (uncleaned).  c may be the same record
 * as p or v. */
KORVAL_API void KORVAL_full_velocity_aberration(const KORVAL_VECTOR *p, const KORVAL_VECTOR *v,
                                                KORVAL_VECTOR *c);

/* p = d with the differential aberration between d and the reference r
 * removed, in projected form: for i = 1, 2
 *   p[i] = (((d[i] + d[i]) - d_ab[i]) + r_ab[i]) - r[i],
 * with d_ab, r_ab the aberrated d and r, and p[0] completing the unit vector;
 * cleaned.  p may be the same record as d, r or v. */
KORVAL_API void KORVAL_remove_diff_vel_aberr(const KORVAL_VECTOR *d, const KORVAL_VECTOR *r,
                                             const KORVAL_VECTOR *v, KORVAL_VECTOR *p);

/* c2s_corr = c2s turned by the aberration of its first axis: the first row
 * becomes the aberrated first row, the other rows turn with it about the
 * same axis.  c2s_corr may be the same record as c2s. */
KORVAL_API void KORVAL_remove_vel_aberr_matrix(const KORVAL_MATRIX *c2s, const KORVAL_VECTOR *v,
                                               KORVAL_MATRIX *c2s_corr);

/* ------------------------------------------------------------------------
 * Chebyshev body ephemeris adapter
 * ------------------------------------------------------------------------ */

/*
 * The unit direction and the velocity (metres per second) of the body named
 * by the NUL-terminated string target at the Modified Julian Date mjd_time,
 * in the frame and relative to the origin of the moving-target component's
 * ephemeris.  Returns 0 on success and 1 when the component reports an
 * error, in which case position and velocity are not written.
 *
 * Particulars: every call converts the date to the component's time
 * argument, KORVAL_SECONDS_PER_DAY (mjd_time - KORVAL_MT_EPOCH_MJD), then
 * calls mt_cheby_set_pemo_conn with the address of the adapter's connection
 * selector (initially KORVAL_MT_DEFAULT_SELECTOR, 3) and mt_eval_db_cheby
 * with the target, the address of the adapter's request flag (initially
 * KORVAL_MT_REQUEST_STATE, 1), the time, a six-double state (position in
 * any unit, velocity in km/s) and an error status.  The two ints persist
 * for the life of the loaded library and are never written by the adapter,
 * so a value the component stores in them is seen on later calls.  Nothing
 * is cached.  The component's functions and these constants are declared in
 * korval_mt.h, the header of the component that a host provides.
 *
 * Exceptions: when the host provides neither component function (they are
 * weak references) the call returns 1 and writes nothing.  A zero position
 * from the component stays zero.  Concurrent calls are safe only when the
 * component is safe for concurrent use on the shared ints.
 */
KORVAL_API int KORVAL_cheby(const double mjd_time, const char *target, KORVAL_VECTOR *position,
                            KORVAL_VECTOR *velocity);

#ifdef __cplusplus
}
#endif

#endif /* KORVAL_SPECIAL_PUBLIC_H */
