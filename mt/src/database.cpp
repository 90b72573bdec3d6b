#include "database.hpp"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <sqlite3.h>
#include <sys/stat.h>

#include "korval_mt.h"
#include "little_endian.hpp"
#include "sqlite_uri.hpp"

namespace korval_mt {

namespace {

// Most bodies a database may describe.
constexpr int max_bodies = 64;
// Most sub-intervals a body may have (DE405's Moon over its whole span has
// 9144).
constexpr long long max_intervals = 10000000;
// Longest string or blob SQLite may hand over from a database: a segment
// is at most 768 bytes.
constexpr int max_value_bytes = 1 << 20;

bool is_name_byte(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// A prepared statement, finalised when it goes out of scope.
class Statement {
public:
    Statement(sqlite3 *db, const char *sql) : code_(sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr)) {}
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    int code() const { return code_; }
    sqlite3_stmt *get() const { return stmt_; }

private:
    sqlite3_stmt *stmt_ = nullptr;
    int code_;
};

// The status of a failed SQLite call.
int status_of(int sqlite_code)
{
    switch (sqlite_code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    case SQLITE_ERROR:
    case SQLITE_SCHEMA:
    case SQLITE_MISMATCH:
    case SQLITE_RANGE:
    case SQLITE_TOOBIG:
        return KORVAL_MT_NOT_EPHEMERIS;
    default:
        return KORVAL_MT_READ_FAILED;
    }
}

// Steps a statement that must give a row: KORVAL_MT_OK when it did, else
// the status of the failure.
int first_row(const Statement &statement)
{
    if (statement.code() != SQLITE_OK) {
        return status_of(statement.code());
    }
    const int step = sqlite3_step(statement.get());
    return step == SQLITE_ROW ? KORVAL_MT_OK : status_of(step);
}

bool is_number(sqlite3_stmt *stmt, int column)
{
    const int type = sqlite3_column_type(stmt, column);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

// Reads the coefficients in column 0 of a segment row into series:
// KORVAL_MT_NOT_EPHEMERIS unless it is a blob of 3 x n finite doubles.
int read_coefficients(sqlite3_stmt *stmt, int n, Series &series)
{
    if (sqlite3_column_type(stmt, 0) != SQLITE_BLOB || sqlite3_column_bytes(stmt, 0) != 24 * n) {
        return KORVAL_MT_NOT_EPHEMERIS;
    }
    const auto *bytes = static_cast<const unsigned char *>(sqlite3_column_blob(stmt, 0));
    const auto term = [bytes, n](int axis, int k) {
        return little_endian_double(bytes + 8 * static_cast<std::size_t>(axis * n + k));
    };
    double2 tests = {0.0, 0.0};
    for (int k = 0; k < n; ++k) {
        series.set(k, term(0, k), term(1, k), term(2, k));
        tests += finite_test(series.xy[k]) + finite_test(series.z[k]);
    }
    return all_finite(tests) ? KORVAL_MT_OK : KORVAL_MT_NOT_EPHEMERIS;
}

// Reads a body row; false when a value has the wrong type or range.
bool read_body_row(sqlite3_stmt *stmt, BodyInfo &body)
{
    if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT || !is_number(stmt, 1) || !is_number(stmt, 2) ||
        sqlite3_column_type(stmt, 3) != SQLITE_INTEGER || sqlite3_column_type(stmt, 4) != SQLITE_INTEGER) {
        return false;
    }
    const char *name = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
    const double first_mjd = sqlite3_column_double(stmt, 1);
    const double interval_days = sqlite3_column_double(stmt, 2);
    const long long intervals = sqlite3_column_int64(stmt, 3);
    const long long coefficients = sqlite3_column_int64(stmt, 4);
    if (name_length(name) != static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)) ||
        !std::isfinite(first_mjd) || !(interval_days > 0.0) || !std::isfinite(interval_days) ||
        intervals < 1 || intervals > max_intervals || coefficients < 1 || coefficients > max_coefficients) {
        return false;
    }
    body.name = name;
    body.first_mjd = first_mjd;
    body.last_mjd = first_mjd + static_cast<double>(intervals) * interval_days;
    body.first_seconds = (first_mjd - epoch_mjd) * seconds_per_day;
    body.interval_seconds = interval_days * seconds_per_day;
    body.last_seconds = body.first_seconds + static_cast<double>(intervals) * body.interval_seconds;
    body.intervals = intervals;
    body.coefficients = static_cast<int>(coefficients);
    return std::isfinite(body.first_seconds) && std::isfinite(body.last_seconds);
}

// The sub-interval of body that holds t: the quotient, corrected by one
// where its rounding put t outside, and kept within the span.
long long interval_index(const BodyInfo &body, double t)
{
    const double offset = t - body.first_seconds;
    long long idx = static_cast<long long>(std::floor(offset / body.interval_seconds));
    if (idx > 0 && t < body.first_seconds + static_cast<double>(idx) * body.interval_seconds) {
        --idx;
    } else if (t > body.first_seconds + static_cast<double>(idx + 1) * body.interval_seconds) {
        ++idx;
    }
    if (idx < 0) {
        return 0;
    }
    return idx < body.intervals ? idx : body.intervals - 1;
}

}  // namespace

std::size_t name_length(const char *name)
{
    if (name == nullptr) {
        return 0;
    }
    for (std::size_t i = 0; i <= KORVAL_MT_TARGET_MAX; ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c == '\0') {
            return i;
        }
        if (!is_name_byte(c)) {
            return 0;
        }
    }
    return 0;
}

Database::~Database() { close(); }

void Database::close()
{
    sqlite3_finalize(segment_);
    segment_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
    bodies_.clear();
}


int Database::open(const std::string &path, bool full_check)
{
    close();
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? KORVAL_MT_DATABASE_MISSING : KORVAL_MT_READ_FAILED;
    }
    if (!S_ISREG(info.st_mode)) {
        return KORVAL_MT_NOT_EPHEMERIS;
    }
    const int code = sqlite3_open_v2(readonly_uri(path).c_str(), &db_,
                                     SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK) {
        close();
        return KORVAL_MT_READ_FAILED;
    }
    // The file is outside input: nothing in it may run code of its own.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, max_value_bytes);
    int status = check_identity();
    if (status == KORVAL_MT_OK) {
        status = read_bodies();
    }
    if (status == KORVAL_MT_OK && full_check) {
        status = check_segments();
    }
    if (status == KORVAL_MT_OK) {
        const int prepared = sqlite3_prepare_v3(db_, select_segment_sql, -1, SQLITE_PREPARE_PERSISTENT,
                                                &segment_, nullptr);
        status = prepared == SQLITE_OK ? KORVAL_MT_OK : status_of(prepared);
    }
    if (status != KORVAL_MT_OK) {
        close();
    }
    return status;
}

// The application id and layout version in the file's header.
int Database::check_identity()
{
    for (const auto &[sql, expected] : {std::pair{"PRAGMA application_id", application_id},
                                        std::pair{"PRAGMA user_version", schema_version}}) {
        Statement pragma(db_, sql);
        const int status = first_row(pragma);
        if (status != KORVAL_MT_OK) {
            return status;
        }
        if (sqlite3_column_int64(pragma.get(), 0) != expected) {
            return KORVAL_MT_NOT_EPHEMERIS;
        }
    }
    return KORVAL_MT_OK;
}

int Database::read_bodies()
{
    Statement select(db_, select_bodies_sql);
    if (select.code() != SQLITE_OK) {
        return status_of(select.code());
    }
    int step;
    while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
        BodyInfo body;
        if (bodies_.size() == max_bodies || !read_body_row(select.get(), body)) {
            return KORVAL_MT_NOT_EPHEMERIS;
        }
        bodies_.push_back(std::move(body));
    }
    if (step != SQLITE_DONE) {
        return status_of(step);
    }
    return bodies_.empty() ? KORVAL_MT_NOT_EPHEMERIS : KORVAL_MT_OK;
}

// SQLite's own check of every page, then: each body has exactly its
// segments 0 .. intervals-1, each of 3 x coefficients doubles, and no
// segment belongs to an undescribed body.
int Database::check_segments()
{
    Statement check(db_, "PRAGMA quick_check(1)");
    int status = first_row(check);
    if (status != KORVAL_MT_OK) {
        return status;
    }
    const auto *verdict = reinterpret_cast<const char *>(sqlite3_column_text(check.get(), 0));
    if (verdict == nullptr || std::strcmp(verdict, "ok") != 0) {
        return KORVAL_MT_NOT_EPHEMERIS;
    }
    Statement count(db_, count_segments_sql);
    for (const BodyInfo &body : bodies_) {
        sqlite3_reset(count.get());
        sqlite3_bind_text(count.get(), 1, body.name.c_str(), -1, SQLITE_STATIC);
        status = first_row(count);
        if (status != KORVAL_MT_OK) {
            return status;
        }
        const long long bytes = 24LL * body.coefficients;
        if (sqlite3_column_int64(count.get(), 0) != body.intervals || sqlite3_column_int64(count.get(), 1) != 0 ||
            sqlite3_column_int64(count.get(), 2) != body.intervals - 1 ||
            sqlite3_column_int64(count.get(), 3) != bytes || sqlite3_column_int64(count.get(), 4) != bytes) {
            return KORVAL_MT_NOT_EPHEMERIS;
        }
    }
    status = check_values();
    if (status != KORVAL_MT_OK) {
        return status;
    }
    Statement orphans(db_, count_orphans_sql);
    status = first_row(orphans);
    if (status != KORVAL_MT_OK) {
        return status;
    }
    return sqlite3_column_int64(orphans.get(), 0) == 0 ? KORVAL_MT_OK : KORVAL_MT_NOT_EPHEMERIS;
}

// Every coefficient of every segment is a finite double.
int Database::check_values()
{
    Statement select(db_, select_body_segments_sql);
    if (select.code() != SQLITE_OK) {
        return status_of(select.code());
    }
    Segment scratch;
    for (const BodyInfo &body : bodies_) {
        sqlite3_reset(select.get());
        sqlite3_bind_text(select.get(), 1, body.name.c_str(), -1, SQLITE_STATIC);
        int step;
        while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
            const int status = read_coefficients(select.get(), body.coefficients, scratch.series);
            if (status != KORVAL_MT_OK) {
                return status;
            }
        }
        if (step != SQLITE_DONE) {
            return status_of(step);
        }
    }
    return KORVAL_MT_OK;
}

const BodyInfo *Database::find(const char *name) const
{
    for (const BodyInfo &body : bodies_) {
        if (body.name == name) {
            return &body;
        }
    }
    return nullptr;
}

int Database::fetch(const BodyInfo &body, double t, Segment &segment)
{
    const long long idx = interval_index(body, t);
    sqlite3_bind_text(segment_, 1, body.name.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_int64(segment_, 2, idx);
    const int step = sqlite3_step(segment_);
    int status = KORVAL_MT_NOT_EPHEMERIS;
    if (step == SQLITE_ROW) {
        status = read_coefficients(segment_, body.coefficients, segment.series);
    } else if (step != SQLITE_DONE) {
        status = status_of(step);
    }
    sqlite3_reset(segment_);
    sqlite3_clear_bindings(segment_);
    segment.lo = body.first_seconds + static_cast<double>(idx) * body.interval_seconds;
    segment.hi = body.first_seconds + static_cast<double>(idx + 1) * body.interval_seconds;
    segment.mid = 0.5 * (segment.lo + segment.hi);
    segment.half = 0.5 * (segment.hi - segment.lo);
    segment.coefficients = body.coefficients;
    return status;
}

void Database::span(double *first_mjd, double *last_mjd) const
{
    double first = bodies_.front().first_mjd;
    double last = bodies_.front().last_mjd;
    for (const BodyInfo &body : bodies_) {
        first = std::fmax(first, body.first_mjd);
        last = std::fmin(last, body.last_mjd);
    }
    *first_mjd = first;
    *last_mjd = last;
}

}  // namespace korval_mt
