// An ephemeris database decoded into memory: read once, through one
// read-only SQLite connection, checked in full, then immutable, so that any
// number of threads may evaluate it at once with no SQL.
#ifndef KORVAL_MT_DATABASE_HPP
#define KORVAL_MT_DATABASE_HPP

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "chebyshev.hpp"

namespace korval_mt {

// The length of a well-formed body name (1 to 31 bytes of A-Z a-z 0-9 _,
// then a NUL), or 0 when name is null or not well formed.  At most 32 bytes
// are read.
std::size_t name_length(const char *name);

// A body's span, in component seconds (TDB seconds since MJD 44239.0).
struct BodyInfo {
    std::string name;
    double first_mjd;
    double last_mjd;
    double first_seconds;
    double interval_seconds;
    double last_seconds;
    long long intervals;
    int coefficients;
};

// A body's state in lanes: position_xy = {x, y} (km), velocity_xy =
// {x', y'} (km/s), z = {z', z}.
struct StateLanes {
    double2 position_xy;
    double2 velocity_xy;
    double2 z;

    // Whether all six values are finite.
    bool finite() const
    {
        return all_finite((finite_test(position_xy) + finite_test(velocity_xy)) + finite_test(z));
    }
    // state[0..2] = position, state[3..5] = velocity.
    void store(double *state) const
    {
        std::memcpy(state, &position_xy, sizeof position_xy);
        state[2] = z[1];
        std::memcpy(state + 3, &velocity_xy, sizeof velocity_xy);
        state[5] = z[0];
    }
};

// One decoded sub-interval [lo, hi] (seconds) of a body with n terms per
// axis: r[0] = {lo, hi}, r[1] = {mid, half}, then the Series terms
// r[2 .. 2+n) = {x_k, y_k} and r[2+n .. 2+2n) = {0, z_k}.
struct Segment {
    const double2 *r;

    double lo() const { return r[0][0]; }
    double hi() const { return r[0][1]; }

    // The position (km) and velocity (km/s) at t.
    StateLanes evaluate(double t, int n) const
    {
        const double mid = r[1][0];
        const double half = r[1][1];
        const double x = (t - mid) / half;
        // The count of DE405's Sun and Moon, unrolled whole by the compiler
        // with the terms at fixed offsets.
        constexpr int de405_terms = 13;
        const ChebyshevSums s = n == de405_terms
                                    ? chebyshev_sums(Series{r + 2, r + 2 + de405_terms}, de405_terms, x)
                                    : chebyshev_sums(Series{r + 2, r + 2 + n}, n, x);
        return StateLanes{s.value_xy, s.slope_xy / double2{half, half}, double2{s.z[0] / half, s.z[1]}};
    }
};

// A body and its decoded sub-intervals.
class Body {
public:
    Body(BodyInfo info, std::unique_ptr<double2[]> records);

    const BodyInfo &info() const { return info_; }
    // Whether t lies within the span (false for NaN).
    bool covers(double t) const { return t >= info_.first_seconds && t <= info_.last_seconds; }
    // The sub-interval that holds t, a time the body covers.
    Segment segment_at(double t) const;
    // The doubles of a sub-interval's record: 2 + 2 n lanes of two.
    static std::size_t record_lanes(int coefficients) { return 2 + 2 * static_cast<std::size_t>(coefficients); }

private:
    BodyInfo info_;
    std::unique_ptr<double2[]> records_;
};

class Ephemeris {
public:
    // Opens the file at path read-only, checks it in full (SQLite's page
    // check, the exact schema, every body's segments 0 .. n-1 present once,
    // sized right and finite) and decodes it.  Returns a KORVAL_MT_ status;
    // *out is set only on success.
    static int load(const std::string &path, std::shared_ptr<const Ephemeris> &out);

    // The body of that exact name, or null.
    const Body *find(const char *name) const;
    // The span common to every body, as MJD.
    void span(double *first_mjd, double *last_mjd) const;

private:
    std::vector<Body> bodies_;
};

}  // namespace korval_mt

#endif
