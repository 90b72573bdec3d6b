// The attitude stage: the attitude matrix of a row, from the right
// ascension and declination of its first axis and the position angle of
// its third axis, from its quaternion or as a matrix given whole, with the
// checks of each form.
#include "korval_elementary.h"
#include "korval_point.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>

namespace korval_point {

namespace {

// a * u + b * w through the library's vector operations.
KORVAL_VECTOR combine(double a, const KORVAL_VECTOR &u, double b, const KORVAL_VECTOR &w)
{
    KORVAL_VECTOR au;
    KORVAL_VECTOR bw;
    KORVAL_scalar_product(&a, &u, &au);
    KORVAL_scalar_product(&b, &w, &bw);
    KORVAL_add_vectors(&au, &bw, &au);
    return au;
}

constexpr double norm_tolerance = 1e-6; /* largest accepted | |q| - 1 | */

[[noreturn]] void refuse(const std::string &what)
{
    throw InputError(what);
}

KORVAL_MATRIX from_vector_part(double q1, double q2, double q3)
{
    if (q1 > 1.0) {
        refuse("q1 above 1 is the fill mark of a missing attitude, not a quaternion");
    }
    if (((1.0 - q1 * q1) - q2 * q2) - q3 * q3 < 0.0) {
        refuse("the quaternion's vector part (q1, q2, q3) is longer than one");
    }
    const KORVAL_QUAT q = {{q1, q2, q3, 0.0}};
    KORVAL_MATRIX a;
    KORVAL_quaternion_to_matrix(&q, &a);
    return a;
}

// The vector part of q / |q| with the sign that makes the scalar part
// non-negative.  Where rounding leaves that vector part longer than one as
// KORVAL_quaternion_to_matrix measures it (a scalar part near zero), it is
// shortened by an ulp or two, far below the accepted error of the norm.
KORVAL_MATRIX from_quaternion(const double q[4])
{
    const double norm = std::sqrt(((q[0] * q[0] + q[1] * q[1]) + q[2] * q[2]) + q[3] * q[3]);
    if (!(std::fabs(norm - 1.0) <= norm_tolerance)) {
        refuse("the quaternion's norm " + shortest_text(norm) + " is not 1 (to within 1e-6)");
    }
    const double scale = q[3] < 0.0 ? -norm : norm;
    double v[3] = {q[0] / scale, q[1] / scale, q[2] / scale};
    while (((1.0 - v[0] * v[0]) - v[1] * v[1]) - v[2] * v[2] < 0.0) {
        for (double &x : v) {
            x *= 1.0 - DBL_EPSILON;
        }
    }
    return from_vector_part(v[0], v[1], v[2]);
}

} // namespace

// With x the pointing, e = (-sin ra, cos ra, 0) the local east and
// n = (-sin dec cos ra, -sin dec sin ra, cos dec) the local north, the frame
// (x, e, n) is right-handed.  The third axis z = cos pa n + sin pa e and the
// second axis y = z x x = cos pa e - sin pa n.  The celestial pole is
// sin dec x + cos dec n, so in this frame it has the components
// (sin dec, -cos dec sin pa, cos dec cos pa), and
// KORVAL_v3_pos_angle_from_north's atan2(-pole[1], pole[2]) gives pa back.
KORVAL_MATRIX attitude_from_ra_dec_pa(double ra, double dec, double pa)
{
    const double ra_rad = KORVAL_DEG_TO_RAD * ra;
    const double dec_rad = KORVAL_DEG_TO_RAD * dec;
    const double pa_rad = KORVAL_DEG_TO_RAD * pa;
    const double sin_ra = elementary::sin(ra_rad);
    const double cos_ra = elementary::cos(ra_rad);
    const double sin_dec = elementary::sin(dec_rad);

    KORVAL_VECTOR x;
    KORVAL_spherical_to_cartesian(&ra, &dec, &x);
    const KORVAL_VECTOR east = {{-sin_ra, cos_ra, 0.0}};
    const KORVAL_VECTOR north = {{-sin_dec * cos_ra, -sin_dec * sin_ra, elementary::cos(dec_rad)}};
    const double sin_pa = elementary::sin(pa_rad);
    const double cos_pa = elementary::cos(pa_rad);
    const KORVAL_VECTOR z = combine(cos_pa, north, sin_pa, east);
    const KORVAL_VECTOR y = combine(cos_pa, east, -sin_pa, north);

    KORVAL_MATRIX a;
    KORVAL_triad_to_matrix(&x, &y, &z, &a);
    return a;
}

KORVAL_MATRIX attitude_matrix(AttitudeForm form, const double values[max_attitude_values])
{
    switch (form) {
    case AttitudeForm::ra_dec_pa:
        if (!(values[1] > -90.0 && values[1] < 90.0)) {
            refuse("the declination " + shortest_text(values[1]) +
                   " is not strictly between -90 and 90 (the position angle needs a north)");
        }
        return attitude_from_ra_dec_pa(values[0], values[1], values[2]);
    case AttitudeForm::vector_part:
        return from_vector_part(values[0], values[1], values[2]);
    case AttitudeForm::quaternion:
        break;
    case AttitudeForm::matrix: {
        KORVAL_MATRIX a;
        std::memcpy(&a, values, sizeof a);
        return a;
    }
    }
    return from_quaternion(values);
}

} // namespace korval_point
