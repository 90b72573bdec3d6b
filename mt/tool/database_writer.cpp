/*
 * Builds a new SQLite ephemeris file from in-memory Chebyshev series and swaps it in for the
 * destination. The temporary file's name is shared state held by korval_tools: create_temporary
 * must run before Writer opens temporary_name(), and the rename or removal comes last. The rows go
 * in as one transaction through prepared inserts, and the connection is closed before the file is
 * synced and renamed. Errors travel as exceptions up to write_database, which removes the
 * temporary file for any failure up to and including the rename.
 */
#include "database_writer.hpp"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "little_endian.hpp"
#include "schema.hpp"
#include "temporary_file.h"

namespace korval_ephem {

namespace {

[[noreturn]] void fail(const std::string &what) { throw std::runtime_error(what); }

// Call this before anything else can change errno.
[[noreturn]] void fail_errno(const std::string &what) { fail(what + ": " + std::strerror(errno)); }

// "/a/b" gives "/a", "/b" gives "/", and a bare "b" gives ".".
std::string directory_of(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// An SQLite connection to the temporary file, closed when it goes out of
// scope.  Its messages name the destination: the temporary file is gone
// by the time they are read.
class Writer {
public:
    explicit Writer(std::string destination) : destination_(std::move(destination))
    {
        // Without SQLITE_OPEN_CREATE the file must already exist; SQLite takes the empty one as an
        // empty database.
        if (sqlite3_open_v2(korval_tools::temporary_name(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            // A failed open normally still leaves a handle, so the message comes from
            // sqlite3_errmsg and this code only has to differ from SQLITE_OK.
            check(SQLITE_CANTOPEN, "open");
        }
    }
    // After close() the handle is null, which sqlite3_close ignores.
    ~Writer() { sqlite3_close(db_); }
    Writer(const Writer &) = delete;
    Writer &operator=(const Writer &) = delete;

    void exec(const std::string &sql) { check(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), sql); }

    // The caller owns the statement and must finalise it before close(), hence the Finalize
    // wrappers.
    sqlite3_stmt *prepare(const char *sql)
    {
        sqlite3_stmt *stmt = nullptr;
        check(sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr), sql);
        return stmt;
    }

    // Runs a bound insert and makes it ready for the next row.
    void insert(sqlite3_stmt *stmt)
    {
        const int code = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        // A finished step reports SQLITE_DONE, not SQLITE_OK, so check() alone would take success
        // for an error.
        if (code != SQLITE_DONE) {
            check(code, "insert");
        }
    }

    void close()
    {
        const int code = sqlite3_close(db_);
        // Cleared before the check, so that the destructor does not close it again and check()
        // words the error from the code alone.
        db_ = nullptr;
        check(code, "close");
    }

    void check(int code, const std::string &what) const
    {
        if (code != SQLITE_OK) {
            fail(destination_ + ": " + what + ": " +
                 (db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code)));
        }
    }

private:
    std::string destination_;
    sqlite3 *db_ = nullptr;
};

// A finalised-on-exit statement.
struct Finalize {
    sqlite3_stmt *stmt;
    ~Finalize() { sqlite3_finalize(stmt); }
};

// Eight bytes per value in the order given, little-endian on every host.
std::vector<unsigned char> blob_of(const double *values, std::size_t count)
{
    std::vector<unsigned char> bytes(8 * count);
    for (std::size_t i = 0; i < count; ++i) {
        korval_mt::put_little_endian_double(values[i], &bytes[8 * i]);
    }
    return bytes;
}

// Seventeen significant digits let the text be read back as the same double; 36912.0 becomes
// "36912".
std::string number(double value)
{
    char text[32];
    (void)std::snprintf(text, sizeof text, "%.17g", value);  // at most 24 characters
    return text;
}

// Needs at least one body, since the span is taken from the first. For the Sun series of
// read_de405 that is 36912 + 2286 x 16 = 73488.
void write_metadata(Writer &writer, const std::string &source, const std::vector<BodySeries> &bodies)
{
    double first = bodies.front().first_mjd;
    double last = first + static_cast<double>(bodies.front().intervals) * bodies.front().interval_days;
    std::string listing;
    for (const BodySeries &b : bodies) {
        listing += (listing.empty() ? "" : "; ") + b.name + ": " + b.origin;
    }
    const std::pair<const char *, std::string> entries[] = {
        {"format", "korval ephemeris database " + std::to_string(korval_mt::schema_version)},
        {"source", "JPL planetary ephemeris DE405, from " + source + " (Debian package casacore-data-jpl-de405)"},
        {"de_number", "405"},
        {"time_scale", "TDB"},
        {"time_argument", "Modified Julian Date (TDB) in the tables; TDB seconds since MJD 44239.0 for callers"},
        {"units", "km; velocities in km/s"},
        {"frame", "ICRF equatorial (the frame of DE405)"},
        {"bodies", listing},
        {"first_mjd", number(first)},
        {"last_mjd", number(last)},
        {"notice", "This database contains US Government material not subject to copyright: "
                   "the JPL DE405 planetary ephemeris (Jet Propulsion Laboratory, California Institute "
                   "of Technology, under contract with NASA)."},
    };
    Finalize insert{writer.prepare("INSERT INTO metadata (key, value) VALUES (?1, ?2)")};
    for (const auto &[key, value] : entries) {
        sqlite3_bind_text(insert.stmt, 1, key, -1, SQLITE_STATIC);
        sqlite3_bind_text(insert.stmt, 2, value.c_str(), -1, SQLITE_TRANSIENT);
        writer.insert(insert.stmt);
    }
}

void write_bodies(Writer &writer, const std::vector<BodySeries> &bodies, const std::function<void(long)> &written)
{
    // Runs on across the bodies: 2286 Sun and 9144 Moon sub-intervals end at 11430.
    long done = 0;
    Finalize body{writer.prepare("INSERT INTO body (name, origin, first_mjd, interval_days, intervals, "
                                 "coefficients) VALUES (?1, ?2, ?3, ?4, ?5, ?6)")};
    Finalize segment{writer.prepare("INSERT INTO segment (body, idx, coef) VALUES (?1, ?2, ?3)")};
    for (const BodySeries &b : bodies) {
        // SQLITE_STATIC makes no copy; the strings belong to bodies, which outlives both
        // statements.
        sqlite3_bind_text(body.stmt, 1, b.name.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(body.stmt, 2, b.origin.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_double(body.stmt, 3, b.first_mjd);
        sqlite3_bind_double(body.stmt, 4, b.interval_days);
        sqlite3_bind_int64(body.stmt, 5, b.intervals);
        sqlite3_bind_int(body.stmt, 6, b.coefficients);
        writer.insert(body.stmt);
        // Three axes of 13 terms make 39 doubles, so sub-interval i starts at coef[39 i] and its
        // blob holds 312 bytes.
        const std::size_t per_segment = 3 * static_cast<std::size_t>(b.coefficients);
        for (long long i = 0; i < b.intervals; ++i) {
            const std::vector<unsigned char> blob = blob_of(&b.coef[static_cast<std::size_t>(i) * per_segment], per_segment);
            sqlite3_bind_text(segment.stmt, 1, b.name.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_int64(segment.stmt, 2, i);
            // Copied by SQLite, because the blob dies with this iteration while the binding lasts
            // until the next one replaces it.
            sqlite3_bind_blob(segment.stmt, 3, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
            writer.insert(segment.stmt);
            // Calling an empty std::function would throw, and the default argument is empty.
            if (written) {
                written(++done);
            }
        }
    }
}

void write_temporary(const std::string &destination, const std::string &source,
                     const std::vector<BodySeries> &bodies, const std::function<void(long)> &written)
{
    Writer writer(destination);
    // A failed write is thrown away whole, so no journal is needed.
    writer.exec("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA page_size = 4096;"
                "PRAGMA application_id = " + std::to_string(korval_mt::application_id) +
                "; PRAGMA user_version = " + std::to_string(korval_mt::schema_version) + ";");
    writer.exec("BEGIN;");
    writer.exec(korval_mt::create_sql);
    write_metadata(writer, source, bodies);
    write_bodies(writer, bodies, written);
    writer.exec("COMMIT;");
    // Both inserting functions have finalised their statements by now, so the close is not refused
    // as busy. Closing here rather than in the destructor lets a failure be reported.
    writer.close();
}

// Makes the rename itself durable: syncing a file does not sync the directory entry that names it.
void sync_directory(const std::string &directory)
{
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        // close() may overwrite errno, so the cause is kept for the message.
        const int saved = errno;
        if (fd >= 0) {
            ::close(fd);
        }
        errno = saved;
        fail_errno(directory + ": cannot sync the directory");
    }
    ::close(fd);
}

}  // namespace

void write_database(const std::string &destination, const std::string &source,
                    const std::vector<BodySeries> &bodies, const std::function<void(long)> &written)
{
    std::string problem;
    const std::string target = korval_tools::replaced_file(destination, &problem);
    if (target.empty()) {
        fail(destination + ": " + problem);
    }
    // Placed beside the resolved target, not beside a link to it, because rename cannot cross file
    // systems.
    const int fd = korval_tools::create_temporary(target + ".XXXXXX");
    if (fd < 0) {
        fail_errno(destination + ": cannot create a temporary file beside it");
    }
    try {
        if (korval_tools::take_attributes(fd, target) != 0) {
            fail_errno(destination + ": cannot set the mode of the new file");
        }
        write_temporary(destination, source, bodies, written);
        // SQLite ran with synchronous off, so this is what puts the contents on disk. It must come
        // before the rename, or a crash could leave the new name on incomplete data.
        if (::fsync(fd) != 0) {
            fail_errno(destination + ": cannot write");
        }
        if (korval_tools::rename_temporary(target) != 0) {
            fail_errno(destination + ": cannot rename the temporary file onto it");
        }
    } catch (...) {
        ::close(fd);
        // The exception already holds its errno text, so the clean-up calls cannot spoil the
        // message.
        korval_tools::remove_temporary();
        throw;
    }
    ::close(fd);
    sync_directory(directory_of(target));
}

}  // namespace korval_ephem
