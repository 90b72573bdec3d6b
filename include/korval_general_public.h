/*
 * korval_general_public.h - records and general operations of korval.
 *
 * korval is double-precision geometry for the ground processing of an
 * orbiting observatory's pointing data.  This header holds the four records
 * shared by the whole library and the general operations: 3-vector and 3x3
 * matrix algebra, sky angles and projections, attitude matrices from Euler
 * angles and quaternions, and the observatory's orbit from mean elements.
 *
 * Conventions (every function below):
 *   - Inputs are passed by pointer to const, outputs through pointers; a
 *     record marked in-out is read and then written in place.  The
 *     caller owns every record.  Nothing is allocated, retained or reported
 *     beyond what a contract states; no function has global state.
 *   - An output must not overlap an input unless its contract says the two
 *     may be the same record ("in-place use").
 *   - Cleaning: a result that is "cleaned" has every component x with
 *     -1e-16 < x < 1e-16 (both bounds strict) replaced by +0.0.
 *   - Arithmetic is IEEE double, evaluated in the order and association
 *     written in each contract; results are reproducible to the bit.
 *   - Units: right ascension, declination and Euler angles in degrees,
 *     small offsets in arcseconds, orbit angles in radians, times as
 *     Modified Julian Dates, lengths in metres, speeds in metres per second.
 *   - Attitude matrices are frame transforms: their rows are the axes of
 *     the target frame written in the source frame.
 *
 * Every function is reentrant and may run on several threads at once on
 * disjoint records.
 */
#ifndef KORVAL_GENERAL_PUBLIC_H
#define KORVAL_GENERAL_PUBLIC_H

/* Marks every function that korval's shared libraries export, in this
 * library and in the moving-target component (korval_mt.h) alike.  Both are
 * built with hidden visibility by default, so nothing else of their own is
 * exported.  With gcc, a host calls the functions through its global offset
 * table rather than through a procedure linkage table stub. */
#if defined(__GNUC__) && !defined(__clang__)
#define KORVAL_API __attribute__((visibility("default"), noplt))
#elif defined(__GNUC__)
#define KORVAL_API __attribute__((visibility("default")))
#else
#define KORVAL_API
#endif

/* Unit conversions of the contracts below, each the nearest double to its
 * exact value: degrees to radians (pi/180), arcseconds to radians
 * (pi/648000), and the seconds of a day. */
#define KORVAL_DEG_TO_RAD 0.017453292519943295
#define KORVAL_ARCSEC_TO_RAD 4.84813681109536e-06
#define KORVAL_SECONDS_PER_DAY 86400.0

#ifdef __cplusplus
extern "C" {
#endif

/* A 3-vector: vec[0], vec[1], vec[2] are x, y, z. */
typedef struct KORVAL_VECTOR_STRUCT {
    double vec[3];
} KORVAL_VECTOR;

/* A 3x3 matrix stored row by row: mtx[i][j] is row i, column j. */
typedef struct KORVAL_MATRIX_STRUCT {
    double mtx[3][3];
} KORVAL_MATRIX;

/* A quaternion: quat[0..2] is the vector part, quat[3] the scalar part. */
typedef struct KORVAL_QUAT_STRUCT {
    double quat[4];
} KORVAL_QUAT;

/*
 * Mean orbital elements of the observatory, their rates and precomputed
 * coefficients: exactly 21 doubles in this order (the layout is part of the
 * interface).  Angles in radians, rates per second, lengths in metres,
 * speeds in metres per second; the time origin is epoch_time.  Fields marked
 * "carried" are kept for the record's producers and never read by korval.
 */
typedef struct {
    double epoch_time;   /*  0 Modified Julian Date (days) of the elements   */
    double sd_mean_anom; /*  1 second derivative of the mean anomaly, rad/s^2 */
    double cir_vel;      /*  2 speed scale of the orbit, m/s                 */
    double cos_orb_incl; /*  3 cosine of the inclination                     */
    double eccentricity; /*  4 eccentricity                                  */
    double two_x_ecc;    /*  5 true-anomaly series: coefficient of sin M     */
    double ecc_cbd_x_ft; /*  6 true-anomaly series: of sin M (cos^2 M - sin^2 M) */
    double ecc_sqd_x_fh; /*  7 true-anomaly series: of sin M cos M           */
    double ecc_cbd_x_t;  /*  8 carried                                       */
    double fd_mean_anom; /*  9 first derivative of the mean anomaly, rad/s   */
    double rt_node_rad;  /* 10 rate of the ascending node's RA, rad/s        */
    double rt_node_rev;  /* 11 carried                                       */
    double arg_perigee;  /* 12 argument of perigee at the epoch, rad         */
    double mean_anomaly; /* 13 mean anomaly at the epoch, rad                */
    double rt_chng_peri; /* 14 rate of the argument of perigee, rad/s        */
    double rt_asc_node;  /* 15 RA of the ascending node at the epoch, rad    */
    double sin_orb_incl; /* 16 sine of the inclination                       */
    double semilat_rect; /* 17 semi-latus rectum, m                          */
    double time_effect;  /* 18 carried                                       */
    double sdma3sq;      /* 19 carried                                       */
    double keshhorb;     /* 20 carried                                       */
} KORVAL_ORBIT_MODEL;

/* ------------------------------------------------------------------------
 * Vector algebra
 * ------------------------------------------------------------------------ */

/* v3 = v1 + v2, component by component; not cleaned.
 * v3 may be the same record as v1 or v2. */
KORVAL_API void KORVAL_add_vectors(const KORVAL_VECTOR *v1, const KORVAL_VECTOR *v2,
                                   KORVAL_VECTOR *v3);

/* v3 = v1 - v2, component by component; not cleaned.
 * v3 may be the same record as v1 or v2. */
KORVAL_API void KORVAL_subtract_vectors(const KORVAL_VECTOR *v1, const KORVAL_VECTOR *v2,
                                        KORVAL_VECTOR *v3);

/* f_v[i] = v[i] * (*f) for i = 0, 1, 2, reading *f afresh for each
 * component; not cleaned.  f_v may be the same record as v. */
KORVAL_API void KORVAL_scalar_product(const double *f, const KORVAL_VECTOR *v,
                                      KORVAL_VECTOR *f_v);

/* *v1_dot_v2 = (v1[0] v2[0] + v1[1] v2[1]) + v1[2] v2[2], then +0.0 when the
 * sum's magnitude is below 1e-30 (strict).  A NaN sum is stored as NaN.
 * Every dot product that korval's operations take carries this clamp. */
KORVAL_API void KORVAL_dot_product(const KORVAL_VECTOR *v1, const KORVAL_VECTOR *v2,
                                   double *v1_dot_v2);

/* v1_x_v2 = v1 x v2, cleaned.  The output must be distinct from both inputs. */
KORVAL_API void KORVAL_cross_product(const KORVAL_VECTOR *v1, const KORVAL_VECTOR *v2,
                                     KORVAL_VECTOR *v1_x_v2);

/* Scales v to unit length by the reciprocal 1/sqrt((v0 v0 + v1 v1) + v2 v2)
 * when that squared length is positive.  A zero vector, one whose squared
 * length underflows to zero, or one whose squared length is NaN is left
 * untouched.  When the squared length is +infinity (it overflows, or a
 * component is infinite) every component is multiplied by 1/inf = 0: a
 * finite component becomes a zero of its own sign and an infinite one
 * becomes NaN.  Not cleaned. */
KORVAL_API void KORVAL_normalize_vector(KORVAL_VECTOR *v /* in-out */);

/* v[0] = sqrt((1 - v[1] v[1]) - v[2] v[2]); v[1], v[2] unchanged.  Completes
 * a projected unit vector; NaN when v[1]^2 + v[2]^2 exceeds 1. */
KORVAL_API void KORVAL_complete_unit_vector(KORVAL_VECTOR *v /* in-out */);

/* Sets all three components of v to fill. */
KORVAL_API void KORVAL_initialize_vector(const double fill, KORVAL_VECTOR *v);

/* Copies the three components of v_in into v_out. */
KORVAL_API void KORVAL_copy_vector(const KORVAL_VECTOR *v_in, KORVAL_VECTOR *v_out);

/* Replaces every component x with -1e-16 < x < 1e-16 by +0.0.  Exactly
 * +-1e-16 and NaN stay; -0.0 becomes +0.0. */
KORVAL_API void KORVAL_clean_vector(KORVAL_VECTOR *v /* in-out */);

/* v[i] = f[i] widened to double; f points to three consecutive floats. */
KORVAL_API void KORVAL_float_to_vector(const float *f, KORVAL_VECTOR *v);

/* Unit vector along the part of v_offset perpendicular to the unit vector
 * v_primary: v_offset - (v_primary . v_offset) v_primary, scaled by the
 * reciprocal of its length.  v_primary is not normalised; not cleaned.  A
 * v_offset with no perpendicular part gives NaN components.  v_direction may
 * be the same record as either input. */
KORVAL_API void KORVAL_directional_vector(const KORVAL_VECTOR *v_primary,
                                          const KORVAL_VECTOR *v_offset,
                                          KORVAL_VECTOR *v_direction);

/* ------------------------------------------------------------------------
 * Matrix algebra
 * ------------------------------------------------------------------------ */

/* a_transpose = a^T; not cleaned.  a_transpose may be the same record as a. */
KORVAL_API void KORVAL_transpose_matrix(const KORVAL_MATRIX *a, KORVAL_MATRIX *a_transpose);

/* Copies the nine elements of m1 into m2, row by row; not cleaned. */
KORVAL_API void KORVAL_copy_matrix(const KORVAL_MATRIX *m1, KORVAL_MATRIX *m2);

/* u = the identity; all nine elements are written. */
KORVAL_API void KORVAL_unit_matrix(KORVAL_MATRIX *u);

/* The cleaning rule of KORVAL_clean_vector on each of the nine elements. */
KORVAL_API void KORVAL_clean_matrix(KORVAL_MATRIX *m /* in-out */);

/* ab = op(a) op(b), cleaned, where op(x) is x when the flag points to zero
 * and x^T otherwise (any non-zero value).  Each element is the sum over k in
 * order, starting from 0.0.  ab may be the same record as a or b. */
KORVAL_API void KORVAL_matrix_multiply(const KORVAL_MATRIX *a, const int *transpose_a,
                                       const KORVAL_MATRIX *b, const int *transpose_b,
                                       KORVAL_MATRIX *ab);

/* av = a v, cleaned: av[i] = ((0 + a[i][0] v[0]) + a[i][1] v[1]) + a[i][2] v[2].
 * Carries components into the frame of a.  av must be distinct from v. */
KORVAL_API void KORVAL_rotate_vector_by_matrix(const KORVAL_MATRIX *a, const KORVAL_VECTOR *v,
                                               KORVAL_VECTOR *av);

/* va = a^T v, cleaned (note the vector comes first).  Carries components
 * back out of the frame of a.  va must be distinct from v. */
KORVAL_API void KORVAL_rotate_by_transp_matrix(const KORVAL_VECTOR *v, const KORVAL_MATRIX *a,
                                               KORVAL_VECTOR *va);

/* ------------------------------------------------------------------------
 * Sky angles and projections
 * ------------------------------------------------------------------------ */

/* v = (cos r cos d, sin r cos d, sin d) for right ascension *r and
 * declination *d in degrees; not cleaned. */
KORVAL_API void KORVAL_spherical_to_cartesian(const double *r, const double *d, KORVAL_VECTOR *v);

/* *d = asin(v[2]) and *r = atan2(v[1], v[0]) in degrees, *r raised by 360
 * when below zero: *r in [0, 360], *d in [-90, 90].  v is not normalised.
 * The outputs must not lie inside v (*d is stored before v[0], v[1] are
 * read). */
KORVAL_API void KORVAL_cartesian_to_spherical(const KORVAL_VECTOR *v, double *r, double *d);

/* Projected unit vector of the offsets *y, *z in arcseconds: v[1], v[2] are
 * the offsets in radians, v[0] = sqrt((1 - v[1]^2) - v[2]^2); not cleaned. */
KORVAL_API void KORVAL_project_to_unit_vector(const double *y, const double *z, KORVAL_VECTOR *v);

/* *y = v[1] and *z = v[2] converted from radians to arcseconds; v[0] is
 * ignored.  The outputs must not lie inside v. */
KORVAL_API void KORVAL_unit_vector_to_project(const KORVAL_VECTOR *v, double *y, double *z);

/* ------------------------------------------------------------------------
 * Attitude representations
 * ------------------------------------------------------------------------ */

/* a = Rz(*r1) Rx(*r2) Rz(*r3), a 3-1-3 sequence of angles in degrees, where
 * Rz(t) has rows (cos t, -sin t, 0), (sin t, cos t, 0), (0, 0, 1) and Rx(t)
 * rows (1, 0, 0), (0, cos t, -sin t), (0, sin t, cos t); not cleaned. */
KORVAL_API void KORVAL_angles_to_matrix(const double *r1, const double *r2, const double *r3,
                                        KORVAL_MATRIX *a);

/* The attitude matrix of the quaternion q, cleaned:
 *   a = (q4^2 - |q|^2) I + 2 q q^T - 2 q4 [q x],
 * with q = (quat[0], quat[1], quat[2]) and q4 = +sqrt(1 - |q|^2); quat[3] is
 * never read.  Exceptions: when quat[0] > 1.0 only a[0][0] is written, with
 * the fill mark 999.0, and the other eight elements keep what they held; a
 * vector part longer than one gives NaN elements. */
KORVAL_API void KORVAL_quaternion_to_matrix(const KORVAL_QUAT *q, KORVAL_MATRIX *a);

/* Copies all four components of q_in into q_out, in index order. */
KORVAL_API void KORVAL_copy_quaternion(const KORVAL_QUAT *q_in, KORVAL_QUAT *q_out);

/* ------------------------------------------------------------------------
 * Orbit ephemeris
 * ------------------------------------------------------------------------ */

/* The observatory's position (metres) and velocity (metres per second) at
 * the Modified Julian Date mjd_time, in the frame of the elements, from a
 * secularly perturbed Keplerian orbit: the mean anomaly grows quadratically,
 * the node and perigee drift linearly, and the true anomaly is the series
 *   nu = M + two_x_ecc sin M + ecc_sqd_x_fh sin M cos M
 *          + ecc_cbd_x_ft sin M (cos^2 M - sin^2 M).
 * The stored series coefficients, inclination sine and cosine are used as
 * they are.  Nothing is validated: 1 + e cos nu = 0 gives infinities.
 * kesh_pos and kesh_vel must be distinct and must not overlap *ephemeris. */
KORVAL_API void KORVAL_ephemeris(const double mjd_time, const KORVAL_ORBIT_MODEL *ephemeris,
                                 KORVAL_VECTOR *kesh_pos, KORVAL_VECTOR *kesh_vel);

#ifdef __cplusplus
}
#endif

#endif /* KORVAL_GENERAL_PUBLIC_H */
