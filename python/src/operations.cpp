// The 43 operations as kernels over stacks of records.  Each kernel passes
// its records to the C function as they are: the results are the library's.
#include "arrays.h"
#include "module.h"

namespace korval_python {

namespace {

using V = KORVAL_VECTOR;
using M = KORVAL_MATRIX;
using Q = KORVAL_QUAT;

// The order of the types in In is the order of the Python arguments, and it must match the
// lambda's parameters. The lambdas mostly turn the references that run hands them into the
// pointers that the C functions take.
void define_vectors(py::module_ &m)
{
    def_kernel(m, "add_vectors", In<Vector, Vector>{}, Out<Vector>{},
               [](const V &a, const V &b, V *c) { KORVAL_add_vectors(&a, &b, c); });
    def_kernel(m, "subtract_vectors", In<Vector, Vector>{}, Out<Vector>{},
               [](const V &a, const V &b, V *c) { KORVAL_subtract_vectors(&a, &b, c); });
    // The factor is a record like any other, so each vector of the stack can have its own.
    def_kernel(m, "scalar_product", In<Scalar, Vector>{}, Out<Vector>{},
               [](const double &f, const V &v, V *r) { KORVAL_scalar_product(&f, &v, r); });
    // A Scalar output has no core dimensions: n pairs give an array of shape (n,), still wrapped
    // in a tuple of one.
    def_kernel(m, "dot_product", In<Vector, Vector>{}, Out<Scalar>{},
               [](const V &a, const V &b, double *d) { KORVAL_dot_product(&a, &b, d); });
    def_kernel(m, "cross_product", In<Vector, Vector>{}, Out<Vector>{},
               [](const V &a, const V &b, V *c) { KORVAL_cross_product(&a, &b, c); });
    // The C function works in place, while the input record is const and the output starts as
    // NaNs. The input is therefore copied to the output first; without the copy the function would
    // work on NaNs.
    def_kernel(m, "normalize_vector", In<Vector>{}, Out<Vector>{}, [](const V &v, V *r) {
        *r = v;
        KORVAL_normalize_vector(r);
    });
    // In place as well: the function gets the caller's components through the copied record.
    def_kernel(m, "complete_unit_vector", In<Vector>{}, Out<Vector>{}, [](const V &v, V *r) {
        *r = v;
        KORVAL_complete_unit_vector(r);
    });
    // Here the C function takes its scalar by value, unlike the pointer arguments of
    // scalar_product.
    def_kernel(m, "initialize_vector", In<Scalar>{}, Out<Vector>{},
               [](const double &fill, V *r) { KORVAL_initialize_vector(fill, r); });
    def_kernel(m, "copy_vector", In<Vector>{}, Out<Vector>{}, [](const V &v, V *r) { KORVAL_copy_vector(&v, r); });
    // Copied first for the same reason as in normalize_vector, so the caller's array is left
    // unchanged.
    def_kernel(m, "clean_vector", In<Vector>{}, Out<Vector>{}, [](const V &v, V *r) {
        *r = v;
        KORVAL_clean_vector(r);
    });
    // The only kernel with single-precision input. The array is converted to float before the
    // loop, so doubles passed from Python are rounded first, and the result is a stack of doubles.
    def_kernel(m, "float_to_vector", In<Floats>{}, Out<Vector>{},
               [](const std::array<float, 3> &f, V *r) { KORVAL_float_to_vector(f.data(), r); });
    def_kernel(m, "directional_vector", In<Vector, Vector>{}, Out<Vector>{},
               [](const V &p, const V &o, V *r) { KORVAL_directional_vector(&p, &o, r); });
}

// Matrix records are (3, 3) blocks in row-major order, copied byte for byte between the arrays and
// KORVAL_MATRIX.
void define_matrices(py::module_ &m)
{
    def_kernel(m, "transpose_matrix", In<Matrix>{}, Out<Matrix>{},
               [](const M &a, M *r) { KORVAL_transpose_matrix(&a, r); });
    def_kernel(m, "copy_matrix", In<Matrix>{}, Out<Matrix>{}, [](const M &a, M *r) { KORVAL_copy_matrix(&a, r); });
    // With an empty In, def_kernel registers a function of the record count instead:
    // unit_matrix(2) returns a tuple holding one (2, 3, 3) array, and a negative count raises
    // ValueError.
    def_kernel(m, "unit_matrix", In<>{}, Out<Matrix>{}, [](M *r) { KORVAL_unit_matrix(r); });
    def_kernel(m, "clean_matrix", In<Matrix>{}, Out<Matrix>{}, [](const M &a, M *r) {
        *r = a;
        KORVAL_clean_matrix(r);
    });
    // Each matrix is followed by its own integer flag, and the flags are read per record, so one
    // stack can mix flag values.
    def_kernel(m, "matrix_multiply", In<Matrix, Flag, Matrix, Flag>{}, Out<Matrix>{},
               [](const M &a, const int &ta, const M &b, const int &tb, M *r) {
                   KORVAL_matrix_multiply(&a, &ta, &b, &tb, r);
               });
    def_kernel(m, "rotate_vector_by_matrix", In<Matrix, Vector>{}, Out<Vector>{},
               [](const M &a, const V &v, V *r) { KORVAL_rotate_vector_by_matrix(&a, &v, r); });
    // The vector comes first here and the matrix second, the reverse of rotate_vector_by_matrix.
    // Swapped arguments are caught by the shape check, since a (3, 3) record does not pass for a
    // (3,) one.
    def_kernel(m, "rotate_by_transp_matrix", In<Vector, Matrix>{}, Out<Vector>{},
               [](const V &v, const M &a, V *r) { KORVAL_rotate_by_transp_matrix(&v, &a, r); });
}

// Kernels with two outputs return a tuple of two stacks, in the order of the types in Out.
void define_sky(py::module_ &m)
{
    def_kernel(m, "spherical_to_cartesian", In<Scalar, Scalar>{}, Out<Vector>{},
               [](const double &r, const double &d, V *v) { KORVAL_spherical_to_cartesian(&r, &d, v); });
    // Gives two separate (n,) arrays, not one (n, 2) array.
    def_kernel(m, "cartesian_to_spherical", In<Vector>{}, Out<Scalar, Scalar>{},
               [](const V &v, double *r, double *d) { KORVAL_cartesian_to_spherical(&v, r, d); });
    def_kernel(m, "project_to_unit_vector", In<Scalar, Scalar>{}, Out<Vector>{},
               [](const double &y, const double &z, V *v) { KORVAL_project_to_unit_vector(&y, &z, v); });
    def_kernel(m, "unit_vector_to_project", In<Vector>{}, Out<Scalar, Scalar>{},
               [](const V &v, double *y, double *z) { KORVAL_unit_vector_to_project(&v, y, z); });
    def_kernel(m, "angles_to_matrix", In<Scalar, Scalar, Scalar>{}, Out<Matrix>{},
               [](const double &r1, const double &r2, const double &r3, M *a) {
                   KORVAL_angles_to_matrix(&r1, &r2, &r3, a);
               });
    def_kernel(m, "quaternion_to_matrix", In<Quaternion>{}, Out<Matrix>{},
               [](const Q &q, M *a) { KORVAL_quaternion_to_matrix(&q, a); });
    def_kernel(m, "copy_quaternion", In<Quaternion>{}, Out<Quaternion>{},
               [](const Q &q, Q *r) { KORVAL_copy_quaternion(&q, r); });
    // The time goes by value and the orbit by address. An orbit record is a row of 21 doubles in
    // the member order that record_fields also uses, so the lists from the record functions in
    // define_host can be stacked as input here.
    def_kernel(m, "ephemeris", In<Scalar, Orbit>{}, Out<Vector, Vector>{},
               [](const double &t, const KORVAL_ORBIT_MODEL &o, V *pos, V *vel) {
                   KORVAL_ephemeris(t, &o, pos, vel);
               });
}

// Several of these take vectors of the same shape, so a swapped pair passes every check and only
// changes the result. The order of the C function has to be kept.
void define_frames(py::module_ &m)
{
    def_kernel(m, "triad_to_matrix", In<Vector, Vector, Vector>{}, Out<Matrix>{},
               [](const V &x, const V &y, const V &z, M *r) { KORVAL_triad_to_matrix(&x, &y, &z, r); });
    def_kernel(m, "transformation_matrix", In<Vector, Vector>{}, Out<Matrix>{},
               [](const V &z, const V &zx, M *r) { KORVAL_transformation_matrix(&z, &zx, r); });
    def_kernel(m, "get_matrix_from_offset", In<Vector>{}, Out<Matrix>{},
               [](const V &x, M *r) { KORVAL_get_matrix_from_offset(&x, r); });
    def_kernel(m, "get_matrix_to_center", In<Vector, Vector>{}, Out<Matrix>{},
               [](const V &a, const V &b, M *r) { KORVAL_get_matrix_to_center(&a, &b, r); });
    def_kernel(m, "get_matrix_from_2_points", In<Vector, Vector>{}, Out<Matrix>{},
               [](const V &p, const V &q, M *r) { KORVAL_get_matrix_from_2_points(&p, &q, r); });
    def_kernel(m, "rotate_vector_about_axis", In<Vector, Vector>{}, Out<Vector>{},
               [](const V &p, const V &a, V *r) { KORVAL_rotate_vector_about_axis(&p, &a, r); });
}

// Some of these C functions return their result instead of writing it through a pointer; the
// lambda then stores it in the output record itself.
void define_readouts(py::module_ &m)
{
    def_kernel(m, "ra_dec_from_matrix", In<Matrix>{}, Out<Scalar, Scalar>{},
               [](const M &a, double *r, double *d) { KORVAL_ra_dec_from_matrix(&a, r, d); });
    def_kernel(m, "v3_pos_angle_from_north", In<Matrix>{}, Out<Scalar>{},
               [](const M &a, double *pa) { KORVAL_v3_pos_angle_from_north(&a, pa); });
    def_kernel(m, "separation_angle", In<Vector, Vector>{}, Out<Scalar>{},
               [](const V &a, const V &b, double *s) { *s = KORVAL_separation_angle(&a, &b); });
    // No input, so this one also takes the number of records to make.
    def_kernel(m, "set_fill_vector", In<>{}, Out<Vector>{}, [](V *r) { KORVAL_set_fill_vector(r); });
    // The result is an integer array, not a boolean one, because Flag records are C ints.
    def_kernel(m, "is_valid_vector", In<Vector>{}, Out<Flag>{},
               [](const V &v, int *valid) { *valid = KORVAL_is_valid_vector(&v); });
}

// Velocities are given per record here, unlike the corrections in define_host, which derive them
// from each row's time and the orbit.
void define_aberration(py::module_ &m)
{
    def_kernel(m, "calc_net_vel", In<Vector, Vector, Vector>{}, Out<Vector>{},
               [](const V &k, const V &s, const V &mo, V *r) { KORVAL_calc_net_vel(&k, &s, &mo, r); });
    def_kernel(m, "full_velocity_aberration", In<Vector, Vector>{}, Out<Vector>{},
               [](const V &p, const V &v, V *r) { KORVAL_full_velocity_aberration(&p, &v, r); });
    def_kernel(m, "remove_diff_vel_aberr", In<Vector, Vector, Vector>{}, Out<Vector>{},
               [](const V &d, const V &r, const V &v, V *p) { KORVAL_remove_diff_vel_aberr(&d, &r, &v, p); });
    def_kernel(m, "remove_vel_aberr_matrix", In<Matrix, Vector>{}, Out<Matrix>{},
               [](const M &c2s, const V &v, M *r) { KORVAL_remove_vel_aberr_matrix(&c2s, &v, r); });
}

} // namespace

// Registers 12, 7, 8, 6, 5 and 4 kernels in turn, 42 in all. The names are distinct and no group
// uses another, so the order of the calls does not matter.
void define_operations(py::module_ &m)
{
    define_vectors(m);
    define_matrices(m);
    define_sky(m);
    define_frames(m);
    define_readouts(m);
    define_aberration(m);
    // KORVAL_cheby, the 43rd, takes a body name: see define_host.
}

} // namespace korval_python
