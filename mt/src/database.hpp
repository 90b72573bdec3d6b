// Read-only access to one ephemeris database through one SQLite
// connection.  A Database belongs to one thread at a time.
#ifndef KORVAL_MT_DATABASE_HPP
#define KORVAL_MT_DATABASE_HPP

#include <cstring>
#include <string>
#include <vector>

#include "chebyshev.hpp"
#include "schema.hpp"

struct sqlite3;
struct sqlite3_stmt;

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

// One sub-interval [lo, hi] (seconds) of a body: the series of each axis.
struct Segment {
    double lo;
    double hi;
    double mid;
    double half;
    int coefficients;
    Series series;

    // The position (km) and velocity (km/s) at t.
    StateLanes evaluate(double t) const
    {
        const double x = (t - mid) / half;
        // The count of DE405's Sun and Moon, unrolled whole by the compiler.
        constexpr int de405_terms = 13;
        const ChebyshevSums s = coefficients == de405_terms ? chebyshev_sums(series, de405_terms, x)
                                                            : chebyshev_sums(series, coefficients, x);
        return StateLanes{s.value_xy, s.slope_xy / double2{half, half}, double2{s.z[0] / half, s.z[1]}};
    }
};

class Database {
public:
    Database() = default;
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Opens the file at path read-only and reads its body table.  With
    // full_check, also runs SQLite's integrity check and checks that each
    // body's segments are all present, of the right size and finite.  Returns a
    // KORVAL_MT_ status; on failure the Database stays closed.
    int open(const std::string &path, bool full_check);
    void close();
    bool is_open() const { return db_ != nullptr; }

    // The body of that exact name, or null.
    const BodyInfo *find(const char *name) const;
    // Reads the sub-interval of body that holds t (t within its span).
    int fetch(const BodyInfo &body, double t, Segment &segment);
    // The span common to every body, as MJD.
    void span(double *first_mjd, double *last_mjd) const;

private:
    int check_identity();
    int read_bodies();
    int check_segments();
    int check_values();

    sqlite3 *db_ = nullptr;
    sqlite3_stmt *segment_ = nullptr;
    std::vector<BodyInfo> bodies_;
};

}  // namespace korval_mt

#endif
