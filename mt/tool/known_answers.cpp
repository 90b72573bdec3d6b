/*
 * Evaluates the imported series at the dates of a table compiled in from known_states.inc and
 * throws at the first component outside its limit. Table rows and series are paired by name, and
 * series_state turns a date into a sub-interval and a Chebyshev argument.
 */
#include "known_answers.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "chebyshev.hpp"
#include "korval_general_public.h"

namespace korval_ephem {

namespace {

struct KnownState {
    double mjd;
    const char *body;
    double state[6];  // km, km/s
};

constexpr KnownState known_states[] = {
#include "known_states.inc"
};

// The state (km, km/s) of a body's series at mjd, inside its span.
void series_state(const BodySeries &b, double mjd, double state[6])
{
    const auto last = static_cast<double>(b.intervals - 1);
    // The clamp keeps the end of the span in the last sub-interval: with 2286 of 16 days from
    // 36912, MJD 73488 gives 2286, clamped to 2285, and x becomes 16 / 8 - 1 = 1.
    const double i = std::fmin(std::floor((mjd - b.first_mjd) / b.interval_days), last);
    const double half_days = 0.5 * b.interval_days;
    const double x = (mjd - (b.first_mjd + i * b.interval_days)) / half_days - 1.0;
    const auto n = static_cast<std::size_t>(b.coefficients);
    double slope[3];
    korval_mt::chebyshev_state(&b.coef[static_cast<std::size_t>(i) * 3 * n], n, b.coefficients, x, state, slope);
    for (int axis = 0; axis < 3; ++axis) {
        // The slope is per unit of x, which spans half_days; dividing by that in seconds gives
        // km/s.
        state[axis + 3] = slope[axis] / (half_days * KORVAL_SECONDS_PER_DAY);
    }
}

}  // namespace

void check_known_answers(const std::string &source, const std::vector<BodySeries> &bodies)
{
    for (const KnownState &k : known_states) {
        for (const BodySeries &b : bodies) {
            if (b.name != k.body) {
                continue;
            }
            double state[6];
            series_state(b, k.mjd, state);
            for (int c = 0; c < 6; ++c) {
                const double limit = c < 3 ? known_position_km : known_velocity_km_s;
                // Written as a negated <= so that a NaN difference fails too.
                if (!(std::fabs(state[c] - k.state[c]) <= limit)) {
                    char text[160];
                    (void)std::snprintf(text, sizeof text,
                                        ": known-answer check: %s at MJD %.6f is %.3g %s off", k.body, k.mjd,
                                        std::fabs(state[c] - k.state[c]), c < 3 ? "km" : "km/s");
                    throw std::runtime_error(source + text);
                }
            }
        }
    }
}

}  // namespace korval_ephem
