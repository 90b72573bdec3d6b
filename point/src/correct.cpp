// The correct stage: an attitude matrix corrected for velocity aberration
// and the corrected pointing read out of it.
#include "korval_elementary.h"
#include "korval_point.h"

#include <cmath>

namespace korval_point {

namespace {

KORVAL_VECTOR first_axis(const KORVAL_MATRIX &a)
{
    return {{a.mtx[0][0], a.mtx[0][1], a.mtx[0][2]}};
}

} // namespace

// Shepperd's choice: the component of largest magnitude is taken from the
// diagonal (a square root of at least 1/4), the other three from sums and
// differences of symmetric elements divided by it, so that no division is
// by a small number.  For KORVAL_quaternion_to_matrix's matrix
//   a01 + a10 = 4 q1 q2, a02 + a20 = 4 q1 q3, a12 + a21 = 4 q2 q3,
//   a12 - a21 = 4 q1 q4, a20 - a02 = 4 q2 q4, a01 - a10 = 4 q3 q4.
KORVAL_QUAT quaternion_from_matrix(const KORVAL_MATRIX &a)
{
    const double(&m)[3][3] = a.mtx;
    const double trace = (m[0][0] + m[1][1]) + m[2][2];
    double q[4];
    if (trace >= m[0][0] && trace >= m[1][1] && trace >= m[2][2]) {
        q[3] = 0.5 * std::sqrt(1.0 + trace);
        const double f = 0.25 / q[3];
        q[0] = (m[1][2] - m[2][1]) * f;
        q[1] = (m[2][0] - m[0][2]) * f;
        q[2] = (m[0][1] - m[1][0]) * f;
    } else if (m[0][0] >= m[1][1] && m[0][0] >= m[2][2]) {
        q[0] = 0.5 * std::sqrt(((1.0 + m[0][0]) - m[1][1]) - m[2][2]);
        const double f = 0.25 / q[0];
        q[1] = (m[0][1] + m[1][0]) * f;
        q[2] = (m[0][2] + m[2][0]) * f;
        q[3] = (m[1][2] - m[2][1]) * f;
    } else if (m[1][1] >= m[2][2]) {
        q[1] = 0.5 * std::sqrt(((1.0 - m[0][0]) + m[1][1]) - m[2][2]);
        const double f = 0.25 / q[1];
        q[0] = (m[0][1] + m[1][0]) * f;
        q[2] = (m[1][2] + m[2][1]) * f;
        q[3] = (m[2][0] - m[0][2]) * f;
    } else {
        q[2] = 0.5 * std::sqrt(((1.0 - m[0][0]) - m[1][1]) + m[2][2]);
        const double f = 0.25 / q[2];
        q[0] = (m[0][2] + m[2][0]) * f;
        q[1] = (m[1][2] + m[2][1]) * f;
        q[3] = (m[0][1] - m[1][0]) * f;
    }
    const double sign = q[3] < 0.0 ? -1.0 : 1.0;
    return {{sign * q[0], sign * q[1], sign * q[2], sign * q[3] + 0.0}};
}

CorrectedPointing correct_pointing(const KORVAL_MATRIX &c2s, const KORVAL_VECTOR &net_vel, bool quaternion)
{
    KORVAL_MATRIX corrected;
    KORVAL_remove_vel_aberr_matrix(&c2s, &net_vel, &corrected);
    CorrectedPointing out{};
    KORVAL_ra_dec_from_matrix(&corrected, &out[Value::ra], &out[Value::dec]);
    KORVAL_v3_pos_angle_from_north(&corrected, &out[Value::pa]);
    out[Value::pa] += 0.0; // -0.0 (pole exactly along the third axis) reads as 0

    const KORVAL_VECTOR before = first_axis(c2s);
    const KORVAL_VECTOR after = first_axis(corrected);
    KORVAL_VECTOR cross;
    KORVAL_cross_product(&before, &after, &cross);
    double sin_sq, cos_angle;
    KORVAL_dot_product(&cross, &cross, &sin_sq);
    KORVAL_dot_product(&before, &after, &cos_angle);
    out[Value::correction_arcsec] = elementary::atan2(std::sqrt(sin_sq), cos_angle) / KORVAL_ARCSEC_TO_RAD;
    if (quaternion) {
        const KORVAL_QUAT q = quaternion_from_matrix(corrected);
        for (int k = 0; k < 4; ++k) {
            out.values[static_cast<int>(Value::q1) + k] = q.quat[k];
        }
    }
    return out;
}

} // namespace korval_point
