// The layout of a korval ephemeris database, shared by the component that
// reads it and the import tool that writes it.
#ifndef KORVAL_MT_SCHEMA_HPP
#define KORVAL_MT_SCHEMA_HPP

#include <cstdint>

namespace korval_mt {

// PRAGMA application_id of every ephemeris database: "KRVL".
constexpr std::int32_t application_id = 0x4b52564c;
// PRAGMA user_version: the layout below.
constexpr std::int32_t schema_version = 1;
// Most Chebyshev coefficients a series may have.
constexpr int max_coefficients = 32;
// Times: KORVAL_SECONDS_PER_DAY and KORVAL_MT_EPOCH_MJD of korval_mt.h map the
// tables' Modified Julian Dates onto the component's seconds.

// metadata: free-text facts about the database (source, DE number, time
// scale, units, frame, notice).
// body: one row per body; its span is intervals sub-intervals of
//   interval_days days each from first_mjd (TDB), each a series of
//   coefficients terms per axis.
// segment: one row per body and sub-interval idx (0-based); coef holds
//   3 x coefficients little-endian IEEE doubles, ordered [x, y, z][term],
//   in km, for the time mapped onto [-1, 1] over the sub-interval.
constexpr const char *create_sql =
    "CREATE TABLE metadata (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE body (name TEXT PRIMARY KEY NOT NULL, origin TEXT NOT NULL,"
    " first_mjd REAL NOT NULL, interval_days REAL NOT NULL,"
    " intervals INTEGER NOT NULL, coefficients INTEGER NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE segment (body TEXT NOT NULL REFERENCES body (name), idx INTEGER NOT NULL,"
    " coef BLOB NOT NULL, PRIMARY KEY (body, idx)) WITHOUT ROWID;";

constexpr const char *select_bodies_sql =
    "SELECT name, first_mjd, interval_days, intervals, coefficients FROM body ORDER BY name";
constexpr const char *select_body_segments_sql = "SELECT idx, coef FROM segment WHERE body = ?1 ORDER BY idx";
constexpr const char *count_body_segments_sql =
    "SELECT count(*), min(length(coef)), max(length(coef)) FROM segment WHERE body = ?1";
constexpr const char *count_segments_sql = "SELECT count(*) FROM segment";
constexpr const char *select_metadata_sql = "SELECT key, value FROM metadata ORDER BY key";

}  // namespace korval_mt

#endif
