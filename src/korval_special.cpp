// korval_special.cpp - the special operations: frames and rotations from
// vectors, pointing readouts and fill vectors, and velocity aberration.  The
// adapter to the host's moving-target component is korval_cheby.cpp.
//
// As in the general operations, every expression keeps the order and
// association of its contract, and composite operations call the library's
// own exported operations, which [[gnu::flatten]] inlines into them (also
// those of korval_general.cpp, through link-time optimisation).

#include "korval_special_public.h"
#include "korval_elementary.h"
#include "korval_angles.hpp"

#include <cmath>

namespace {

// The reciprocal of the speed of light in seconds per metre, rounded once
// (3.3356409519815204e-09).
constexpr double aberr_factor = 1.0 / KORVAL_SPEED_OF_LIGHT;
// Transpose flags handed by address to KORVAL_matrix_multiply.
constexpr int transpose = 1;
constexpr int no_transpose = 0;

// The fill value and the threshold above which a component counts as fill.
constexpr double fill_value = 999.0;
constexpr double fill_threshold = 998.0;
// Below this |p x r| two directions count as parallel or opposite.
constexpr double min_sin_angle = 1e-16;
// Below this squared axis length a rotation is taken as none at all.
constexpr double min_sq_axis = 1e-20;
// The Moon's share of the Earth-Moon mass, 1/82.3 rounded to double.
constexpr double reduced_mass = 0.012150668286755772;

}  // namespace

extern "C" {

// ---------------------------------------------------------------------------
// Rotations and frames from vectors
// ---------------------------------------------------------------------------

[[gnu::flatten]]
void KORVAL_triad_to_matrix(const KORVAL_VECTOR *x, const KORVAL_VECTOR *y, const KORVAL_VECTOR *z,
                            KORVAL_MATRIX *__restrict m)
{
    // m does not overlap the inputs, so they are read once, before the first
    // write.  They are read into scalars: with no local array, the function
    // gets no stack guard in a stack-protected build.
    const double x0 = x->vec[0], x1 = x->vec[1], x2 = x->vec[2];
    const double y0 = y->vec[0], y1 = y->vec[1], y2 = y->vec[2];
    const double z0 = z->vec[0], z1 = z->vec[1], z2 = z->vec[2];
    *m = {{{x0, x1, x2}, {y0, y1, y2}, {z0, z1, z2}}};
    KORVAL_clean_matrix(m);
}

[[gnu::flatten]]
void KORVAL_transformation_matrix(const KORVAL_VECTOR *z, const KORVAL_VECTOR *zx, KORVAL_MATRIX *m)
{
    KORVAL_VECTOR z_unit;
    KORVAL_VECTOR y_unit;
    KORVAL_VECTOR x_unit;
    KORVAL_copy_vector(z, &z_unit);
    KORVAL_normalize_vector(&z_unit);
    KORVAL_cross_product(&z_unit, zx, &y_unit);
    KORVAL_normalize_vector(&y_unit);
    KORVAL_cross_product(&y_unit, &z_unit, &x_unit);
    KORVAL_triad_to_matrix(&x_unit, &y_unit, &z_unit, m);
}

[[gnu::flatten]]
void KORVAL_get_matrix_from_offset(const KORVAL_VECTOR *x, KORVAL_MATRIX *__restrict m)
{
    KORVAL_VECTOR y = {{-x->vec[1], x->vec[0], 0.0}};
    KORVAL_VECTOR z;
    KORVAL_normalize_vector(&y);
    KORVAL_cross_product(x, &y, &z);
    KORVAL_triad_to_matrix(x, &y, &z, m);
}

[[gnu::flatten]]
void KORVAL_get_matrix_to_center(const KORVAL_VECTOR *v1, const KORVAL_VECTOR *v2, KORVAL_MATRIX *m)
{
    KORVAL_VECTOR c;
    KORVAL_VECTOR d;
    KORVAL_VECTOR e;
    KORVAL_add_vectors(v1, v2, &c);
    KORVAL_normalize_vector(&c);
    KORVAL_cross_product(v1, v2, &e);
    KORVAL_normalize_vector(&e);
    KORVAL_cross_product(&e, &c, &d);
    KORVAL_triad_to_matrix(&c, &d, &e, m);
}

[[gnu::flatten]]
void KORVAL_get_matrix_from_2_points(const KORVAL_VECTOR *p, const KORVAL_VECTOR *r, KORVAL_MATRIX *m)
{
    KORVAL_VECTOR t;
    double sq_sin_a;
    KORVAL_cross_product(p, r, &t);
    KORVAL_dot_product(&t, &t, &sq_sin_a);
    const double sin_a = std::sqrt(std::fabs(sq_sin_a));
    if (sin_a < min_sin_angle) {
        KORVAL_unit_matrix(m);
        return;
    }
    double cos_a;
    KORVAL_dot_product(p, r, &cos_a);

    // The rotation by the angle between p and r about the first axis, taken
    // into the frame whose first axis is the rotation axis t: m = q^T a q.
    KORVAL_MATRIX a;
    KORVAL_unit_matrix(&a);
    a.mtx[1][1] = cos_a;
    a.mtx[1][2] = -sin_a;
    a.mtx[2][1] = sin_a;
    a.mtx[2][2] = cos_a;

    KORVAL_VECTOR s;
    KORVAL_normalize_vector(&t);
    KORVAL_cross_product(&t, p, &s);
    KORVAL_MATRIX q;
    KORVAL_MATRIX b;
    KORVAL_triad_to_matrix(&t, p, &s, &q);
    KORVAL_matrix_multiply(&q, &transpose, &a, &no_transpose, &b);
    KORVAL_matrix_multiply(&b, &no_transpose, &q, &no_transpose, m);
}

[[gnu::flatten]]
void KORVAL_rotate_vector_about_axis(const KORVAL_VECTOR *p, const KORVAL_VECTOR *a, KORVAL_VECTOR *r)
{
    const double unity = 1.0;
    double a_sq;
    KORVAL_dot_product(a, a, &a_sq);
    if (a_sq < min_sq_axis) {
        KORVAL_scalar_product(&unity, p, r);
        return;
    }
    const double cos_a = (a_sq > 1.0) ? 0.0 : std::sqrt(1.0 - a_sq);
    double a_dot_p;
    KORVAL_dot_product(a, p, &a_dot_p);
    const double a_coeff = ((1.0 - cos_a) * a_dot_p) / a_sq;
    KORVAL_VECTOR e;
    KORVAL_cross_product(a, p, &e);
    // Each index reads only its own components of a and p before writing r,
    // so r may be either input.
    for (int i = 0; i < 3; ++i) {
        r->vec[i] = e.vec[i] + (a->vec[i] * a_coeff + p->vec[i] * cos_a);
    }
    KORVAL_clean_vector(r);
}

// ---------------------------------------------------------------------------
// Pointing readouts and fill vectors
// ---------------------------------------------------------------------------

[[gnu::flatten]]
void KORVAL_ra_dec_from_matrix(const KORVAL_MATRIX *a, double *r, double *d)
{
    const KORVAL_VECTOR x = {{1.0, 0.0, 0.0}};
    KORVAL_VECTOR gci;
    KORVAL_rotate_by_transp_matrix(&x, a, &gci);
    KORVAL_cartesian_to_spherical(&gci, r, d);
}

[[gnu::flatten]]
void KORVAL_v3_pos_angle_from_north(const KORVAL_MATRIX *a, double *pa)
{
    const KORVAL_VECTOR north = {{0.0, 0.0, 1.0}};
    KORVAL_VECTOR north_si;
    KORVAL_rotate_vector_by_matrix(a, &north, &north_si);
    *pa = elementary::atan2(-north_si.vec[1], north_si.vec[2]) / KORVAL_DEG_TO_RAD;
    if (*pa < 0.0) {
        *pa = *pa + korval_internal::full_circle;
    }
}

[[gnu::flatten]]
double KORVAL_separation_angle(const KORVAL_VECTOR *p1, const KORVAL_VECTOR *p2)
{
    double cosine_sep;
    KORVAL_dot_product(p1, p2, &cosine_sep);
    // A dot product of unit vectors can round just beyond +-1; acos would
    // give NaN there instead of 0 or pi.
    if (cosine_sep > 1.0) {
        cosine_sep = 1.0;
    } else if (cosine_sep < -1.0) {
        cosine_sep = -1.0;
    }
    return elementary::acos(cosine_sep);
}

[[gnu::flatten]]
void KORVAL_set_fill_vector(KORVAL_VECTOR *v)
{
    KORVAL_initialize_vector(fill_value, v);
}

int KORVAL_is_valid_vector(const KORVAL_VECTOR *v)
{
    if (v->vec[1] > fill_threshold) {
        return 0;
    }
    if (v->vec[2] > fill_threshold) {
        return 0;
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Velocity aberration
// ---------------------------------------------------------------------------

[[gnu::flatten]]
void KORVAL_calc_net_vel(const KORVAL_VECTOR *kesh_vel, const KORVAL_VECTOR *sun_vel,
                         const KORVAL_VECTOR *moon_vel, KORVAL_VECTOR *net_vel)
{
    KORVAL_VECTOR bary_vel;
    KORVAL_scalar_product(&reduced_mass, moon_vel, &bary_vel);
    KORVAL_add_vectors(sun_vel, &bary_vel, &bary_vel);
    KORVAL_subtract_vectors(kesh_vel, &bary_vel, net_vel);
}

[[gnu::flatten]]
void KORVAL_full_velocity_aberration(const KORVAL_VECTOR *p, const KORVAL_VECTOR *v, KORVAL_VECTOR *c)
{
    // The axis p x v scaled by 1/c0 has the length of the aberration angle's
    // sine; v is read completely before c is written.
    KORVAL_VECTOR rotate;
    KORVAL_cross_product(p, v, &rotate);
    KORVAL_scalar_product(&aberr_factor, &rotate, &rotate);
    KORVAL_rotate_vector_about_axis(p, &rotate, c);
}

[[gnu::flatten]]
void KORVAL_remove_diff_vel_aberr(const KORVAL_VECTOR *d, const KORVAL_VECTOR *r, const KORVAL_VECTOR *v,
                                  KORVAL_VECTOR *p)
{
    KORVAL_VECTOR d_in;
    KORVAL_VECTOR d_ab;
    KORVAL_VECTOR r_ab;
    KORVAL_copy_vector(d, &d_in);
    KORVAL_full_velocity_aberration(&d_in, v, &d_ab);
    KORVAL_full_velocity_aberration(r, v, &r_ab);
    double sq_0 = 1.0;
    for (int i = 1; i < 3; ++i) {
        p->vec[i] = (((d_in.vec[i] + d_in.vec[i]) - d_ab.vec[i]) + r_ab.vec[i]) - r->vec[i];
        sq_0 = sq_0 - p->vec[i] * p->vec[i];
    }
    p->vec[0] = std::sqrt(sq_0);
    KORVAL_clean_vector(p);
}

[[gnu::flatten]]
void KORVAL_remove_vel_aberr_matrix(const KORVAL_MATRIX *c2s, const KORVAL_VECTOR *v, KORVAL_MATRIX *c2s_corr)
{
    const KORVAL_VECTOR x_axis = {{1.0, 0.0, 0.0}};
    KORVAL_VECTOR initial;
    KORVAL_VECTOR final_dir;
    KORVAL_MATRIX aberr;
    KORVAL_rotate_by_transp_matrix(&x_axis, c2s, &initial);
    KORVAL_full_velocity_aberration(&initial, v, &final_dir);
    KORVAL_get_matrix_from_2_points(&final_dir, &initial, &aberr);
    KORVAL_matrix_multiply(c2s, &no_transpose, &aberr, &no_transpose, c2s_corr);
}

}  // extern "C"
