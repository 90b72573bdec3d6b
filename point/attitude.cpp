// The attitude matrix of a pointing given by the right ascension and
// declination of its first axis and the position angle of its third axis.
#include "korval_point.h"

#include <cmath>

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
    const double sin_ra = std::sin(ra_rad);
    const double cos_ra = std::cos(ra_rad);
    const double sin_dec = std::sin(dec_rad);

    KORVAL_VECTOR x;
    KORVAL_spherical_to_cartesian(&ra, &dec, &x);
    const KORVAL_VECTOR east = {{-sin_ra, cos_ra, 0.0}};
    const KORVAL_VECTOR north = {{-sin_dec * cos_ra, -sin_dec * sin_ra, std::cos(dec_rad)}};
    const double sin_pa = std::sin(pa_rad);
    const double cos_pa = std::cos(pa_rad);
    const KORVAL_VECTOR z = combine(cos_pa, north, sin_pa, east);
    const KORVAL_VECTOR y = combine(cos_pa, east, -sin_pa, north);

    KORVAL_MATRIX a;
    KORVAL_triad_to_matrix(&x, &y, &z, &a);
    return a;
}

} // namespace korval_point
