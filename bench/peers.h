// peers.h - korval's composite jobs written the way a user of ERFA or of
// Eigen would write them with that library's own primitives.
//
// Where a peer has one call for a job (eraPdp, Vector3d::cross, eraAb,
// Quaterniond::FromTwoVectors, ...) the benchmark cases call it directly;
// the functions below cover the jobs for which a peer user composes a few
// calls: frames from vectors, a rotation about a sine-length axis, the
// aberration operations, and the orbit state from mean elements.  Inputs and
// outputs are korval's units (degrees, metres per second), so every
// conversion a peer needs is part of its cost.
#ifndef KORVAL_BENCH_PEERS_H
#define KORVAL_BENCH_PEERS_H

#include "korval_general_public.h"
#include "korval_mt.h"

#include <Eigen/Geometry>
#include <erfa.h>

#include <cmath>

namespace bench {

constexpr double inverse_c = 3.3356409519815204e-09;      // seconds per metre
constexpr double moon_share = 0.012150668286755772;       // Moon / (Earth + Moon)
constexpr double no_sun_term = 1e30;                      // eraAb: Sun's distance, au

using Vec = Eigen::Vector3d;
using RowMat = Eigen::Matrix<double, 3, 3, Eigen::RowMajor>;

inline Eigen::Map<const Vec> ev(const KORVAL_VECTOR &v) { return Eigen::Map<const Vec>(v.vec); }
inline Eigen::Map<const RowMat> em(const KORVAL_MATRIX &m) { return Eigen::Map<const RowMat>(&m.mtx[0][0]); }

// A body's velocity in m/s from the moving-target component, called the way
// a host that does not go through KORVAL_cheby calls it.
inline void body_velocity(const char *name, double mjd, double *velocity)
{
    int connection = KORVAL_MT_DEFAULT_SELECTOR;
    int request = KORVAL_MT_REQUEST_STATE;
    int status;
    double seconds = KORVAL_SECONDS_PER_DAY * (mjd - KORVAL_MT_EPOCH_MJD);
    double state[6];
    mt_cheby_set_pemo_conn(&connection);
    mt_eval_db_cheby(const_cast<char *>(name), &request, &seconds, state, &status);
    for (int i = 0; i < 3; ++i) {
        velocity[i] = 1000.0 * state[3 + i];
    }
}

// The observatory's position and velocity from mean elements, the same
// secular Keplerian evaluation as KORVAL_ephemeris, with the vector sums and
// scalings done by the peer's primitives scale(f, v, out) and add(a, b, out).
template <class V, class Scale, class Add>
void orbit_state(double mjd, const KORVAL_ORBIT_MODEL &e, V &pos, V &vel, Scale scale, Add add)
{
    const double t = KORVAL_SECONDS_PER_DAY * (mjd - e.epoch_time);
    const double ra_t = e.rt_node_rad * t + e.rt_asc_node;
    const double sin_ra = std::sin(ra_t);
    const double cos_ra = std::cos(ra_t);
    V p{cos_ra, sin_ra, 0.0};
    V q{e.cos_orb_incl * -sin_ra, e.cos_orb_incl * cos_ra, e.sin_orb_incl};
    const double m = ((0.5 * e.sd_mean_anom) * t) * t + (e.mean_anomaly + e.fd_mean_anom * t);
    const double sin_m = std::sin(m);
    const double cos_m = std::cos(m);
    const double nu = ((e.ecc_cbd_x_ft * cos_m + e.ecc_sqd_x_fh) * cos_m +
                       (e.two_x_ecc - (e.ecc_cbd_x_ft * sin_m) * sin_m)) *
                          sin_m +
                      m;
    const double sin_nu = std::sin(nu);
    const double cos_nu = std::cos(nu);
    const double psi = nu + (e.rt_chng_peri * t + e.arg_perigee);
    const double sin_psi = std::sin(psi);
    const double cos_psi = std::cos(psi);
    V cp, sq, r, ap, bq, cr;
    scale(cos_psi, p, cp);
    scale(sin_psi, q, sq);
    add(cp, sq, r);
    const double r_size = e.semilat_rect / (1.0 + e.eccentricity * cos_nu);
    scale(r_size, r, pos);
    V v_ra{-e.rt_node_rad * pos[1], e.rt_node_rad * pos[0], 0.0};
    const double d = (e.cir_vel + (e.cir_vel * e.eccentricity) * cos_nu) + r_size * e.rt_chng_peri;
    scale(-sin_psi * d, p, ap);
    scale(cos_psi * d, q, bq);
    scale((e.cir_vel * e.eccentricity) * sin_nu, r, cr);
    add(ap, bq, vel);
    add(vel, cr, vel);
    add(vel, v_ra, vel);
}

namespace erfa_way {

struct V3 {
    double v[3];
    double &operator[](int i) { return v[i]; }
    operator double *() { return v; }
};

inline void ephemeris(double mjd, const KORVAL_ORBIT_MODEL &e, V3 &pos, V3 &vel)
{
    orbit_state(
        mjd, e, pos, vel, [](double f, V3 &v, V3 &o) { eraSxp(f, v, o); },
        [](V3 &a, V3 &b, V3 &o) { eraPpp(a, b, o); });
}

inline void rows(double x[3], double y[3], double z[3], double m[3][3])
{
    eraCp(x, m[0]);
    eraCp(y, m[1]);
    eraCp(z, m[2]);
}

inline void transformation_matrix(double z[3], double zx[3], double m[3][3])
{
    double s, zu[3], y[3], yu[3], x[3];
    eraPn(z, &s, zu);
    eraPxp(zu, zx, y);
    eraPn(y, &s, yu);
    eraPxp(yu, zu, x);
    rows(x, yu, zu, m);
}

inline void matrix_from_offset(double x[3], double m[3][3])
{
    double s, y[3] = {-x[1], x[0], 0.0}, yu[3], z[3];
    eraPn(y, &s, yu);
    eraPxp(x, yu, z);
    rows(x, yu, z, m);
}

inline void matrix_to_center(double v1[3], double v2[3], double m[3][3])
{
    double s, c[3], cu[3], e[3], eu[3], d[3];
    eraPpp(v1, v2, c);
    eraPn(c, &s, cu);
    eraPxp(v1, v2, e);
    eraPn(e, &s, eu);
    eraPxp(eu, cu, d);
    rows(cu, d, eu, m);
}

// The rotation carrying p onto r about p x r: eraRv2m builds frame
// rotations, so the rotation vector points against the axis.
inline void matrix_from_2_points(double p[3], double r[3], double m[3][3])
{
    double w[3], s, u[3], rv[3];
    eraPxp(p, r, w);
    eraPn(w, &s, u);
    eraSxp(-std::atan2(s, eraPdp(p, r)), u, rv);
    eraRv2m(rv, m);
}

// p turned about the unit axis of a by the angle whose sine is |a|.
inline void rotate_about_axis(double p[3], double a[3], double out[3])
{
    double s, u[3], rv[3], m[3][3];
    eraPn(a, &s, u);
    eraSxp(std::asin(s), u, rv);
    eraRv2m(rv, m);
    eraTrxp(m, p, out);
}

// eraAb with the velocity in units of c, its Lorentz factor and no Sun term.
inline void aberration(double p[3], double v[3], double out[3])
{
    double vc[3];
    eraSxp(inverse_c, v, vc);
    const double speed = eraPm(vc);
    eraAb(p, vc, no_sun_term, std::sqrt(1.0 - speed * speed), out);
}

inline void remove_diff_aberration(double d[3], double r[3], double v[3], double out[3])
{
    double d_ab[3], r_ab[3];
    aberration(d, v, d_ab);
    aberration(r, v, r_ab);
    double sq_0 = 1.0;
    for (int i = 1; i < 3; ++i) {
        out[i] = (((d[i] + d[i]) - d_ab[i]) + r_ab[i]) - r[i];
        sq_0 -= out[i] * out[i];
    }
    out[0] = std::sqrt(sq_0);
}

inline void remove_aberration_matrix(double c2s[3][3], double v[3], double out[3][3])
{
    double initial[3], final_dir[3], aberr[3][3];
    eraCp(c2s[0], initial);
    aberration(initial, v, final_dir);
    matrix_from_2_points(final_dir, initial, aberr);
    eraRxr(c2s, aberr, out);
}

inline void net_velocity(double kesh[3], double sun[3], double moon[3], double out[3])
{
    double bary[3];
    eraSxp(moon_share, moon, bary);
    eraPpp(sun, bary, bary);
    eraPmp(kesh, bary, out);
}

inline void ra_dec(double m[3][3], double &ra, double &dec)
{
    double theta, phi;
    eraC2s(m[0], &theta, &phi);
    ra = eraAnp(theta) / KORVAL_DEG_TO_RAD;
    dec = phi / KORVAL_DEG_TO_RAD;
}

inline double position_angle(double m[3][3])
{
    const double pa = eraPap(m[0], m[2]) / KORVAL_DEG_TO_RAD;
    return pa < 0.0 ? pa + 360.0 : pa;
}

// One pointing corrected for aberration and read out: out = (ra, dec, pa).
inline void road(double mjd, const KORVAL_ORBIT_MODEL &orbit, double c2s[3][3], double out[3])
{
    V3 pos, vel;
    double sun[3], moon[3], net[3], corr[3][3];
    ephemeris(mjd, orbit, pos, vel);
    body_velocity("SUN", mjd, sun);
    body_velocity("MOON", mjd, moon);
    net_velocity(vel, sun, moon, net);
    remove_aberration_matrix(c2s, net, corr);
    ra_dec(corr, out[0], out[1]);
    out[2] = position_angle(corr);
}

inline void angles_to_matrix(double r1, double r2, double r3, double m[3][3])
{
    eraIr(m);
    eraRz(-r3 * KORVAL_DEG_TO_RAD, m);
    eraRx(-r2 * KORVAL_DEG_TO_RAD, m);
    eraRz(-r1 * KORVAL_DEG_TO_RAD, m);
}

}  // namespace erfa_way

namespace eigen_way {

inline void ephemeris(double mjd, const KORVAL_ORBIT_MODEL &e, Vec &pos, Vec &vel)
{
    orbit_state(
        mjd, e, pos, vel, [](double f, const Vec &v, Vec &o) { o = f * v; },
        [](const Vec &a, const Vec &b, Vec &o) { o = a + b; });
}

inline RowMat rows(const Vec &x, const Vec &y, const Vec &z)
{
    RowMat m;
    m << x.transpose(), y.transpose(), z.transpose();
    return m;
}

inline RowMat transformation_matrix(const Vec &z, const Vec &zx)
{
    const Vec zu = z.normalized();
    const Vec yu = zu.cross(zx).normalized();
    return rows(yu.cross(zu), yu, zu);
}

inline RowMat matrix_from_offset(const Vec &x)
{
    const Vec y = Vec(-x[1], x[0], 0.0).normalized();
    return rows(x, y, x.cross(y));
}

inline RowMat matrix_to_center(const Vec &v1, const Vec &v2)
{
    const Vec c = (v1 + v2).normalized();
    const Vec e = v1.cross(v2).normalized();
    return rows(c, e.cross(c), e);
}

// p turned about the unit axis of a by the angle whose sine is |a|.
inline Vec rotate_about_axis(const Vec &p, const Vec &a)
{
    const double s = a.norm();
    return Eigen::AngleAxisd(std::asin(s), a / s) * p;
}

inline Vec aberration(const Vec &p, const Vec &v) { return rotate_about_axis(p, p.cross(v) * inverse_c); }

inline Vec remove_diff_aberration(const Vec &d, const Vec &r, const Vec &v)
{
    const Vec shift = (((d + d) - aberration(d, v)) + aberration(r, v)) - r;
    return Vec(std::sqrt((1.0 - shift[1] * shift[1]) - shift[2] * shift[2]), shift[1], shift[2]);
}

inline RowMat remove_aberration_matrix(const RowMat &c2s, const Vec &v)
{
    const Vec initial = c2s.row(0).transpose();
    const Vec final_dir = aberration(initial, v);
    return c2s * Eigen::Quaterniond::FromTwoVectors(final_dir, initial).toRotationMatrix();
}

inline Vec net_velocity(const Vec &kesh, const Vec &sun, const Vec &moon) { return kesh - (sun + moon_share * moon); }

// Degrees in [0, 360).
inline double wrapped_degrees(double radians)
{
    const double d = radians / KORVAL_DEG_TO_RAD;
    return d < 0.0 ? d + 360.0 : d;
}

// One pointing corrected for aberration and read out: (ra, dec, pa).
inline Vec road(double mjd, const KORVAL_ORBIT_MODEL &orbit, const RowMat &c2s)
{
    Vec pos, vel, sun, moon;
    ephemeris(mjd, orbit, pos, vel);
    body_velocity("SUN", mjd, sun.data());
    body_velocity("MOON", mjd, moon.data());
    const RowMat corr = remove_aberration_matrix(c2s, net_velocity(vel, sun, moon));
    return Vec(wrapped_degrees(std::atan2(corr(0, 1), corr(0, 0))), std::asin(corr(0, 2)) / KORVAL_DEG_TO_RAD,
               wrapped_degrees(std::atan2(-corr(1, 2), corr(2, 2))));
}

inline Eigen::Matrix3d angles_to_matrix(double r1, double r2, double r3)
{
    return (Eigen::AngleAxisd(r1 * KORVAL_DEG_TO_RAD, Vec::UnitZ()) * Eigen::AngleAxisd(r2 * KORVAL_DEG_TO_RAD, Vec::UnitX()) *
            Eigen::AngleAxisd(r3 * KORVAL_DEG_TO_RAD, Vec::UnitZ()))
        .toRotationMatrix();
}

// korval's quaternion has the vector part first and derives the scalar part;
// korval's matrix is the transpose of Eigen's active rotation.
inline Eigen::Matrix3d quaternion_to_matrix(const KORVAL_QUAT &q)
{
    const Eigen::Map<const Vec> v(q.quat);
    const Eigen::Quaterniond eq(std::sqrt(1.0 - v.squaredNorm()), v[0], v[1], v[2]);
    return eq.toRotationMatrix().transpose();
}

}  // namespace eigen_way

}  // namespace bench

#endif  // KORVAL_BENCH_PEERS_H
