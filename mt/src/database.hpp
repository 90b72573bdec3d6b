// Read-only access to one ephemeris database through one SQLite
// connection.  A Database belongs to one thread at a time.
#ifndef KORVAL_MT_DATABASE_HPP
#define KORVAL_MT_DATABASE_HPP

#include <string>
#include <vector>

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

// One sub-interval [lo, hi] (seconds) of a body: the series of each axis.
struct Segment {
    double lo;
    double hi;
    double mid;
    double half;
    int coefficients;
    double coef[3][max_coefficients];

    // state[0..2] = position (km), state[3..5] = velocity (km/s) at t.
    void evaluate(double t, double *state) const;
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
