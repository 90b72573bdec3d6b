// The orbit record of classical elements: the precomputed fields of
// KORVAL_ORBIT_MODEL derived from a, e, i, the node, the perigee and the
// mean anomaly, with optional secular drifts from the Earth's oblateness.
#include "korval_elementary.h"
#include "korval_point.h"

#include <cmath>
#include <string>

namespace korval_point {

namespace {

constexpr double pi = 3.14159265358979323846;
/* max over M of |(103/96) sin 4M - (11/24) sin 2M| */
constexpr double e4_term_peak = 1.4083841308874927;

void require(bool ok, const char *what)
{
    if (!ok) {
        throw InputError(std::string("elements: ") + what);
    }
}

void check(const ClassicalElements &el)
{
    require(std::isfinite(el.semi_major_axis),
            "the semi-major axis must be a finite number of metres");
    if (!(el.semi_major_axis >= earth_radius)) {
        throw InputError("elements: the semi-major axis " + shortest_text(el.semi_major_axis) +
                         " m is below the Earth's equatorial radius (" +
                         shortest_text(earth_radius) + " m): the unit is metres");
    }
    require(std::isfinite(el.eccentricity) && el.eccentricity >= 0.0 && el.eccentricity < 1.0,
            "the eccentricity must lie in [0, 1)");
    require(std::isfinite(el.inclination) && el.inclination >= 0.0 && el.inclination <= pi,
            "the inclination must lie in [0, 180] degrees");
    require(std::isfinite(el.ascending_node) && std::isfinite(el.arg_perigee) && std::isfinite(el.mean_anomaly),
            "the node, the perigee and the mean anomaly must be finite");
    require(std::isfinite(el.epoch_mjd), "the epoch must be a finite Modified Julian Date");
    require(std::isfinite(el.gm) && el.gm > 0.0, "the gravitational parameter must be positive");
    require(std::isfinite(el.mean_motion_rate), "the mean motion rate must be finite");
}

// Secular rates of the node, the perigee and the mean anomaly from J2 (first
// order): with k = (3/2) J2 (R/p)^2 n,
//   node rate    = -k cos i
//   perigee rate =  k (2 - (5/2) sin^2 i)
//   mean anomaly rate = n + k sqrt(1 - e^2) (1 - (3/2) sin^2 i).
struct Drifts {
    double node;
    double perigee;
    double mean_motion;
};

Drifts j2_drifts(const ClassicalElements &el, double n, double p, double sin_i, double cos_i)
{
    const double r_over_p = earth_radius / p;
    const double k = 1.5 * earth_j2 * r_over_p * r_over_p * n;
    const double sin2 = sin_i * sin_i;
    const double eta = std::sqrt(1.0 - el.eccentricity * el.eccentricity);
    return {-k * cos_i, k * (2.0 - 2.5 * sin2), n + k * eta * (1.0 - 1.5 * sin2)};
}

} // namespace

KORVAL_ORBIT_MODEL orbit_record_from_elements(const ClassicalElements &el)
{
    check(el);
    const double a = el.semi_major_axis;
    const double e = el.eccentricity;
    const double e2 = e * e;
    const double e3 = e2 * e;
    const double p = a * (1.0 - e2);
    const double n = std::sqrt(el.gm / (a * a * a));
    const double sin_i = elementary::sin(el.inclination);
    const double cos_i = elementary::cos(el.inclination);
    const Drifts drifts = el.j2_drifts ? j2_drifts(el, n, p, sin_i, cos_i) : Drifts{0.0, 0.0, n};

    KORVAL_ORBIT_MODEL r{};
    r.epoch_time = el.epoch_mjd;
    r.sd_mean_anom = el.mean_motion_rate;
    // Transverse speed r dnu/dt = (dM/dt) a (1 + e cos nu) / sqrt(1 - e^2):
    // the record's velocity formula with this scale is the derivative of its
    // position; for two-body motion (dM/dt = n) it is sqrt(gm / p).
    r.cir_vel = drifts.mean_motion * a / std::sqrt(1.0 - e2);
    r.cos_orb_incl = cos_i;
    r.eccentricity = e;
    r.two_x_ecc = 2.0 * e + (5.0 / 6.0) * e3;
    r.ecc_cbd_x_ft = (13.0 / 6.0) * e3;
    r.ecc_sqd_x_fh = 2.5 * e2;
    r.fd_mean_anom = drifts.mean_motion;
    r.rt_node_rad = drifts.node;
    r.arg_perigee = el.arg_perigee;
    r.mean_anomaly = el.mean_anomaly;
    r.rt_chng_peri = drifts.perigee;
    r.rt_asc_node = el.ascending_node;
    r.sin_orb_incl = sin_i;
    r.semilat_rect = p;
    const std::string fast = record_speed_problem(r);
    if (!fast.empty()) {
        throw InputError("elements: " + fast);
    }
    return r;
}

SeriesError series_error(const KORVAL_ORBIT_MODEL &record)
{
    const double e2 = record.eccentricity * record.eccentricity;
    const double velocity = std::fabs(record.cir_vel) * (e4_term_peak * (e2 * e2));
    return {velocity, velocity / KORVAL_SPEED_OF_LIGHT};
}

} // namespace korval_point
