// The typical road's last two steps: the correction of an attitude matrix
// for velocity aberration and the readout of the corrected pointing.
#include "korval_point.h"

#include <cmath>

namespace korval_point {

namespace {

KORVAL_VECTOR first_axis(const KORVAL_MATRIX &a)
{
    return {{a.mtx[0][0], a.mtx[0][1], a.mtx[0][2]}};
}

} // namespace

CorrectedPointing correct_pointing(const KORVAL_MATRIX &c2s, const KORVAL_VECTOR &net_vel)
{
    KORVAL_MATRIX corrected;
    KORVAL_remove_vel_aberr_matrix(&c2s, &net_vel, &corrected);
    CorrectedPointing out;
    KORVAL_ra_dec_from_matrix(&corrected, &out.ra, &out.dec);
    KORVAL_v3_pos_angle_from_north(&corrected, &out.pa);
    out.pa += 0.0; // -0.0 (pole exactly along the third axis) reads as 0

    const KORVAL_VECTOR before = first_axis(c2s);
    const KORVAL_VECTOR after = first_axis(corrected);
    KORVAL_VECTOR cross;
    KORVAL_cross_product(&before, &after, &cross);
    double sin_sq, cos_angle;
    KORVAL_dot_product(&cross, &cross, &sin_sq);
    KORVAL_dot_product(&before, &after, &cos_angle);
    out.correction_arcsec = std::atan2(std::sqrt(sin_sq), cos_angle) / KORVAL_ARCSEC_TO_RAD;
    return out;
}

} // namespace korval_point
