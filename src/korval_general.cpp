// korval_general.cpp - the general operations: vector and matrix algebra,
// sky angles and projections, attitude representations, orbit ephemeris.
//
// Every expression below is written in the order and association that the
// operation's contract gives, and the library is built without floating-point
// contraction, so each result is reproducible to the bit.  Composite
// operations call the library's own exported operations; the build lets the
// compiler inline them (no semantic interposition, link-time optimisation),
// and [[gnu::flatten]] on a composite asks it to inline every such call in
// it, so a composite runs as one straight piece of code.  Inlining changes
// no bit.  Outputs that a contract forbids to overlap an input are declared
// __restrict here: a store to such an output never changes an input, so an
// input read before the store need not be read again after it.

#include "korval_general_public.h"
#include "korval_elementary.h"
#include "korval_angles.hpp"

#include <cmath>
#include <cstring>

namespace {

// Elements strictly inside (-clean_bound, clean_bound) are cleaned to +0.0.
constexpr double clean_bound = 1e-16;
// Dot products strictly inside (-dot_clamp, dot_clamp) become +0.0.
constexpr double dot_clamp = 1e-30;

// -clean_bound < x < clean_bound is |x| < clean_bound for every double: both
// are false for NaN and both true for -0.0, so one comparison of the
// magnitude decides.
inline double cleaned(double x)
{
    return (std::fabs(x) < clean_bound) ? 0.0 : x;
}

// Cleans three consecutive elements in index order, each written out as a
// value of its own, so that a caller that has just computed the elements
// cleans the computed values.
inline void clean_triple(double (&x)[3])
{
    x[0] = cleaned(x[0]);
    x[1] = cleaned(x[1]);
    x[2] = cleaned(x[2]);
}

// The sum over k of x[k] * y[k] that starts from 0.0 and adds the three
// products in index order, for the sums of products that are cleaned
// afterwards (matrix products and rotations).  The start is left out:
// 0.0 + p differs from p only for p = -0.0, where it gives +0.0.  Either way
// the running sum then holds a zero whose sign alone can differ, and adding
// the next product gives the same bits unless that product is a zero too,
// when again only the sign of a zero can differ.  So the two sums differ at
// most in the sign of a zero result, which the cleaning that follows turns
// into +0.0 in both: the cleaned results are identical in every case, NaN
// and infinities included.
inline double sum_to_clean(double x0, double y0, double x1, double y1, double x2, double y2)
{
    return (x0 * y0 + x1 * y1) + x2 * y2;
}

// Element (i, k) of a factor of a matrix product: of m itself, or of its
// transpose when the factor is taken transposed.
template <bool transposed>
inline double factor(const KORVAL_MATRIX *m, int i, int k)
{
    return transposed ? m->mtx[k][i] : m->mtx[i][k];
}

// Two doubles side by side, for the first two columns of a matrix row: the
// arithmetic on them is the same IEEE operation lane by lane as on a single
// double, so a pair gives the bits of the two elements computed apart, in
// fewer instructions.  The lanes of a comparison are all ones or all zeros.
typedef double pair __attribute__((vector_size(16)));
typedef long long pair_mask __attribute__((vector_size(16)));

inline pair both(double x)
{
    return pair{x, x};
}

inline pair_mask bits_of(pair x)
{
    pair_mask m;
    std::memcpy(&m, &x, sizeof m);
    return m;
}

inline pair pair_of(pair_mask m)
{
    pair x;
    std::memcpy(&x, &m, sizeof x);
    return x;
}

// cleaned() in both lanes: the magnitude is the value without the sign bit
// (the one bit of -0.0), and a lane strictly inside the bound, which NaN
// never is, becomes +0.0.
inline pair cleaned(pair x)
{
    const pair magnitude = pair_of(bits_of(x) & ~bits_of(both(-0.0)));
    constexpr pair bounds = {clean_bound, clean_bound};
    return pair_of(bits_of(x) & ~(magnitude < bounds));
}

// Stores elements index and index + 1 of m, counted row by row, cleaned.
inline void store_pair(KORVAL_MATRIX *m, int index, pair x)
{
    const pair clean = cleaned(x);
    std::memcpy(reinterpret_cast<unsigned char *>(m->mtx) + index * sizeof(double), &clean, sizeof clean);
}

// Stores the last column of m, cleaned: rows 0 and 1 as one pair.
inline void store_last_column(KORVAL_MATRIX *m, double x0, double x1, double x2)
{
    const pair clean_01 = cleaned(pair{x0, x1});
    const pair clean_2 = cleaned(both(x2));
    m->mtx[0][2] = clean_01[0];
    m->mtx[1][2] = clean_01[1];
    m->mtx[2][2] = clean_2[0];
}

// The product op(a) op(b), cleaned, for one choice of the transpose flags.
// Reading the factors element by element in their effective order is the
// same as multiplying the transposed or copied locals of the plain
// algorithm: the same products are summed in the same order, so all four
// choices give the bits of that algorithm.  Each row's first two elements
// are summed as one pair, the three last elements apart, and every element
// is cleaned in registers before it is stored, which leaves the same
// elements in ab as cleaning them after the store.
//
// ab may be either factor, or both: op(b)'s first two columns are read
// before the first store, and a row's first two elements are stored once
// the row is formed, over no element that a later row reads (row i of a
// itself; of b, elements of op(b)'s first two columns, or, for the last
// row, of its last column).  The last column is stored at the end.  When a
// is transposed, every row of the product reads every row of a, so then
// nothing is stored before the whole product is formed.
template <bool transposed_a, bool transposed_b>
inline void product(const KORVAL_MATRIX *a, const KORVAL_MATRIX *b, KORVAL_MATRIX *ab)
{
    pair first_two[3];
    for (int k = 0; k < 3; ++k) {
        if (transposed_b) {
            first_two[k] = pair{b->mtx[0][k], b->mtx[1][k]};
        } else {
            std::memcpy(&first_two[k], b->mtx[k], sizeof first_two[k]);
        }
    }
    pair row[3];
    double third[3];
    for (int i = 0; i < 3; ++i) {
        const double a0 = factor<transposed_a>(a, i, 0);
        const double a1 = factor<transposed_a>(a, i, 1);
        const double a2 = factor<transposed_a>(a, i, 2);
        row[i] = (both(a0) * first_two[0] + both(a1) * first_two[1]) + both(a2) * first_two[2];
        third[i] = sum_to_clean(a0, factor<transposed_b>(b, 0, 2), a1, factor<transposed_b>(b, 1, 2), a2,
                                factor<transposed_b>(b, 2, 2));
        if (!transposed_a) {
            store_pair(ab, 3 * i, row[i]);
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (transposed_a) {
            store_pair(ab, 3 * i, row[i]);
        }
    }
    store_last_column(ab, third[0], third[1], third[2]);
}

}  // namespace

extern "C" {

// ---------------------------------------------------------------------------
// Vector algebra
// ---------------------------------------------------------------------------

void KORVAL_add_vectors(const KORVAL_VECTOR *v1, const KORVAL_VECTOR *v2, KORVAL_VECTOR *v3)
{
    v3->vec[0] = v1->vec[0] + v2->vec[0];
    v3->vec[1] = v1->vec[1] + v2->vec[1];
    v3->vec[2] = v1->vec[2] + v2->vec[2];
}

void KORVAL_subtract_vectors(const KORVAL_VECTOR *v1, const KORVAL_VECTOR *v2, KORVAL_VECTOR *v3)
{
    v3->vec[0] = v1->vec[0] - v2->vec[0];
    v3->vec[1] = v1->vec[1] - v2->vec[1];
    v3->vec[2] = v1->vec[2] - v2->vec[2];
}

void KORVAL_scalar_product(const double *f, const KORVAL_VECTOR *v, KORVAL_VECTOR *f_v)
{
    // *f is read afresh for each component: it may lie inside f_v.
    f_v->vec[0] = v->vec[0] * *f;
    f_v->vec[1] = v->vec[1] * *f;
    f_v->vec[2] = v->vec[2] * *f;
}

void KORVAL_dot_product(const KORVAL_VECTOR *v1, const KORVAL_VECTOR *v2, double *v1_dot_v2)
{
    const double s = (v1->vec[0] * v2->vec[0] + v1->vec[1] * v2->vec[1]) + v1->vec[2] * v2->vec[2];
    *v1_dot_v2 = (std::fabs(s) < dot_clamp) ? 0.0 : s;
}

[[gnu::flatten]]
void KORVAL_cross_product(const KORVAL_VECTOR *v1, const KORVAL_VECTOR *v2, KORVAL_VECTOR *__restrict v1_x_v2)
{
    // The output is distinct from both inputs, so the inputs are read once,
    // before the first write.
    const double a0 = v1->vec[0], a1 = v1->vec[1], a2 = v1->vec[2];
    const double b0 = v2->vec[0], b1 = v2->vec[1], b2 = v2->vec[2];
    v1_x_v2->vec[0] = a1 * b2 - a2 * b1;
    v1_x_v2->vec[1] = a2 * b0 - a0 * b2;
    v1_x_v2->vec[2] = a0 * b1 - a1 * b0;
    KORVAL_clean_vector(v1_x_v2);
}

void KORVAL_normalize_vector(KORVAL_VECTOR *v)
{
    const double sq_magn = (v->vec[0] * v->vec[0] + v->vec[1] * v->vec[1]) + v->vec[2] * v->vec[2];
    if (sq_magn > 0.0) {
        const double norm = 1.0 / std::sqrt(sq_magn);
        v->vec[0] = v->vec[0] * norm;
        v->vec[1] = v->vec[1] * norm;
        v->vec[2] = v->vec[2] * norm;
    }
}

void KORVAL_complete_unit_vector(KORVAL_VECTOR *v)
{
    v->vec[0] = std::sqrt((1.0 - v->vec[1] * v->vec[1]) - v->vec[2] * v->vec[2]);
}

void KORVAL_initialize_vector(const double fill, KORVAL_VECTOR *v)
{
    v->vec[0] = fill;
    v->vec[1] = fill;
    v->vec[2] = fill;
}

void KORVAL_copy_vector(const KORVAL_VECTOR *v_in, KORVAL_VECTOR *v_out)
{
    // A whole-record copy: the same as copying the components in index
    // order, since the two records are either one and the same or apart.
    *v_out = *v_in;
}

void KORVAL_clean_vector(KORVAL_VECTOR *v)
{
    clean_triple(v->vec);
}

void KORVAL_float_to_vector(const float *f, KORVAL_VECTOR *v)
{
    v->vec[0] = f[0];
    v->vec[1] = f[1];
    v->vec[2] = f[2];
}

[[gnu::flatten]]
void KORVAL_directional_vector(const KORVAL_VECTOR *v_primary, const KORVAL_VECTOR *v_offset,
                               KORVAL_VECTOR *v_direction)
{
    double dot_prod;
    KORVAL_dot_product(v_primary, v_offset, &dot_prod);
    // The squared length would start from 0.0; it starts from the first
    // square instead, which gives the same bits: a square is never -0.0, so
    // 0.0 + square is the square itself (NaN included).
    double sq_length = 0.0;
    for (int idx = 0; idx < 3; ++idx) {
        // Each index reads only its own input components before writing its
        // output, so v_direction may be either input.
        const double component = v_offset->vec[idx] - dot_prod * v_primary->vec[idx];
        v_direction->vec[idx] = component;
        sq_length = (idx == 0) ? component * component : sq_length + component * component;
    }
    const double norm_factor = 1.0 / std::sqrt(sq_length);
    KORVAL_scalar_product(&norm_factor, v_direction, v_direction);
}

// ---------------------------------------------------------------------------
// Matrix algebra
// ---------------------------------------------------------------------------

void KORVAL_transpose_matrix(const KORVAL_MATRIX *a, KORVAL_MATRIX *a_transpose)
{
    // The upper triangle is saved first, so a_transpose may be a itself.
    const double c1 = a->mtx[0][1];
    const double c2 = a->mtx[0][2];
    const double c3 = a->mtx[1][2];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j <= i; ++j) {
            a_transpose->mtx[j][i] = a->mtx[i][j];
        }
    }
    a_transpose->mtx[1][0] = c1;
    a_transpose->mtx[2][0] = c2;
    a_transpose->mtx[2][1] = c3;
}

void KORVAL_copy_matrix(const KORVAL_MATRIX *m1, KORVAL_MATRIX *m2)
{
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            m2->mtx[i][j] = m1->mtx[i][j];
        }
    }
}

void KORVAL_unit_matrix(KORVAL_MATRIX *u)
{
    u->mtx[0][0] = 1.0;
    u->mtx[1][1] = 1.0;
    u->mtx[2][2] = 1.0;
    u->mtx[0][1] = 0.0;
    u->mtx[0][2] = 0.0;
    u->mtx[1][0] = 0.0;
    u->mtx[1][2] = 0.0;
    u->mtx[2][0] = 0.0;
    u->mtx[2][1] = 0.0;
}

void KORVAL_clean_matrix(KORVAL_MATRIX *m)
{
    clean_triple(m->mtx[0]);
    clean_triple(m->mtx[1]);
    clean_triple(m->mtx[2]);
}

[[gnu::flatten]]
void KORVAL_matrix_multiply(const KORVAL_MATRIX *a, const int *transpose_a, const KORVAL_MATRIX *b,
                            const int *transpose_b, KORVAL_MATRIX *ab)
{
    if (*transpose_a == 0 && *transpose_b == 0) {
        product<false, false>(a, b, ab);
    } else if (*transpose_a == 0) {
        product<false, true>(a, b, ab);
    } else if (*transpose_b == 0) {
        product<true, false>(a, b, ab);
    } else {
        product<true, true>(a, b, ab);
    }
}

[[gnu::flatten]]
void KORVAL_rotate_vector_by_matrix(const KORVAL_MATRIX *a, const KORVAL_VECTOR *v, KORVAL_VECTOR *__restrict av)
{
    for (int i = 0; i < 3; ++i) {
        av->vec[i] = sum_to_clean(a->mtx[i][0], v->vec[0], a->mtx[i][1], v->vec[1], a->mtx[i][2], v->vec[2]);
    }
    KORVAL_clean_vector(av);
}

[[gnu::flatten]]
void KORVAL_rotate_by_transp_matrix(const KORVAL_VECTOR *v, const KORVAL_MATRIX *a, KORVAL_VECTOR *__restrict va)
{
    for (int i = 0; i < 3; ++i) {
        va->vec[i] = sum_to_clean(a->mtx[0][i], v->vec[0], a->mtx[1][i], v->vec[1], a->mtx[2][i], v->vec[2]);
    }
    KORVAL_clean_vector(va);
}

// ---------------------------------------------------------------------------
// Sky angles and projections
// ---------------------------------------------------------------------------

void KORVAL_spherical_to_cartesian(const double *r, const double *d, KORVAL_VECTOR *v)
{
    const double r_radians = KORVAL_DEG_TO_RAD * *r;
    const double d_radians = KORVAL_DEG_TO_RAD * *d;
    const auto [sin_d_rad, cos_d_rad] = elementary::sincos(d_radians);
    const auto [sin_r_rad, cos_r_rad] = elementary::sincos(r_radians);
    v->vec[0] = cos_r_rad * cos_d_rad;
    v->vec[1] = sin_r_rad * cos_d_rad;
    v->vec[2] = sin_d_rad;
}

void KORVAL_cartesian_to_spherical(const KORVAL_VECTOR *__restrict v, double *r, double *d)
{
    *d = elementary::asin(v->vec[2]) / KORVAL_DEG_TO_RAD;
    *r = elementary::atan2(v->vec[1], v->vec[0]) / KORVAL_DEG_TO_RAD;
    if (*r < 0.0) {
        *r = *r + korval_internal::full_circle;
    }
}

void KORVAL_project_to_unit_vector(const double *y, const double *z, KORVAL_VECTOR *v)
{
    const double y_rad = KORVAL_ARCSEC_TO_RAD * *y;
    const double z_rad = KORVAL_ARCSEC_TO_RAD * *z;
    v->vec[0] = std::sqrt((1.0 - y_rad * y_rad) - z_rad * z_rad);
    v->vec[1] = y_rad;
    v->vec[2] = z_rad;
}

void KORVAL_unit_vector_to_project(const KORVAL_VECTOR *v, double *y, double *z)
{
    *y = v->vec[1] / KORVAL_ARCSEC_TO_RAD;
    *z = v->vec[2] / KORVAL_ARCSEC_TO_RAD;
}

// ---------------------------------------------------------------------------
// Attitude representations
// ---------------------------------------------------------------------------

void KORVAL_angles_to_matrix(const double *r1, const double *r2, const double *r3, KORVAL_MATRIX *a)
{
    const double r1_rad = KORVAL_DEG_TO_RAD * *r1;
    const double r2_rad = KORVAL_DEG_TO_RAD * *r2;
    const double r3_rad = KORVAL_DEG_TO_RAD * *r3;
    const auto [sr1, cr1] = elementary::sincos(r1_rad);
    const auto [sr2, cr2] = elementary::sincos(r2_rad);
    const auto [sr3, cr3] = elementary::sincos(r3_rad);
    a->mtx[0][0] = cr3 * cr1 - (cr2 * sr1) * sr3;
    a->mtx[1][0] = (cr2 * cr1) * sr3 + cr3 * sr1;
    a->mtx[2][0] = sr3 * sr2;
    a->mtx[0][1] = (-sr3) * cr1 - (cr2 * sr1) * cr3;
    a->mtx[1][1] = (cr2 * cr1) * cr3 + (-sr3) * sr1;
    a->mtx[2][1] = cr3 * sr2;
    a->mtx[0][2] = sr2 * sr1;
    a->mtx[1][2] = (-sr2) * cr1;
    a->mtx[2][2] = cr2;
}

[[gnu::flatten]]
void KORVAL_quaternion_to_matrix(const KORVAL_QUAT *q, KORVAL_MATRIX *a)
{
    // The fill mark 999.0 in a[0][0] alone flags a first component above one.
    const double q1 = q->quat[0];
    if (q1 > 1.0) {
        a->mtx[0][0] = 999.0;
        return;
    }
    const double q2 = q->quat[1];
    const double q3 = q->quat[2];
    const double q4 = std::sqrt(((1.0 - q1 * q1) - q2 * q2) - q3 * q3);
    // Row by row, each off-diagonal element is twice a sum or difference of
    // two products, doubled exactly as x + x; those that share a stored pair
    // are doubled together.
    const double a00 = q4 * q4 + ((q1 * q1 - q2 * q2) - q3 * q3);
    const double a01 = 2.0 * (q3 * q4 + q1 * q2);
    const pair a02_a10 = pair{q1 * q3 - q2 * q4, q1 * q2 - q3 * q4};
    const double a11 = q4 * q4 + (((-q1) * q1 + q2 * q2) - q3 * q3);
    const double a12 = 2.0 * (q1 * q4 + q2 * q3);
    const pair a20_a21 = pair{q2 * q4 + q1 * q3, q2 * q3 - q1 * q4};
    const double a22 = q4 * q4 + (((-q1) * q1 - q2 * q2) + q3 * q3);
    // The elements are cleaned in registers and stored once, two at a time
    // in the order of memory, the same elements as storing them and then
    // cleaning the matrix: a does not overlap q.
    store_pair(a, 0, pair{a00, a01});
    store_pair(a, 2, a02_a10 + a02_a10);
    store_pair(a, 4, pair{a11, a12});
    store_pair(a, 6, a20_a21 + a20_a21);
    a->mtx[2][2] = cleaned(both(a22))[0];
}

void KORVAL_copy_quaternion(const KORVAL_QUAT *q_in, KORVAL_QUAT *q_out)
{
    // All four components in index order, as one whole-record copy (see
    // KORVAL_copy_vector).
    *q_out = *q_in;
}

// ---------------------------------------------------------------------------
// Orbit ephemeris
// ---------------------------------------------------------------------------

[[gnu::flatten]]
void KORVAL_ephemeris(const double mjd_time, const KORVAL_ORBIT_MODEL *ephemeris, KORVAL_VECTOR *__restrict kesh_pos,
                      KORVAL_VECTOR *kesh_vel)
{
    const KORVAL_ORBIT_MODEL *const e = ephemeris;
    const double t_secs = KORVAL_SECONDS_PER_DAY * (mjd_time - e->epoch_time);

    // The ascending node's direction p and the in-plane direction q 90
    // degrees ahead of it.
    const double ra_t = e->rt_node_rad * t_secs + e->rt_asc_node;
    const auto [sin_ra, cos_ra] = elementary::sincos(ra_t);
    const KORVAL_VECTOR p = {{cos_ra, sin_ra, 0.0}};
    const KORVAL_VECTOR q = {{e->cos_orb_incl * (-sin_ra), e->cos_orb_incl * cos_ra, e->sin_orb_incl}};

    const double arg_perigee_t = e->rt_chng_peri * t_secs + e->arg_perigee;
    const double mean_anomaly_t =
        ((0.5 * e->sd_mean_anom) * t_secs) * t_secs + (e->mean_anomaly + e->fd_mean_anom * t_secs);
    const auto [sin_mean_anom, cos_mean_anom] = elementary::sincos(mean_anomaly_t);

    // True anomaly from the series in the mean anomaly, Horner-like.
    const double ecc_a = e->ecc_cbd_x_ft * cos_mean_anom + e->ecc_sqd_x_fh;
    const double true_anomaly_t =
        (ecc_a * cos_mean_anom + (e->two_x_ecc - (e->ecc_cbd_x_ft * sin_mean_anom) * sin_mean_anom)) *
            sin_mean_anom +
        mean_anomaly_t;
    const auto [sin_true, cos_true] = elementary::sincos(true_anomaly_t);

    // The argument of latitude gives the unit radius direction r.
    const double psi_angle = true_anomaly_t + arg_perigee_t;
    const auto [sin_psi, cos_psi] = elementary::sincos(psi_angle);
    KORVAL_VECTOR cos_psi_p;
    KORVAL_VECTOR sin_psi_q;
    KORVAL_VECTOR r;
    KORVAL_scalar_product(&cos_psi, &p, &cos_psi_p);
    KORVAL_scalar_product(&sin_psi, &q, &sin_psi_q);
    KORVAL_add_vectors(&cos_psi_p, &sin_psi_q, &r);

    const double r_size = e->semilat_rect / (1.0 + e->eccentricity * cos_true);
    KORVAL_scalar_product(&r_size, &r, kesh_pos);

    // The node's drift moves the position; d is the speed across the radius
    // and c the speed along it.
    const KORVAL_VECTOR v_ra = {{(-e->rt_node_rad) * kesh_pos->vec[1], e->rt_node_rad * kesh_pos->vec[0], 0.0}};
    const double d = (e->cir_vel + (e->cir_vel * e->eccentricity) * cos_true) + r_size * e->rt_chng_peri;
    const double a = (-sin_psi) * d;
    const double b = cos_psi * d;
    const double c = (e->cir_vel * e->eccentricity) * sin_true;
    KORVAL_VECTOR a_p;
    KORVAL_VECTOR b_q;
    KORVAL_VECTOR c_r;
    KORVAL_scalar_product(&a, &p, &a_p);
    KORVAL_scalar_product(&b, &q, &b_q);
    KORVAL_scalar_product(&c, &r, &c_r);
    KORVAL_add_vectors(&a_p, &b_q, kesh_vel);
    KORVAL_add_vectors(kesh_vel, &c_r, kesh_vel);
    KORVAL_add_vectors(kesh_vel, &v_ra, kesh_vel);
}

}  // extern "C"
