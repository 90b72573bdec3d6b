// An independent two-body propagator for the tests, and the text of an orbit
// ephemeris message written from it.
#ifndef KORVAL_POINT_TEST_TWO_BODY_H
#define KORVAL_POINT_TEST_TWO_BODY_H

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "korval_point.h"

namespace two_body {

// Exact two-body state from Kepler's equation E - e sin E = M (Newton).
inline void kepler_state(const korval_point::ClassicalElements &el, double mean_anomaly, double pos[3], double vel[3])
{
    const double e = el.eccentricity;
    double ecc_anom = mean_anomaly;
    for (int k = 0; k < 20; ++k) {
        ecc_anom -= (ecc_anom - e * std::sin(ecc_anom) - mean_anomaly) / (1.0 - e * std::cos(ecc_anom));
    }
    const double nu = 2.0 * std::atan2(std::sqrt(1.0 + e) * std::sin(ecc_anom / 2.0),
                                       std::sqrt(1.0 - e) * std::cos(ecc_anom / 2.0));
    const double p = el.semi_major_axis * (1.0 - e * e);
    const double r = el.semi_major_axis * (1.0 - e * std::cos(ecc_anom));
    const double h = std::sqrt(el.gm / p);
    const double u = nu + el.arg_perigee;
    const double node[3] = {std::cos(el.ascending_node), std::sin(el.ascending_node), 0.0};
    const double ahead[3] = {-std::cos(el.inclination) * std::sin(el.ascending_node),
                             std::cos(el.inclination) * std::cos(el.ascending_node), std::sin(el.inclination)};
    for (int k = 0; k < 3; ++k) {
        const double radial = std::cos(u) * node[k] + std::sin(u) * ahead[k];
        const double transverse = -std::sin(u) * node[k] + std::cos(u) * ahead[k];
        pos[k] = r * radial;
        vel[k] = h * e * std::sin(nu) * radial + h * (1.0 + e * std::cos(nu)) * transverse;
    }
}

// The state t seconds after the elements' epoch (two-body mean motion).
inline void state_at(const korval_point::ClassicalElements &el, double t, double pos[3], double vel[3])
{
    const double a = el.semi_major_axis;
    kepler_state(el, el.mean_anomaly + std::sqrt(el.gm / (a * a * a)) * t, pos, vel);
}

// "YYYY-MM-DDThh:mm:ss.ssssss" of a Modified Julian Date day and seconds
// into it; seconds from 86400 on are 23:59:60 and after, a leap second.
inline std::string calendar_text(long mjd, double seconds)
{
    // days since 0000-03-01 of the proleptic Gregorian calendar
    const long z = mjd + 678881;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const long day = doy - (153 * mp + 2) / 5 + 1;
    const long month = mp < 10 ? mp + 3 : mp - 9;
    const long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    const int hour = seconds >= 86400.0 ? 23 : static_cast<int>(seconds / 3600.0);
    const int minute = seconds >= 86400.0 ? 59 : static_cast<int>((seconds - 3600.0 * hour) / 60.0);
    char text[160];
    std::snprintf(text, sizeof text, "%04ld-%02ld-%02ldT%02d:%02d:%09.6f", year, month, day, hour, minute,
                  seconds - 3600.0 * hour - 60.0 * minute);
    return text;
}

// One epoch of a segment: its text and the propagator's time, seconds
// after the elements' epoch on a uniform line.
struct Epoch {
    std::string text;
    double t;
};

inline std::string header()
{
    return "CCSDS_OEM_VERS = 2.0\nCREATION_DATE = 2025-01-01T00:00:00\nORIGINATOR = KORVAL TESTS\n";
}

// A segment of an ephemeris message: the metadata lines given (a TIME_SYSTEM
// and any interpolation keywords), START_TIME and STOP_TIME of the first and
// last epochs, and the states in km and km/s with every digit.
inline std::string segment(const korval_point::ClassicalElements &el, const std::string &metadata,
                           const std::vector<Epoch> &epochs)
{
    std::string s = "\nMETA_START\nOBJECT_NAME = KESH\nOBJECT_ID = 2025-001A\nCENTER_NAME = EARTH\n"
                    "REF_FRAME = ICRF\n" +
                    metadata + "START_TIME = " + epochs.front().text + "\nSTOP_TIME = " + epochs.back().text +
                    "\nMETA_STOP\n\n";
    for (const Epoch &e : epochs) {
        double pos[3], vel[3];
        state_at(el, e.t, pos, vel);
        char line[256];
        std::snprintf(line, sizeof line, "%s %.17g %.17g %.17g %.17g %.17g %.17g\n", e.text.c_str(), pos[0] / 1e3,
                      pos[1] / 1e3, pos[2] / 1e3, vel[0] / 1e3, vel[1] / 1e3, vel[2] / 1e3);
        s += line;
    }
    return s;
}

// Epochs every step seconds from t0 to t1 on a scale without leap seconds,
// the elements' epoch at the start of day mjd.
inline std::vector<Epoch> grid(long mjd, double t0, double t1, double step)
{
    std::vector<Epoch> epochs;
    for (double t = t0; t <= t1; t += step) {
        const double days = std::floor(t / 86400.0);
        epochs.push_back({calendar_text(mjd + static_cast<long>(days), t - 86400.0 * days), t});
    }
    return epochs;
}

} // namespace two_body

#endif
