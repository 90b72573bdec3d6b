#include "database.hpp"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <sqlite3.h>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "korval_mt.h"
#include "little_endian.hpp"
#include "schema.hpp"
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

// Reads the coefficients in column 1 of a segment row into the Series
// terms xy[0..n) and z[0..n): KORVAL_MT_NOT_EPHEMERIS unless they are a
// blob of 3 x n finite doubles.
int read_coefficients(sqlite3_stmt *stmt, int n, double2 *xy, double2 *z)
{
    if (sqlite3_column_type(stmt, 1) != SQLITE_BLOB || sqlite3_column_bytes(stmt, 1) != 24 * n) {
        return KORVAL_MT_NOT_EPHEMERIS;
    }
    const auto *bytes = static_cast<const unsigned char *>(sqlite3_column_blob(stmt, 1));
    const auto term = [bytes, n](int axis, int k) {
        return little_endian_double(bytes + 8 * static_cast<std::size_t>(axis * n + k));
    };
    double2 tests = {0.0, 0.0};
    for (int k = 0; k < n; ++k) {
        xy[k] = double2{term(0, k), term(1, k)};
        z[k] = double2{0.0, term(2, k)};
        tests += finite_test(xy[k]) + finite_test(z[k]);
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
    body.first_seconds = (first_mjd - KORVAL_MT_EPOCH_MJD) * KORVAL_SECONDS_PER_DAY;
    body.interval_seconds = interval_days * KORVAL_SECONDS_PER_DAY;
    body.last_seconds = body.first_seconds + static_cast<double>(intervals) * body.interval_seconds;
    body.intervals = intervals;
    body.coefficients = static_cast<int>(coefficients);
    // Each sub-interval must begin after the one before it as a double, so
    // that a time's sub-interval can be told; the times are largest in
    // magnitude at the ends of the span, so it holds in between when it
    // holds there.
    return std::isfinite(body.first_seconds) && std::isfinite(body.last_seconds) &&
           body.first_seconds + body.interval_seconds > body.first_seconds &&
           body.last_seconds - body.interval_seconds < body.last_seconds;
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

// Whether the file at path is an SQLite database in WAL journal mode: the
// file format's write and read versions (header bytes 18 and 19) are 2.
// Reading such a file would make SQLite create its -shm and -wal files.
int check_journal_mode(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return KORVAL_MT_READ_FAILED;
    }
    unsigned char header[20];
    const ssize_t got = ::read(fd, header, sizeof header);
    ::close(fd);
    if (got < 0) {
        return KORVAL_MT_READ_FAILED;
    }
    static const char magic[] = "SQLite format 3";  // with its NUL, 16 bytes
    const bool wal = got == static_cast<ssize_t>(sizeof header) && std::memcmp(header, magic, sizeof magic) == 0 &&
                     (header[18] == 2 || header[19] == 2);
    return wal ? KORVAL_MT_WAL_DATABASE : KORVAL_MT_OK;
}

// The rows of sqlite_schema (type, name, table, SQL), in name order.
int schema_rows(sqlite3 *db, std::vector<std::string> &rows)
{
    Statement select(db, "SELECT type, name, tbl_name, sql FROM sqlite_schema ORDER BY name");
    if (select.code() != SQLITE_OK) {
        return status_of(select.code());
    }
    int step;
    while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
        std::string row;
        for (int column = 0; column < 4; ++column) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(select.get(), column));
            row += text != nullptr ? text : "";
            row += '\0';
        }
        rows.push_back(std::move(row));
    }
    return step == SQLITE_DONE ? KORVAL_MT_OK : status_of(step);
}

// The file's schema is exactly the one create_sql makes: the same tables,
// columns, types, constraints and keys, written the same way, and nothing
// else (no index, view, trigger or other table).
int check_schema(sqlite3 *db)
{
    sqlite3 *reference = nullptr;
    int status = KORVAL_MT_READ_FAILED;
    std::vector<std::string> expected;
    if (sqlite3_open_v2(":memory:", &reference, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) ==
            SQLITE_OK &&
        sqlite3_exec(reference, create_sql, nullptr, nullptr, nullptr) == SQLITE_OK) {
        status = schema_rows(reference, expected);
    }
    sqlite3_close(reference);
    std::vector<std::string> found;
    if (status == KORVAL_MT_OK) {
        status = schema_rows(db, found);
    }
    if (status == KORVAL_MT_OK && found != expected) {
        status = KORVAL_MT_NOT_EPHEMERIS;
    }
    return status;
}

// The application id and layout version in the file's header.
int check_identity(sqlite3 *db)
{
    for (const auto &[sql, expected] : {std::pair{"PRAGMA application_id", application_id},
                                        std::pair{"PRAGMA user_version", schema_version}}) {
        Statement pragma(db, sql);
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

// SQLite's own check of every page.
int check_pages(sqlite3 *db)
{
    Statement check(db, "PRAGMA quick_check(1)");
    const int status = first_row(check);
    if (status != KORVAL_MT_OK) {
        return status;
    }
    const auto *verdict = reinterpret_cast<const char *>(sqlite3_column_text(check.get(), 0));
    return verdict != nullptr && std::strcmp(verdict, "ok") == 0 ? KORVAL_MT_OK : KORVAL_MT_NOT_EPHEMERIS;
}

// The rows of the segment table.
int count_segments(sqlite3 *db, long long &rows)
{
    Statement count(db, count_segments_sql);
    const int status = first_row(count);
    if (status == KORVAL_MT_OK) {
        rows = sqlite3_column_int64(count.get(), 0);
    }
    return status;
}

// Whether body has exactly its intervals rows, each of 24 x coefficients
// bytes.  Checked before anything is allocated, so that the memory taken
// is bounded by the data the file holds.
int check_segment_count(sqlite3 *db, const BodyInfo &body)
{
    Statement count(db, count_body_segments_sql);
    if (count.code() == SQLITE_OK) {
        sqlite3_bind_text(count.get(), 1, body.name.c_str(), -1, SQLITE_STATIC);
    }
    const int status = first_row(count);
    if (status != KORVAL_MT_OK) {
        return status;
    }
    const long long bytes = 24LL * body.coefficients;
    return sqlite3_column_int64(count.get(), 0) == body.intervals && sqlite3_column_int64(count.get(), 1) == bytes &&
                   sqlite3_column_int64(count.get(), 2) == bytes
               ? KORVAL_MT_OK
               : KORVAL_MT_NOT_EPHEMERIS;
}

// The body rows, in strictly increasing name order.
int read_bodies(sqlite3 *db, std::vector<BodyInfo> &bodies)
{
    Statement select(db, select_bodies_sql);
    if (select.code() != SQLITE_OK) {
        return status_of(select.code());
    }
    int step;
    while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
        BodyInfo body;
        if (bodies.size() == max_bodies || !read_body_row(select.get(), body) ||
            (!bodies.empty() && !(bodies.back().name < body.name))) {
            return KORVAL_MT_NOT_EPHEMERIS;
        }
        bodies.push_back(std::move(body));
    }
    if (step != SQLITE_DONE) {
        return status_of(step);
    }
    return bodies.empty() ? KORVAL_MT_NOT_EPHEMERIS : KORVAL_MT_OK;
}

// Decodes body's segments, which must be exactly its intervals rows with
// the integer indices 0 .. intervals-1 in order, each of 3 x coefficients
// finite doubles.
int decode_segments(sqlite3 *db, const BodyInfo &body, std::unique_ptr<double2[]> &records)
{
    int status = check_segment_count(db, body);
    if (status != KORVAL_MT_OK) {
        return status;
    }
    const std::size_t lanes = Body::record_lanes(body.coefficients);
    const auto count = static_cast<std::size_t>(body.intervals);
    records.reset(new (std::nothrow) double2[count * lanes]);
    if (records == nullptr) {
        return KORVAL_MT_READ_FAILED;
    }
    Statement select(db, select_body_segments_sql);
    if (select.code() != SQLITE_OK) {
        return status_of(select.code());
    }
    sqlite3_bind_text(select.get(), 1, body.name.c_str(), -1, SQLITE_STATIC);
    const int n = body.coefficients;
    std::size_t idx = 0;
    int step;
    while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
        if (idx == count || sqlite3_column_type(select.get(), 0) != SQLITE_INTEGER ||
            sqlite3_column_int64(select.get(), 0) != static_cast<long long>(idx)) {
            return KORVAL_MT_NOT_EPHEMERIS;
        }
        double2 *r = &records[idx * lanes];
        const double lo = body.first_seconds + static_cast<double>(idx) * body.interval_seconds;
        const double hi = body.first_seconds + static_cast<double>(idx + 1) * body.interval_seconds;
        r[0] = double2{lo, hi};
        r[1] = double2{0.5 * (lo + hi), 0.5 * (hi - lo)};
        status = read_coefficients(select.get(), n, r + 2, r + 2 + n);
        if (status != KORVAL_MT_OK) {
            return status;
        }
        ++idx;
    }
    if (step != SQLITE_DONE) {
        return status_of(step);
    }
    return idx == count ? KORVAL_MT_OK : KORVAL_MT_NOT_EPHEMERIS;
}

// Checks the open database in full and decodes every body into bodies.
int decode(sqlite3 *db, std::vector<Body> &bodies)
{
    int status = check_identity(db);
    if (status == KORVAL_MT_OK) {
        status = check_schema(db);
    }
    if (status == KORVAL_MT_OK) {
        status = check_pages(db);
    }
    std::vector<BodyInfo> infos;
    if (status == KORVAL_MT_OK) {
        status = read_bodies(db, infos);
    }
    long long described = 0;
    for (std::size_t i = 0; status == KORVAL_MT_OK && i < infos.size(); ++i) {
        std::unique_ptr<double2[]> records;
        status = decode_segments(db, infos[i], records);
        described += infos[i].intervals;
        if (status == KORVAL_MT_OK) {
            bodies.emplace_back(std::move(infos[i]), std::move(records));
        }
    }
    // No segment belongs to a body the body table does not describe.
    long long rows = 0;
    if (status == KORVAL_MT_OK) {
        status = count_segments(db, rows);
    }
    if (status == KORVAL_MT_OK && rows != described) {
        status = KORVAL_MT_NOT_EPHEMERIS;
    }
    return status;
}

// Opens path read-only: nothing in the file may run code of its own, and
// no value larger than a segment is read.
int open_readonly(const std::string &path, sqlite3 **db)
{
    const int code = sqlite3_open_v2(readonly_uri(path).c_str(), db,
                                     SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK) {
        return KORVAL_MT_READ_FAILED;
    }
    sqlite3_db_config(*db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(*db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(*db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(*db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_limit(*db, SQLITE_LIMIT_LENGTH, max_value_bytes);
    return KORVAL_MT_OK;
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

Body::Body(BodyInfo info, std::unique_ptr<double2[]> records) : info_(std::move(info)), records_(std::move(records))
{
}

Segment Body::segment_at(double t) const
{
    const auto idx = static_cast<std::size_t>(interval_index(info_, t));
    return Segment{&records_[idx * record_lanes(info_.coefficients)]};
}

int Ephemeris::load(const std::string &path, std::shared_ptr<const Ephemeris> &out)
{
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? KORVAL_MT_DATABASE_MISSING : KORVAL_MT_READ_FAILED;
    }
    if (!S_ISREG(info.st_mode)) {
        return KORVAL_MT_NOT_EPHEMERIS;
    }
    int status = check_journal_mode(path);
    if (status != KORVAL_MT_OK) {
        return status;
    }
    std::unique_ptr<Ephemeris> ephemeris(new (std::nothrow) Ephemeris);
    if (ephemeris == nullptr) {
        return KORVAL_MT_READ_FAILED;
    }
    sqlite3 *db = nullptr;
    status = open_readonly(path, &db);
    if (status == KORVAL_MT_OK) {
        status = decode(db, ephemeris->bodies_);
    }
    sqlite3_close(db);
    if (status == KORVAL_MT_OK) {
        out = std::move(ephemeris);
    }
    return status;
}

const Body *Ephemeris::find(const char *name) const
{
    for (const Body &body : bodies_) {
        if (body.info().name == name) {
            return &body;
        }
    }
    return nullptr;
}

void Ephemeris::span(double *first_mjd, double *last_mjd) const
{
    double first = bodies_.front().info().first_mjd;
    double last = bodies_.front().info().last_mjd;
    for (const Body &body : bodies_) {
        first = std::fmax(first, body.info().first_mjd);
        last = std::fmin(last, body.info().last_mjd);
    }
    *first_mjd = first;
    *last_mjd = last;
}

}  // namespace korval_mt
