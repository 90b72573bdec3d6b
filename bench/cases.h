// cases.h - every benchmark case: each korval operation beside its closest
// analogues in ERFA and Eigen, plus the references that the instruction
// bounds are built from.
//
// for_each_case(reg) announces each operation with
//     reg.op(name, group, flops, calls, breakdown[, floor])
// where group names the speed target the operation is held to, flops counts the multiplications, additions, negations, divisions,
// square roots and comparisons that the operation's algorithm needs (data
// movement counts as one per element written for the pure copies), calls
// lists the elementary-function calls it needs, and breakdown spells the
// count out, and floor, where the operation's prescribed work keeps it from
// its speed target, says why, in instructions; then it hands over each
// implementation with
//     reg(impl, body)
// where body(i) performs one call on ring slot i and keeps its result.
// Implementations are named "korval" (korval's component for the
// moving-target rows), "ERFA <function>", "Eigen <expression>" or, for the
// references, "ref" and "loop".
#ifndef KORVAL_BENCH_CASES_H
#define KORVAL_BENCH_CASES_H

#include "peers.h"
#include "ring.h"

#include "korval_elementary.h"
#include "korval_special_public.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>

namespace bench {

// Forces a result to memory, so that nothing computing it can be dropped.
template <class T>
inline void keep(T &result)
{
    // T is deduced from the variable itself, so an array such as o[3] binds whole, as double[3],
    // and all its elements count as used; taking a pointer instead would protect the address and
    // not the values. It needs no benchmark run in progress, which is why the callgrind driver can
    // share the same bodies.
    benchmark::DoNotOptimize(result);
}

// The speed targets: an operation whose algorithm is korval's own job must
// beat every peer; an elementary operation must beat ERFA and stay within
// 1.5 times Eigen's inlined templates.  References only feed the bounds.
constexpr const char *whole_job = "whole";
// The text matters as well as the constant: Counter::op prints it as the group column of each
// bound line, while Registrar::op ignores it. Changing a string therefore changes the output that
// scripts/bench reads.
constexpr const char *elementary_job = "elementary";
// The rows of this group have a korval entry and no peer, so there is no ERFA or Eigen time to set
// beside them.
constexpr const char *component_job = "component";
// korval's own sin, cos, atan2, asin and acos: within 1.3 times glibc's.
constexpr const char *math_job = "math";
// Rows in this group carry 0 flops and empty call lists: they are measured in order to price other
// rows, not to be bounded themselves.
constexpr const char *reference = "reference";

// The multiply takes its flags by address, so they must be objects and not literals. At namespace
// scope the bodies can name them without a capture, and inline keeps one definition if several
// sources include this header. A value of 1 asks for the transpose of the operand that the flag
// follows.
inline const int flag_transpose = 1;
inline const int flag_none = 0;

// Reg is any type with op() and a call operator taking a name and a body; Registrar and Counter
// both fit. Both remember the last op() name and join it to each implementation as "name|impl", so
// every reg(impl, ...) must follow its own reg.op(...). Keep "|" and tabs out of the names: the
// first separates the two halves, the second separates the columns of the bound line.
template <class Reg>
void vector_cases(Reg &reg)
{
    static Ring &r = ring;  // bound at compile time: the bodies need no capture
    reg.op("add_vectors", elementary_job, 3, "", "3a");
    reg("korval", [](std::size_t i) { KORVAL_VECTOR o; KORVAL_add_vectors(&r.u[i], &r.w[i], &o); keep(o); });
    reg("ERFA eraPpp", [](std::size_t i) { double o[3]; eraPpp(r.u[i].vec, r.w[i].vec, o); keep(o); });
    // Naming the type Vec forces the sum to be computed here. With auto, o would be an unevaluated
    // Eigen expression, and the row would time almost nothing.
    reg("Eigen a+b", [](std::size_t i) { Vec o = ev(r.u[i]) + ev(r.w[i]); keep(o); });

    reg.op("subtract_vectors", elementary_job, 3, "", "3a");
    reg("korval", [](std::size_t i) { KORVAL_VECTOR o; KORVAL_subtract_vectors(&r.u[i], &r.w[i], &o); keep(o); });
    reg("ERFA eraPmp", [](std::size_t i) { double o[3]; eraPmp(r.u[i].vec, r.w[i].vec, o); keep(o); });
    reg("Eigen a-b", [](std::size_t i) { Vec o = ev(r.u[i]) - ev(r.w[i]); keep(o); });

    reg.op("scalar_product", elementary_job, 3, "", "3m");
    reg("korval", [](std::size_t i) { KORVAL_VECTOR o; KORVAL_scalar_product(&r.ra[i], &r.u[i], &o); keep(o); });
    reg("ERFA eraSxp", [](std::size_t i) { double o[3]; eraSxp(r.ra[i], r.u[i].vec, o); keep(o); });
    reg("Eigen f*a", [](std::size_t i) { Vec o = r.ra[i] * ev(r.u[i]); keep(o); });

    // The count is 3 + 2 + 2 = 7. The floor text adds up as 8 for the sum, 4 for the clamp, 2 for
    // the store and 6 for the call, which makes 20 against eraPdp's 16, so the gap lies in the
    // clamp and in returning through a pointer.
    reg.op("dot_product", elementary_job, 7, "", "3m 2a, clamp 2c",
           "20 instructions: the sum as eraPdp forms it (3 loads, 3 multiplications, 2 additions), the clamp "
           "(copy, magnitude, comparison, mask: 4) and the result stored through its pointer (the store and the "
           "argument: 2), with the call, return and argument set-up of any call (6); eraPdp (16) returns the "
           "unclamped sum in a register");
    reg("korval", [](std::size_t i) { double o; KORVAL_dot_product(&r.u[i], &r.w[i], &o); keep(o); });
    reg("ERFA eraPdp", [](std::size_t i) { double o = eraPdp(r.u[i].vec, r.w[i].vec); keep(o); });
    reg("Eigen dot", [](std::size_t i) { double o = ev(r.u[i]).dot(ev(r.w[i])); keep(o); });

    // Cleaning costs two comparisons per component, hence 6 + 3 + 6 = 15. In the floor, eraPxp's
    // 24 instructions less one jump, plus 13 for cleaning, give 36.
    reg.op("cross_product", elementary_job, 15, "", "6m 3a, clean 6c",
           "36 instructions: eraPxp's 24 for the products, differences, stores and call less its PLT jump, "
           "and the cleaning eraPxp does not do (the magnitude mask and the bound loaded, then copy, magnitude, "
           "comparison and mask for each component: 13)");
    reg("korval", [](std::size_t i) { KORVAL_VECTOR o; KORVAL_cross_product(&r.u[i], &r.w[i], &o); keep(o); });
    reg("ERFA eraPxp", [](std::size_t i) { double o[3]; eraPxp(r.u[i].vec, r.w[i].vec, o); keep(o); });
    reg("Eigen cross", [](std::size_t i) { Vec o = ev(r.u[i]).cross(ev(r.w[i])); keep(o); });

    reg.op("normalize_vector", elementary_job, 11, "", "5m 2a 1c 1sqrt 1d, 3m");
    // The korval call works in place, so the ring entry is copied first to keep the input the same
    // on every pass; that copy is part of the measured cost. The ERFA body writes to a separate
    // array and also receives the length in s.
    reg("korval", [](std::size_t i) { KORVAL_VECTOR o = r.vel[i]; KORVAL_normalize_vector(&o); keep(o); });
    reg("ERFA eraPn", [](std::size_t i) { double s, o[3]; eraPn(r.vel[i].vec, &s, o); keep(o); });
    reg("Eigen normalized", [](std::size_t i) { Vec o = ev(r.vel[i]).normalized(); keep(o); });

    // The five operations are two squares, two subtractions and one root, the work of finding one
    // component of a unit vector from the other two. The input is copied first because the call
    // overwrites it.
    reg.op("complete_unit_vector", elementary_job, 5, "", "2m 2a 1sqrt");
    reg("korval", [](std::size_t i) { KORVAL_VECTOR o = r.axis[i]; KORVAL_complete_unit_vector(&o); keep(o); });

    reg.op("initialize_vector", elementary_job, 3, "", "3 stores");
    reg("korval", [](std::size_t i) { KORVAL_VECTOR o; KORVAL_initialize_vector(r.ra[i], &o); keep(o); });
    // eraZp writes zeros and takes no value, so it is the nearest analogue and not an equal job:
    // the korval and Eigen bodies also load a scalar from the ring and spread it over three
    // elements.
    reg("ERFA eraZp", [](std::size_t) { double o[3]; eraZp(o); keep(o); });
    reg("Eigen Constant", [](std::size_t i) { Vec o = Vec::Constant(r.ra[i]); keep(o); });

    reg.op("copy_vector", elementary_job, 3, "", "3 stores");
    reg("korval", [](std::size_t i) { KORVAL_VECTOR o; KORVAL_copy_vector(&r.u[i], &o); keep(o); });
    reg("ERFA eraCp", [](std::size_t i) { double o[3]; eraCp(r.u[i].vec, o); keep(o); });
    reg("Eigen =", [](std::size_t i) { Vec o = ev(r.u[i]); keep(o); });

    reg.op("clean_vector", elementary_job, 6, "", "6c");
    // Cleaning is done in place, so a fresh copy is needed for each call; cleaning the ring entry
    // itself would change the input of every other case that reads r.u.
    reg("korval", [](std::size_t i) { KORVAL_VECTOR o = r.u[i]; KORVAL_clean_vector(&o); keep(o); });

    reg.op("float_to_vector", elementary_job, 3, "", "3 conversions");
    reg("korval", [](std::size_t i) { KORVAL_VECTOR o; KORVAL_float_to_vector(r.f[i], &o); keep(o); });
    reg("Eigen cast<double>", [](std::size_t i) {
        // The map has to be over Vector3f because the source holds floats. Eigen does not convert
        // between scalar types implicitly, so the cast is what makes the assignment compile.
        Vec o = Eigen::Map<const Eigen::Vector3f>(r.f[i]).cast<double>();
        keep(o);
    });

    // The total is 7 for the dot product, 12 for scaling and subtracting, 2 for the root and the
    // division and 3 for the final scaling: 24.
    reg.op("directional_vector", elementary_job, 24, "", "dot 7, 6m 6a, 1sqrt 1d, 3m");
    reg("korval", [](std::size_t i) { KORVAL_VECTOR o; KORVAL_directional_vector(&r.u[i], &r.w[i], &o); keep(o); });
    reg("ERFA eraPdp,Sxp,Pmp,Pn", [](std::size_t i) {
        // t first holds the part of w along u and is then overwritten by w minus that part, which
        // works because eraPmp goes element by element. With u = (1, 0, 0) and w = (0.6, 0.8, 0)
        // the dot product is 0.6, t becomes (0.6, 0, 0) and then (0, 0.8, 0), and o is (0, 1, 0).
        // The length in s is not used.
        double t[3], s, o[3];
        eraSxp(eraPdp(r.u[i].vec, r.w[i].vec), r.u[i].vec, t);
        eraPmp(r.w[i].vec, t, t);
        eraPn(t, &s, o);
        keep(o);
    });
    reg("Eigen (b-(a.b)a).normalized", [](std::size_t i) {
        Vec o = (ev(r.w[i]) - ev(r.u[i]).dot(ev(r.w[i])) * ev(r.u[i])).normalized();
        keep(o);
    });
}

template <class Reg>
void matrix_cases(Reg &reg)
{
    static Ring &r = ring;  // bound at compile time: the bodies need no capture
    reg.op("transpose_matrix", elementary_job, 9, "", "9 stores");
    reg("korval", [](std::size_t i) { KORVAL_MATRIX o; KORVAL_transpose_matrix(&r.m[i], &o); keep(o); });
    reg("ERFA eraTr", [](std::size_t i) { double o[3][3]; eraTr(r.m[i].mtx, o); keep(o); });
    // The result goes into a separate matrix. Assigning a transpose back onto its own source would
    // make Eigen read elements it had already overwritten.
    reg("Eigen transpose", [](std::size_t i) { RowMat o = em(r.m[i]).transpose(); keep(o); });

    reg.op("copy_matrix", elementary_job, 9, "", "9 stores");
    reg("korval", [](std::size_t i) { KORVAL_MATRIX o; KORVAL_copy_matrix(&r.m[i], &o); keep(o); });
    reg("ERFA eraCr", [](std::size_t i) { double o[3][3]; eraCr(r.m[i].mtx, o); keep(o); });
    reg("Eigen =", [](std::size_t i) { RowMat o = em(r.m[i]); keep(o); });

    reg.op("unit_matrix", elementary_job, 9, "", "9 stores");
    reg("korval", [](std::size_t) { KORVAL_MATRIX o; KORVAL_unit_matrix(&o); keep(o); });
    reg("ERFA eraIr", [](std::size_t) { double o[3][3]; eraIr(o); keep(o); });
    reg("Eigen Identity", [](std::size_t) { RowMat o = RowMat::Identity(); keep(o); });

    reg.op("clean_matrix", elementary_job, 18, "", "18c");
    // As with clean_vector, the copy protects the shared ring entry, and its nine stores are
    // counted with the call.
    reg("korval", [](std::size_t i) { KORVAL_MATRIX o = r.m[i]; KORVAL_clean_matrix(&o); keep(o); });

    // 27 + 18 for the product, 18 for cleaning nine elements at two comparisons each, and 2 for
    // testing the flags make 65. The peers neither clean nor test flags.
    reg.op("matrix_multiply", elementary_job, 65, "", "27m 18a, clean 18c, flags 2c");
    reg("korval", [](std::size_t i) {
        KORVAL_MATRIX o;
        KORVAL_matrix_multiply(&r.m[i], &flag_none, &r.n[i], &flag_none, &o);
        keep(o);
    });
    reg("ERFA eraRxr", [](std::size_t i) { double o[3][3]; eraRxr(r.m[i].mtx, r.n[i].mtx, o); keep(o); });
    reg("Eigen a*b", [](std::size_t i) { RowMat o = em(r.m[i]) * em(r.n[i]); keep(o); });

    // The suffix in the name keeps this row apart from the plain product. Both drivers build their
    // keys from the name, so two operations with the same name would produce colliding results.
    reg.op("matrix_multiply (a^T b)", elementary_job, 65, "", "27m 18a, clean 18c, flags 2c");
    reg("korval", [](std::size_t i) {
        KORVAL_MATRIX o;
        KORVAL_matrix_multiply(&r.m[i], &flag_transpose, &r.n[i], &flag_none, &o);
        keep(o);
    });
    reg("ERFA eraTr+eraRxr", [](std::size_t i) {
        // The transpose is formed in t before the product, so the ERFA row pays for both calls.
        // Eigen's transpose() in the next body is a view, and its product reads the elements in
        // swapped order without a temporary.
        double t[3][3], o[3][3];
        eraTr(r.m[i].mtx, t);
        eraRxr(t, r.n[i].mtx, o);
        keep(o);
    });
    reg("Eigen a.transpose()*b", [](std::size_t i) { RowMat o = em(r.m[i]).transpose() * em(r.n[i]); keep(o); });

    reg.op("rotate_vector_by_matrix", elementary_job, 21, "", "9m 6a, clean 6c");
    reg("korval", [](std::size_t i) {
        KORVAL_VECTOR o;
        KORVAL_rotate_vector_by_matrix(&r.m[i], &r.u[i], &o);
        keep(o);
    });
    reg("ERFA eraRxp", [](std::size_t i) { double o[3]; eraRxp(r.m[i].mtx, r.u[i].vec, o); keep(o); });
    reg("Eigen a*v", [](std::size_t i) { Vec o = em(r.m[i]) * ev(r.u[i]); keep(o); });

    reg.op("rotate_by_transp_matrix", elementary_job, 21, "", "9m 6a, clean 6c");
    reg("korval", [](std::size_t i) {
        KORVAL_VECTOR o;
        // The vector comes first here and the matrix second, the reverse of
        // rotate_vector_by_matrix; eraTrxp keeps the matrix first.
        KORVAL_rotate_by_transp_matrix(&r.u[i], &r.m[i], &o);
        keep(o);
    });
    reg("ERFA eraTrxp", [](std::size_t i) { double o[3]; eraTrxp(r.m[i].mtx, r.u[i].vec, o); keep(o); });
    reg("Eigen a.transpose()*v", [](std::size_t i) { Vec o = em(r.m[i]).transpose() * ev(r.u[i]); keep(o); });
}

template <class Reg>
void sky_and_attitude_cases(Reg &reg)
{
    static Ring &r = ring;  // bound at compile time: the bodies need no capture
    reg.op("spherical_to_cartesian", elementary_job, 4, "sincos sincos", "4m, sine and cosine of 2 angles");
    reg("korval", [](std::size_t i) {
        KORVAL_VECTOR o;
        KORVAL_spherical_to_cartesian(&r.ra[i], &r.dec[i], &o);
        keep(o);
    });
    reg("ERFA eraS2c", [](std::size_t i) {
        double o[3];
        // The ring holds degrees and eraS2c takes radians. The two conversions stay inside the
        // body because a caller with korval's units would pay for them on every call.
        eraS2c(r.ra[i] * KORVAL_DEG_TO_RAD, r.dec[i] * KORVAL_DEG_TO_RAD, o);
        keep(o);
    });

    reg.op("cartesian_to_spherical", elementary_job, 4, "asin atan2", "2d 1c 1a, asin atan2");
    reg("korval", [](std::size_t i) {
        double o[2];
        KORVAL_cartesian_to_spherical(&r.u[i], &o[0], &o[1]);
        keep(o);
    });
    reg("ERFA eraC2s+eraAnp", [](std::size_t i) {
        double o[2];
        eraC2s(r.u[i].vec, &o[0], &o[1]);
        // eraC2s gives a longitude between -pi and pi, and eraAnp moves it into 0 to 2 pi before
        // the change to degrees. A longitude of -pi/2 becomes 3 pi/2 and then 270. The latitude
        // lies within a quarter turn of zero, so it needs no wrapping.
        o[0] = eraAnp(o[0]) / KORVAL_DEG_TO_RAD;
        o[1] = o[1] / KORVAL_DEG_TO_RAD;
        keep(o);
    });

    // Two coordinates go in and a three-component vector comes out, for 4 + 2 + 1 = 7 operations.
    // Neither peer has a matching call, so the row stands alone.
    reg.op("project_to_unit_vector", elementary_job, 7, "", "4m 2a 1sqrt");
    reg("korval", [](std::size_t i) {
        KORVAL_VECTOR o;
        KORVAL_project_to_unit_vector(&r.y[i], &r.z[i], &o);
        keep(o);
    });

    reg.op("unit_vector_to_project", elementary_job, 2, "", "2d");
    reg("korval", [](std::size_t i) {
        double o[2];
        KORVAL_unit_vector_to_project(&r.axis[i], &o[0], &o[1]);
        keep(o);
    });

    // The 23 counted operations leave out the trigonometry. Each sincos in the calls column adds
    // the price of one measured "(math) sincos" reference.
    reg.op("angles_to_matrix", elementary_job, 23, "sincos sincos sincos", "17m 4a 2n, sine and cosine of 3 angles");
    reg("korval", [](std::size_t i) {
        KORVAL_MATRIX o;
        KORVAL_angles_to_matrix(&r.e1[i], &r.e2[i], &r.e3[i], &o);
        keep(o);
    });
    reg("ERFA eraIr,Rz,Rx,Rz", [](std::size_t i) {
        double o[3][3];
        // The helper starts from the unit matrix and applies the third angle first, then the
        // second and the first. The angles are negated because eraRz and eraRx turn the frame and
        // not the vector.
        erfa_way::angles_to_matrix(r.e1[i], r.e2[i], r.e3[i], o);
        keep(o);
    });
    reg("Eigen AngleAxisd ZXZ", [](std::size_t i) {
        // toRotationMatrix returns a column-major Matrix3d. Keeping that type avoids adding a
        // change of storage order to Eigen's cost, unlike the RowMat results elsewhere.
        Eigen::Matrix3d o = eigen_way::angles_to_matrix(r.e1[i], r.e2[i], r.e3[i]);
        keep(o);
    });

    // 10 + 25 + 1 + 1 gives 37, and cleaning nine elements adds 18. The root recovers the scalar
    // part from the vector part; the Eigen helper takes the same root, so neither side relies on a
    // stored scalar.
    reg.op("quaternion_to_matrix", elementary_job, 55, "", "10m 25a 1sqrt 1c, clean 18c");
    reg("korval", [](std::size_t i) { KORVAL_MATRIX o; KORVAL_quaternion_to_matrix(&r.q[i], &o); keep(o); });
    reg("Eigen toRotationMatrix", [](std::size_t i) {
        Eigen::Matrix3d o = eigen_way::quaternion_to_matrix(r.q[i]);
        keep(o);
    });

    reg.op("copy_quaternion", elementary_job, 4, "", "4 stores");
    reg("korval", [](std::size_t i) { KORVAL_QUAT o; KORVAL_copy_quaternion(&r.q[i], &o); keep(o); });
    reg("Eigen Quaterniond =", [](std::size_t i) {
        // Quaterniond keeps its coefficients with the vector part first, as korval does, so the
        // four numbers can be mapped where they lie and the row times a plain copy.
        Eigen::Quaterniond o = Eigen::Map<const Eigen::Quaterniond>(r.q[i].quat);
        keep(o);
    });
}

template <class Reg>
void ephemeris_cases(Reg &reg)
{
    static Ring &r = ring;  // bound at compile time: the bodies need no capture
    // The four sincos entries match the four angles of the evaluation: the node angle, the mean
    // anomaly, the true anomaly and the angle along the orbit. Each later angle needs the earlier
    // results, apart from the node angle, so they cannot all be computed at once.
    reg.op("ephemeris", whole_job, 70, "sincos sincos sincos sincos", "41m 25a 3n 1d, sine and cosine of 4 angles");
    reg("korval", [](std::size_t i) {
        KORVAL_VECTOR o[2];
        KORVAL_ephemeris(r.mjd[i], &r.orbit, &o[0], &o[1]);
        keep(o);
    });
    reg("ERFA eraSxp,eraPpp", [](std::size_t i) {
        // V3 stands in for a plain array because orbit_state builds its vectors with braces,
        // indexes them and passes them by reference, while the eraXxx calls need a double pointer;
        // V3 supports all of these.
        erfa_way::V3 o[2];
        erfa_way::ephemeris(r.mjd[i], r.orbit, o[0], o[1]);
        keep(o);
    });
    reg("Eigen Vector3d", [](std::size_t i) {
        Vec o[2];
        // Both peers run the same orbit_state with the same std::sin and std::cos calls. Their
        // rows therefore differ in the vector sums and scalings alone.
        eigen_way::ephemeris(r.mjd[i], r.orbit, o[0], o[1]);
        keep(o);
    });
}

template <class Reg>
void frame_cases(Reg &reg)
{
    static Ring &r = ring;  // bound at compile time: the bodies need no capture
    // The three input vectors become the rows of the matrix, in the order given. Korval also
    // cleans the nine elements, which is the whole of its count; the peers just copy.
    reg.op("triad_to_matrix", whole_job, 18, "", "clean 18c (9 stores)");
    reg("korval", [](std::size_t i) {
        KORVAL_MATRIX o;
        KORVAL_triad_to_matrix(&r.u[i], &r.w[i], &r.axis[i], &o);
        keep(o);
    });
    reg("ERFA eraCp x3", [](std::size_t i) {
        double o[3][3];
        erfa_way::rows(r.u[i].vec, r.w[i].vec, r.axis[i].vec, o);
        keep(o);
    });
    reg("Eigen rows <<", [](std::size_t i) { RowMat o = eigen_way::rows(ev(r.u[i]), ev(r.w[i]), ev(r.axis[i])); keep(o); });

    // Two normalizations at 11, two cross products at 15 and cleaning at 18 make 70. In the peers
    // the first vector gives the third row z, the second row is the unit vector along z x zx, and
    // the first is y x z. With z = (0, 0, 1) and zx = (1, 0, 0) that yields the unit matrix.
    reg.op("transformation_matrix", whole_job, 70, "", "2 normalize 22, 2 cross 30, clean 18c");
    reg("korval", [](std::size_t i) {
        KORVAL_MATRIX o;
        KORVAL_transformation_matrix(&r.u[i], &r.w[i], &o);
        keep(o);
    });
    reg("ERFA eraPn,Pxp,Cp", [](std::size_t i) {
        double o[3][3];
        erfa_way::transformation_matrix(r.u[i].vec, r.w[i].vec, o);
        keep(o);
    });
    reg("Eigen normalized,cross", [](std::size_t i) {
        RowMat o = eigen_way::transformation_matrix(ev(r.u[i]), ev(r.w[i]));
        keep(o);
    });

    // The single negation belongs to the second row, built from (-x1, x0, 0). For x = (1, 0, 0)
    // that row is (0, 1, 0) and the third is (0, 0, 1). A direction along the third axis leaves
    // (0, 0, 0) to normalize, so it does not define a frame.
    reg.op("get_matrix_from_offset", whole_job, 45, "", "1n, normalize 11, cross 15, clean 18c");
    reg("korval", [](std::size_t i) { KORVAL_MATRIX o; KORVAL_get_matrix_from_offset(&r.u[i], &o); keep(o); });
    reg("ERFA eraPn,Pxp,Cp", [](std::size_t i) {
        double o[3][3];
        erfa_way::matrix_from_offset(r.u[i].vec, o);
        keep(o);
    });
    reg("Eigen normalized,cross", [](std::size_t i) { RowMat o = eigen_way::matrix_from_offset(ev(r.u[i])); keep(o); });

    // The three additions sum the two directions, whose normalized sum is the first row. The third
    // row is the unit normal of their plane and the second completes the frame, which requires
    // directions that are not parallel.
    reg.op("get_matrix_to_center", whole_job, 73, "", "3a, 2 normalize 22, 2 cross 30, clean 18c");
    reg("korval", [](std::size_t i) {
        KORVAL_MATRIX o;
        KORVAL_get_matrix_to_center(&r.u[i], &r.w[i], &o);
        keep(o);
    });
    reg("ERFA eraPpp,Pn,Pxp,Cp", [](std::size_t i) {
        double o[3][3];
        erfa_way::matrix_to_center(r.u[i].vec, r.w[i].vec, o);
        keep(o);
    });
    reg("Eigen normalized,cross", [](std::size_t i) {
        RowMat o = eigen_way::matrix_to_center(ev(r.u[i]), ev(r.w[i]));
        keep(o);
    });

    // The flops add up as 30 + 14 + 4 + 11 + 18 + 130 = 207. The two products alone take about 2 x
    // 98 = 196 instructions, already more than the 141 quoted for Eigen's whole job, so the floor
    // text explains why the usual target does not apply.
    reg.op("get_matrix_from_2_points", whole_job, 207, "",
           "2 cross 30, 2 dot 14, 1n 1sqrt 2c, normalize 11, clean 18c, 2 products 130",
           "above Eigen's 141 instructions for the whole job: the prescribed work is 207 operations, 130 of them "
           "in the two cleaned matrix products q^T a and (q^T a) q, which take about 98 instructions each even "
           "with a row's first two elements in one register (matrix_multiply without its call); Eigen forms a "
           "quaternion from the two directions and its matrix, no product and no cleaning");
    reg("korval", [](std::size_t i) {
        KORVAL_MATRIX o;
        KORVAL_get_matrix_from_2_points(&r.u[i], &r.w[i], &o);
        keep(o);
    });
    reg("ERFA eraPxp,Pn,Pdp,Rv2m", [](std::size_t i) {
        double o[3][3];
        erfa_way::matrix_from_2_points(r.u[i].vec, r.w[i].vec, o);
        keep(o);
    });
    reg("Eigen FromTwoVectors", [](std::size_t i) {
        // FromTwoVectors gives the rotation that carries its first argument onto its second, so
        // the order of u and w matters: swapping them gives the inverse rotation.
        Eigen::Matrix3d o = Eigen::Quaterniond::FromTwoVectors(ev(r.u[i]), ev(r.w[i])).toRotationMatrix();
        keep(o);
    });

    reg.op("rotate_vector_about_axis", whole_job, 54, "", "2 dot 14, 3c 2a 1m 1d 1sqrt, cross 15, 6m 6a, clean 6c");
    reg("korval", [](std::size_t i) {
        KORVAL_VECTOR o;
        KORVAL_rotate_vector_about_axis(&r.u[i], &r.axis[i], &o);
        keep(o);
    });
    reg("ERFA eraPn,Rv2m,Trxp", [](std::size_t i) {
        double o[3];
        erfa_way::rotate_about_axis(r.u[i].vec, r.axis[i].vec, o);
        keep(o);
    });
    reg("Eigen AngleAxisd", [](std::size_t i) {
        // The length of the axis vector carries the angle, as its sine. A length of 0.5 means a
        // turn of 30 degrees, and lengths must not exceed 1. This peer also divides by the length,
        // so it needs a non-zero axis.
        Vec o = eigen_way::rotate_about_axis(ev(r.u[i]), ev(r.axis[i]));
        keep(o);
    });
}

template <class Reg>
void readout_cases(Reg &reg)
{
    static Ring &r = ring;  // bound at compile time: the bodies need no capture
    // The 21 is the cost of one matrix-vector rotation, with 4 more for the readout. The ERFA
    // helper takes the direction straight from the first row of the matrix, so it has no rotation
    // to pay for.
    reg.op("ra_dec_from_matrix", whole_job, 25, "asin atan2", "rotate 21, 2d 1c 1a, asin atan2");
    reg("korval", [](std::size_t i) {
        double o[2];
        KORVAL_ra_dec_from_matrix(&r.m[i], &o[0], &o[1]);
        keep(o);
    });
    reg("ERFA eraC2s+eraAnp", [](std::size_t i) {
        double o[2];
        erfa_way::ra_dec(r.m[i].mtx, o[0], o[1]);
        keep(o);
    });

    reg.op("v3_pos_angle_from_north", whole_job, 25, "atan2", "rotate 21, 1n 1d 1c 1a, atan2");
    reg("korval", [](std::size_t i) { double o; KORVAL_v3_pos_angle_from_north(&r.m[i], &o); keep(o); });
    // The helper passes the first and third rows to eraPap and adds 360 to a negative result, so
    // -90 becomes 270 and the range matches the degrees that korval reports.
    reg("ERFA eraPap", [](std::size_t i) { double o = erfa_way::position_angle(r.m[i].mtx); keep(o); });

    reg.op("separation_angle", whole_job, 9, "acos", "dot 7, 2c, acos");
    reg("korval", [](std::size_t i) { double o = KORVAL_separation_angle(&r.u[i], &r.w[i]); keep(o); });
    // eraSepp works from both the cross and the dot product and an arc tangent, so it does more
    // arithmetic than the dot product, clamp and arc cosine counted for korval.
    reg("ERFA eraSepp", [](std::size_t i) { double o = eraSepp(r.u[i].vec, r.w[i].vec); keep(o); });

    reg.op("set_fill_vector", elementary_job, 3, "", "3 stores");
    // There is no input to read, so the ring index is left unnamed; the cost is the call and three
    // stores.
    reg("korval", [](std::size_t) { KORVAL_VECTOR o; KORVAL_set_fill_vector(&o); keep(o); });
    reg("Eigen Constant", [](std::size_t) { Vec o = Vec::Constant(999.0); keep(o); });

    reg.op("is_valid_vector", elementary_job, 2, "", "2c");
    reg("korval", [](std::size_t i) { int o = KORVAL_is_valid_vector(&r.u[i]); keep(o); });
}

template <class Reg>
void aberration_cases(Reg &reg)
{
    static Ring &r = ring;  // bound at compile time: the bodies need no capture
    // Three multiplications scale the Moon's velocity, three additions add the Sun's and three
    // subtract the sum from the spacecraft velocity. A Moon velocity of 1000 m/s contributes about
    // 12.15 m/s after scaling.
    reg.op("calc_net_vel", whole_job, 9, "", "3m 6a");
    reg("korval", [](std::size_t i) {
        KORVAL_VECTOR o;
        KORVAL_calc_net_vel(&r.vel[i], &r.sun[i], &r.moon[i], &o);
        keep(o);
    });
    reg("ERFA eraSxp,Ppp,Pmp", [](std::size_t i) {
        double o[3];
        erfa_way::net_velocity(r.vel[i].vec, r.sun[i].vec, r.moon[i].vec, o);
        keep(o);
    });
    reg("Eigen k-(s+f*m)", [](std::size_t i) {
        Vec o = eigen_way::net_velocity(ev(r.vel[i]), ev(r.sun[i]), ev(r.moon[i]));
        keep(o);
    });

    // The total is 15 for the cross product, 3 for scaling by 1/c and 54 for the rotation. In the
    // Eigen version, 7500 m/s at right angles to the direction gives an axis of length 7500 x
    // 3.3356e-9, about 2.5e-5, which is a shift of some 5 arcseconds.
    reg.op("full_velocity_aberration", whole_job, 72, "", "cross 15, 3m, rotate about axis 54");
    reg("korval", [](std::size_t i) {
        KORVAL_VECTOR o;
        KORVAL_full_velocity_aberration(&r.u[i], &r.vel[i], &o);
        keep(o);
    });
    reg("ERFA eraAb", [](std::size_t i) {
        double o[3];
        erfa_way::aberration(r.u[i].vec, r.vel[i].vec, o);
        keep(o);
    });
    reg("Eigen AngleAxisd", [](std::size_t i) { Vec o = eigen_way::aberration(ev(r.u[i]), ev(r.vel[i])); keep(o); });

    // Two aberrations cost 144. Four additions for each of the second and third components, plus
    // two subtractions under the root, give the 10a; the two squares and the root follow, then 6
    // for cleaning: 163. The peers recover the first component from the other two, so it comes out
    // non-negative: 0.6 and 0 give 0.8.
    reg.op("remove_diff_vel_aberr", whole_job, 163, "", "2 aberrations 144, 10a 2m 1sqrt, clean 6c");
    reg("korval", [](std::size_t i) {
        KORVAL_VECTOR o;
        KORVAL_remove_diff_vel_aberr(&r.u[i], &r.w[i], &r.vel[i], &o);
        keep(o);
    });
    reg("ERFA eraAb x2", [](std::size_t i) {
        double o[3];
        erfa_way::remove_diff_aberration(r.u[i].vec, r.w[i].vec, r.vel[i].vec, o);
        keep(o);
    });
    reg("Eigen AngleAxisd x2", [](std::size_t i) {
        Vec o = eigen_way::remove_diff_aberration(ev(r.u[i]), ev(r.w[i]), ev(r.vel[i]));
        keep(o);
    });

    // The parts are chained: 21 + 72 + 207 + 65 = 365. The peers take the first row as the
    // direction, aberrate it, build the rotation from the shifted direction back to the original
    // and multiply the attitude by it on the right. Exchanging the two directions would double the
    // shift instead of removing it.
    reg.op("remove_vel_aberr_matrix", whole_job, 365, "",
           "rotate 21, aberration 72, matrix from 2 points 207, product 65");
    reg("korval", [](std::size_t i) {
        KORVAL_MATRIX o;
        KORVAL_remove_vel_aberr_matrix(&r.m[i], &r.vel[i], &o);
        keep(o);
    });
    reg("ERFA eraAb,Rv2m,Rxr", [](std::size_t i) {
        double o[3][3];
        erfa_way::remove_aberration_matrix(r.m[i].mtx, r.vel[i].vec, o);
        keep(o);
    });
    reg("Eigen AngleAxisd,FromTwoVectors", [](std::size_t i) {
        RowMat o = eigen_way::remove_aberration_matrix(em(r.m[i]), ev(r.vel[i]));
        keep(o);
    });
}

// The moving-target component, directly and through KORVAL_cheby: a call in
// the sub-interval of the previous one (the hot path of a run of pointings)
// and calls that alternate between two sub-intervals, so that each one must
// find its sub-interval in the decoded table.
template <class Reg>
void component_cases(Reg &reg)
{
    static Ring &r = ring;  // bound at compile time: the bodies need no capture
    // Static storage lets the bodies use the name without capturing it.
    static char sun[] = "SUN";
    // Three components at 91 plus 7 for the time make 280. The measured call goes through
    // body_velocity, so it also includes setting the selector and scaling the three velocities by
    // 1000.
    reg.op("mt_eval_db_cheby (hot)", component_job, 280, "", "3 x Clenshaw 13 terms with slope 91, time 7");
    reg("korval", [](std::size_t i) { double o[3]; body_velocity(sun, r.pointing_mjd[i], o); keep(o); });
    reg.op("mt_eval_db_cheby (new sub-interval)", component_job, 291, "",
           "3 x Clenshaw 13 terms with slope 91, time 7, span 2, sub-interval index 9");
    reg("korval", [](std::size_t i) {
        double o[3];
        // Odd slots are moved on by one sub-interval and even slots are not, so successive calls
        // alternate. This relies on an even ring size: wrapping from the last, odd slot to slot 0
        // then still changes the sub-interval. The 291 flops are the 280 of the hot case plus 2
        // and 9 for the search.
        body_velocity(sun, r.pointing_mjd[i] + static_cast<double>(i & 1) * sun_sub_interval_days, o);
        keep(o);
    });
    // SUN in the calls column stands for the measured "(mt) SUN" reference. The evaluation inside
    // the component is charged there, and the flops here describe the wrapper's own work.
    reg.op("cheby (hot)", component_job, 16, "SUN", "2a 4m, normalize 11, SUN");
    reg("korval", [](std::size_t i) {
        KORVAL_VECTOR o[2];
        int status = KORVAL_cheby(r.pointing_mjd[i], sun, &o[0], &o[1]);
        keep(o);
        keep(status);
    });
    reg.op("cheby (new sub-interval)", component_job, 27, "SUN", "2a 4m, normalize 11, SUN, span 2, sub-interval index 9");
    reg("korval", [](std::size_t i) {
        KORVAL_VECTOR o[2];
        // The same alternation as in the direct case, seen through the wrapper. The status is kept
        // along with the vectors so that the returned value counts as used.
        int status = KORVAL_cheby(r.pointing_mjd[i] + static_cast<double>(i & 1) * sun_sub_interval_days, sun,
                                  &o[0], &o[1]);
        keep(o);
        keep(status);
    });
}

// One pointing through the whole road: the orbit state, the Sun's and the
// Moon's velocities from the component, the net velocity, the corrected
// attitude matrix and its readouts.
template <class Reg>
void road_cases(Reg &reg)
{
    static Ring &r = ring;  // bound at compile time: the bodies need no capture
    // 70 + 32 + 9 + 365 + 25 + 25 = 526. The calls column lists four sincos for the orbit, SUN and
    // MOON for the two velocities, asin and atan2 for right ascension and declination, and the
    // last atan2 for the position angle.
    reg.op("road (one pointing)", whole_job, 526, "sincos sincos sincos sincos SUN MOON asin atan2 atan2",
           "ephemeris 70, 2 cheby 32, net 9, aberration matrix 365, ra/dec 25, pa 25, and the calls");
    reg("korval", [](std::size_t i) {
        KORVAL_VECTOR pos, vel, sun_dir, sun_vel, moon_dir, moon_vel, net;
        KORVAL_MATRIX corr;
        double o[3];
        // One time serves the orbit and both bodies, so the three velocities belong to the same
        // instant. From there each step feeds the next: velocities to net velocity, net velocity
        // to corrected matrix, matrix to readouts. The positions and directions are written
        // because the calls return them, and are not used further.
        const double t = r.pointing_mjd[i];
        KORVAL_ephemeris(t, &r.orbit, &pos, &vel);
        KORVAL_cheby(t, "SUN", &sun_dir, &sun_vel);
        KORVAL_cheby(t, "MOON", &moon_dir, &moon_vel);
        KORVAL_calc_net_vel(&vel, &sun_vel, &moon_vel, &net);
        KORVAL_remove_vel_aberr_matrix(&r.m[i], &net, &corr);
        KORVAL_ra_dec_from_matrix(&corr, &o[0], &o[1]);
        KORVAL_v3_pos_angle_from_north(&corr, &o[2]);
        keep(o);
    });
    reg("ERFA eraAb,Rv2m,Rxr,C2s,Pap", [](std::size_t i) {
        double o[3];
        // Both peer roads take the Sun's and Moon's velocities from korval's own component through
        // body_velocity, so that cost is common and the rows differ in the remaining steps.
        erfa_way::road(r.pointing_mjd[i], r.orbit, r.m[i].mtx, o);
        keep(o);
    });
    reg("Eigen AngleAxisd,FromTwoVectors", [](std::size_t i) {
        Vec o = eigen_way::road(r.pointing_mjd[i], r.orbit, em(r.m[i]));
        keep(o);
    });
}

// korval's own elementary functions beside the C library's (glibc's on
// Debian), on the arguments the library's operations pass them: angles in
// [-pi, pi] and values in [-1, 1].
template <class Reg>
void math_cases(Reg &reg)
{
    static Ring &r = ring;  // bound at compile time: the bodies need no capture
    // Flops are 0 throughout this group because the whole cost sits in the calls column, where one
    // elementary function stands for itself.
    reg.op("sin", math_job, 0, "sin", "korval_sin");
    reg("korval", [](std::size_t i) { double o = korval_sin(r.angle[i]); keep(o); });
    reg("glibc sin", [](std::size_t i) { double o = std::sin(r.angle[i]); keep(o); });
    reg.op("cos", math_job, 0, "cos", "korval_cos");
    reg("korval", [](std::size_t i) { double o = korval_cos(r.angle[i]); keep(o); });
    reg("glibc cos", [](std::size_t i) { double o = std::cos(r.angle[i]); keep(o); });
    reg.op("sincos", math_job, 0, "sincos", "korval_sincos");
    reg("korval", [](std::size_t i) {
        double o[2];
        korval_sincos(r.angle[i], &o[0], &o[1]);
        keep(o);
    });
    reg("glibc sincos", [](std::size_t i) {
        double o[2];
        ::sincos(r.angle[i], &o[0], &o[1]);
        keep(o);
    });
    reg.op("atan2", math_job, 0, "atan2", "korval_atan2");
    // The first argument is the y coordinate and the second the x coordinate. Since the angles
    // take both signs, the calls reach results beyond a quarter turn, which a plain arc tangent
    // would not.
    reg("korval", [](std::size_t i) { double o = korval_atan2(r.unit_x[i], r.angle[i]); keep(o); });
    reg("glibc atan2", [](std::size_t i) { double o = std::atan2(r.unit_x[i], r.angle[i]); keep(o); });
    reg.op("asin", math_job, 0, "asin", "korval_asin");
    reg("korval", [](std::size_t i) { double o = korval_asin(r.unit_x[i]); keep(o); });
    reg("glibc asin", [](std::size_t i) { double o = std::asin(r.unit_x[i]); keep(o); });
    reg.op("acos", math_job, 0, "acos", "korval_acos");
    reg("korval", [](std::size_t i) { double o = korval_acos(r.unit_x[i]); keep(o); });
    reg("glibc acos", [](std::size_t i) { double o = std::acos(r.unit_x[i]); keep(o); });
}

// The elementary-function and component calls the bounds are built from,
// and the empty loop whose cost is taken off every instruction count.
template <class Reg>
void reference_cases(Reg &reg)
{
    static Ring &r = ring;  // bound at compile time: the bodies need no capture
    static char sun[] = "SUN";
    static char moon[] = "MOON";
    // keep(i) acts on the body's own copy of the index, so the driver's counter is untouched. What
    // remains is the loop, the masking and the store, the overhead to subtract from every other
    // row.
    reg.op("(loop)", reference, 0, "", "");
    reg("loop", [](std::size_t i) { keep(i); });
    // The part of the name after "(math) " is the word used in the calls columns above, which ties
    // each listed call to its measured price. Renaming one side without the other breaks that
    // link.
    reg.op("(math) sin", reference, 0, "", "");
    reg("ref", [](std::size_t i) { double o = elementary::sin(r.angle[i]); keep(o); });
    reg.op("(math) cos", reference, 0, "", "");
    reg("ref", [](std::size_t i) { double o = elementary::cos(r.angle[i]); keep(o); });
    reg.op("(math) sincos", reference, 0, "", "");
    // This variant returns both values in one structure, whereas korval_sincos in the math cases
    // writes them through two pointers.
    reg("ref", [](std::size_t i) { elementary::sin_cos o = elementary::sincos(r.angle[i]); keep(o); });
    reg.op("(math) asin", reference, 0, "", "");
    reg("ref", [](std::size_t i) { double o = elementary::asin(r.unit_x[i]); keep(o); });
    reg.op("(math) acos", reference, 0, "", "");
    reg("ref", [](std::size_t i) { double o = elementary::acos(r.unit_x[i]); keep(o); });
    reg.op("(math) atan2", reference, 0, "", "");
    reg("ref", [](std::size_t i) { double o = elementary::atan2(r.unit_x[i], r.angle[i]); keep(o); });
    reg.op("(mt) SUN", reference, 0, "", "");
    // The same body as the hot component case, so each SUN in a calls column carries the selector
    // call and the scaling to m/s as well as the evaluation.
    reg("ref", [](std::size_t i) { double o[3]; body_velocity(sun, r.pointing_mjd[i], o); keep(o); });
    reg.op("(mt) MOON", reference, 0, "", "");
    reg("ref", [](std::size_t i) { double o[3]; body_velocity(moon, r.pointing_mjd[i], o); keep(o); });
}

// One reg object passes through every group because it carries the current operation name from
// op() to the calls that follow. A new group of cases takes part in both the timing and the
// counting run once it is called from here.
template <class Reg>
void for_each_case(Reg &reg)
{
    reference_cases(reg);
    math_cases(reg);
    vector_cases(reg);
    matrix_cases(reg);
    sky_and_attitude_cases(reg);
    ephemeris_cases(reg);
    frame_cases(reg);
    readout_cases(reg);
    aberration_cases(reg);
    component_cases(reg);
    road_cases(reg);
}

}  // namespace bench

#endif  // KORVAL_BENCH_CASES_H
