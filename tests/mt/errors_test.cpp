// Every error status from a real bad call or a real bad file, and what the
// component leaves alone when it reports one.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <set>
#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "mt_test_util.h"

namespace {

using mt_test::eval;
using mt_test::eval_seconds;

// Written into the state before each call and compared exactly afterwards, so an element stored on
// a failing path shows up. A double holds this whole number exactly, so no tolerance is needed.
constexpr double fill = -12345.0;
// Not const, because eval_raw passes its address as an int pointer. Being only a default argument,
// it still lets a test pass a null selector explicitly.
int default_selector = KORVAL_MT_DEFAULT_SELECTOR;

// Calls mt_eval_db_cheby with everything under the test's control and
// checks that the state is left alone on failure.
int eval_raw(char *target, int *request, double *seconds, int *selector = &default_selector)
{
    // The evaluation call takes no selector, so the connection must be chosen before it. Setting
    // it on each call also keeps a test from depending on what the previous one selected.
    mt_cheby_set_pemo_conn(selector);
    double state[6] = {fill, fill, fill, fill, fill, fill};
    // Lies outside the range of statuses, so a call that never stored one cannot pass for
    // KORVAL_MT_OK.
    int status = -1;
    mt_eval_db_cheby(target, request, seconds, state, &status);
    if (status != KORVAL_MT_OK) {
        for (const double x : state) {
            EXPECT_EQ(x, fill);
        }
    }
    // The status has two ways out, the output argument and the stored last status, and both must
    // agree on success as well as on failure.
    EXPECT_EQ(korval_mt_last_status(), status);
    return status;
}

TEST(Errors, TargetNamesMatchExactlyAndHostileNamesAreRejected)
{
    struct Case {
        const char *target;
        int status;
    };
    // Two refusals are told apart. A well-formed name that is not in the database gives
    // KORVAL_MT_UNKNOWN_BODY, with case and full length significant. An empty or overlong name, or
    // one holding spaces, quotes, punctuation, control characters or non-ASCII bytes, gives
    // KORVAL_MT_BAD_TARGET. The length limit is tried from both sides: 26 letters and 5 digits
    // make 31 bytes, one more digit makes 32.
    const Case cases[] = {
        {"SUN", KORVAL_MT_OK},
        {"MOON", KORVAL_MT_OK},
        {"sun", KORVAL_MT_UNKNOWN_BODY},
        {"Moon", KORVAL_MT_UNKNOWN_BODY},
        {"SU", KORVAL_MT_UNKNOWN_BODY},
        {"SUNX", KORVAL_MT_UNKNOWN_BODY},
        {"EARTH", KORVAL_MT_UNKNOWN_BODY},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", KORVAL_MT_UNKNOWN_BODY},   // 31 bytes: the longest name
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", KORVAL_MT_BAD_TARGET},    // 32 bytes
        {"", KORVAL_MT_BAD_TARGET},
        {"SUN ", KORVAL_MT_BAD_TARGET},
        {"SUN'", KORVAL_MT_BAD_TARGET},
        {"SUN' OR '1'='1", KORVAL_MT_BAD_TARGET},
        {"SUN\"", KORVAL_MT_BAD_TARGET},
        {"SUN'; DROP TABLE segment; --", KORVAL_MT_BAD_TARGET},
        {"%", KORVAL_MT_BAD_TARGET},
        {"SUN\n", KORVAL_MT_BAD_TARGET},
        {"M\xc3\x96ON", KORVAL_MT_BAD_TARGET},
    };
    for (const Case &c : cases) {
        // The interface takes a plain char pointer, so each case gets a writable copy. The second
        // string then shows that the callee did not trim, fold or otherwise change the caller's
        // name.
        std::string target = c.target;
        const std::string before = target;
        int request = KORVAL_MT_REQUEST_STATE;
        // Well inside the span of 36912 to 73488, so the time cannot be the reason for a refusal.
        double seconds = mt_test::seconds_of(51544.5);
        EXPECT_EQ(eval_raw(target.data(), &request, &seconds), c.status) << '"' << c.target << '"';
        EXPECT_EQ(target, before);
    }
    int request = KORVAL_MT_REQUEST_STATE;
    double seconds = 0.0;
    // A null name counts as a bad target, not as KORVAL_MT_NULL_ARGUMENT, which is what null
    // seconds or a null state give.
    EXPECT_EQ(eval_raw(nullptr, &request, &seconds), KORVAL_MT_BAD_TARGET);
    // The database still answers after all of that.
    double state[6];
    EXPECT_EQ(eval("SUN", 51544.5, state), KORVAL_MT_OK);
}

// A name without a terminator, ending where readable memory ends: at most
// KORVAL_MT_TARGET_MAX + 1 bytes may be read.
TEST(Errors, UnterminatedTargetIsReadNoFurtherThanTheLongestName)
{
    // Protection applies to whole pages, so the layout has to follow the page size of the running
    // system.
    const long page = ::sysconf(_SC_PAGESIZE);
    // Two adjoining pages: the name goes at the end of the first, and the second becomes a guard.
    void *map = ::mmap(nullptr, static_cast<std::size_t>(2 * page), PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(map, MAP_FAILED);
    char *pages = static_cast<char *>(map);
    // With no access rights on the second page, a read even one byte past the first ends the
    // process instead of passing unnoticed.
    ASSERT_EQ(::mprotect(pages + page, static_cast<std::size_t>(page), PROT_NONE), 0);
    // Puts exactly KORVAL_MT_TARGET_MAX + 1 readable bytes before the guard page. That is enough
    // to find out that no terminator comes in time, and not one byte more.
    char *target = pages + page - (KORVAL_MT_TARGET_MAX + 1);
    std::memset(target, 'A', KORVAL_MT_TARGET_MAX + 1);
    std::memcpy(target, "SUN", 3);  // NOLINT(bugprone-not-null-terminated-result): no terminator on purpose
    int request = KORVAL_MT_REQUEST_STATE;
    double seconds = 0.0;
    // Also shows that the leading "SUN" is not accepted as a prefix: without a terminator within
    // the limit, the name is refused as a whole.
    EXPECT_EQ(eval_raw(target, &request, &seconds), KORVAL_MT_BAD_TARGET);
    ::munmap(map, static_cast<std::size_t>(2 * page));
}

TEST(Errors, OnlyRequestFlagOneIsServed)
{
    double seconds = 0.0;
    char sun[] = "SUN";
    for (int flag : {0, 2, -1, 3}) {
        EXPECT_EQ(eval_raw(sun, &flag, &seconds), KORVAL_MT_UNSUPPORTED_REQUEST) << flag;
    }
    // A missing request is reported like an unserved flag, not as a null argument.
    EXPECT_EQ(eval_raw(sun, nullptr, &seconds), KORVAL_MT_UNSUPPORTED_REQUEST);
    int request = KORVAL_MT_REQUEST_STATE;
    EXPECT_EQ(eval_raw(sun, &request, nullptr), KORVAL_MT_NULL_ARGUMENT);
    int status = -1;
    // Called directly because eval_raw always supplies its own state and status. The connection is
    // the default one left selected by the eval_raw call just before, so the order matters.
    mt_eval_db_cheby(sun, &request, &seconds, nullptr, &status);
    EXPECT_EQ(status, KORVAL_MT_NULL_ARGUMENT);
    // A null status pointer is allowed: the status is still kept.
    double state[6];
    // Succeeds at 0.0 seconds, which shows that this time lies inside the span and that the
    // refusals above come from the argument under test.
    mt_eval_db_cheby(sun, &request, &seconds, state, nullptr);
    EXPECT_EQ(korval_mt_last_status(), KORVAL_MT_OK);
}

TEST(Errors, TimesOutsideTheSpanOrNotFinite)
{
    const double first = mt_test::seconds_of(36912.0);
    const double last = mt_test::seconds_of(73488.0);
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double seconds;
        int status;
    };
    for (const char *body : {"SUN", "MOON"}) {
        // Both ends belong to the span, and the next double beyond either end is already outside:
        // there is no tolerance. NaN needs its own case because it compares false with both
        // bounds, so a test written as "before first or after last" would let it through.
        for (const Case c : {Case{first, KORVAL_MT_OK}, Case{last, KORVAL_MT_OK},
                             Case{std::nextafter(first, -inf), KORVAL_MT_OUT_OF_SPAN},
                             Case{std::nextafter(last, inf), KORVAL_MT_OUT_OF_SPAN},
                             Case{mt_test::seconds_of(30000.0), KORVAL_MT_OUT_OF_SPAN},
                             Case{inf, KORVAL_MT_OUT_OF_SPAN}, Case{-inf, KORVAL_MT_OUT_OF_SPAN},
                             Case{std::nan(""), KORVAL_MT_OUT_OF_SPAN}}) {
            double state[6];
            EXPECT_EQ(eval_seconds(body, c.seconds, state), c.status) << body << " at " << c.seconds;
        }
    }
    double first_mjd = 0.0;
    double last_mjd = 0.0;
    // The span is given in days (MJD), while evaluation takes seconds. The exact comparisons below
    // therefore also require that no rounding creeps into the reported ends.
    ASSERT_EQ(korval_mt_span(KORVAL_MT_DEFAULT_SELECTOR, &first_mjd, &last_mjd), KORVAL_MT_OK);
    EXPECT_EQ(first_mjd, 36912.0);
    EXPECT_EQ(last_mjd, 73488.0);
    EXPECT_EQ(korval_mt_span(KORVAL_MT_DEFAULT_SELECTOR, nullptr, &last_mjd), KORVAL_MT_NULL_ARGUMENT);
}

TEST(Errors, UnknownConnections)
{
    double state[6];
    // -1 and KORVAL_MT_SELECTORS lie just outside the usable numbers, and 99 is tried as well.
    // Selector 5 stands for one with nothing attached, so tests in this program must leave it
    // free; the others here use 6 to 9 and the default.
    for (const int selector : {-1, KORVAL_MT_SELECTORS, 99, 5}) {
        EXPECT_EQ(eval("SUN", 51544.5, state, selector), KORVAL_MT_UNKNOWN_CONNECTION) << selector;
    }
    int request = KORVAL_MT_REQUEST_STATE;
    double seconds = 0.0;
    char sun[] = "SUN";
    // The setter returns nothing that is checked here, so a null selector shows up only at the
    // evaluation that follows.
    EXPECT_EQ(eval_raw(sun, &request, &seconds, nullptr), KORVAL_MT_UNKNOWN_CONNECTION);
    // The path is a good database, so only the selector can be the cause of the refusal.
    EXPECT_EQ(korval_mt_attach(-1, mt_test::database_path()), KORVAL_MT_UNKNOWN_CONNECTION);
    EXPECT_EQ(korval_mt_attach(KORVAL_MT_SELECTORS, mt_test::database_path()), KORVAL_MT_UNKNOWN_CONNECTION);
    double first = 0.0;
    double last = 0.0;
    EXPECT_EQ(korval_mt_span(5, &first, &last), KORVAL_MT_UNKNOWN_CONNECTION);
    char path[16];
    EXPECT_EQ(korval_mt_path(5, path, sizeof path), KORVAL_MT_UNKNOWN_CONNECTION);
}

// The path of an attached file is its absolute path, whatever was given;
// a buffer too short for it is refused rather than cut.
TEST(Errors, PathNamesTheAttachedFile)
{
    const std::string absolute = std::filesystem::absolute(mt_test::database_path()).string();
    // Relative to the current directory, so the comparison below fails if the path is merely
    // handed back as given.
    const std::string relative = std::filesystem::relative(absolute).string();
    ASSERT_EQ(korval_mt_attach(6, relative.c_str()), KORVAL_MT_OK);
    char path[4096];
    ASSERT_EQ(korval_mt_path(6, path, sizeof path), KORVAL_MT_OK);
    EXPECT_EQ(std::string(path), std::filesystem::weakly_canonical(absolute).string());
    // The size leaves no room for the terminator: an absolute path of 40 characters needs 41
    // bytes, and 40 must be refused.
    EXPECT_EQ(korval_mt_path(6, path, absolute.size()), KORVAL_MT_NULL_ARGUMENT);
    EXPECT_EQ(korval_mt_path(6, nullptr, sizeof path), KORVAL_MT_NULL_ARGUMENT);
    // On a selector other than the default, attaching null detaches the database, and the path is
    // then gone too.
    ASSERT_EQ(korval_mt_attach(6, nullptr), KORVAL_MT_OK);
    EXPECT_EQ(korval_mt_path(6, path, sizeof path), KORVAL_MT_UNKNOWN_CONNECTION);
}

// SQLite file with the given SQL run in it.
void make_sqlite(const std::string &path, const char *sql)
{
    // Opening creates the file when it does not exist, which builds a database from nothing, and
    // otherwise changes the existing one. A failed ASSERT returns from this helper only; the
    // calling test records the failure and goes on.
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A copy of the default database, changed by sql (run with its checks off).
void make_changed_copy(const std::string &path, const char *sql)
{
    // The change is made to a copy, so the database shared by the other tests stays as it was.
    mt_test::write_bytes(path, mt_test::read_bytes(mt_test::database_path()));
    make_sqlite(path, sql);
}

TEST(Errors, BadDatabaseFilesAreRefusedAndTheSelectorKeepsItsDatabase)
{
    mt_test::ScratchDir dir;
    const std::vector<unsigned char> good = mt_test::read_bytes(mt_test::database_path());
    // Guards the fixed offsets used below, the largest being 5 * 4096 + 1200 = 21680, and makes
    // sure that half the file is still a sizeable piece.
    ASSERT_GT(good.size(), 1000000u);
    const std::string text = dir.file("text.sqlite");
    mt_test::write_bytes(text, std::vector<unsigned char>(4096, 'x'));
    const std::string empty = dir.file("empty.sqlite");
    // SQLite itself opens a file of zero bytes as a valid database without tables, so the refusal
    // has to come from a check of the contents.
    mt_test::write_bytes(empty, {});
    const std::string truncated = dir.file("truncated.sqlite");
    const auto half = static_cast<std::ptrdiff_t>(good.size() / 2);
    // The SQLite header at the start survives, so the file looks right until its size or its later
    // pages are examined.
    mt_test::write_bytes(truncated, std::vector<unsigned char>(good.begin(), good.begin() + half));
    const std::string header_only = dir.file("header.sqlite");
    // An SQLite header is exactly 100 bytes long, so this keeps a valid header and nothing else.
    mt_test::write_bytes(header_only, std::vector<unsigned char>(good.begin(), good.begin() + 100));
    constexpr std::ptrdiff_t page_bytes = 4096;  // the page size of the databases
    std::vector<unsigned char> scrambled = good;
    // Overwrites 200 bytes, 21480 to 21679, in the interior of the sixth page and leaves the start
    // of that page intact.
    std::fill(scrambled.begin() + 5 * page_bytes + 1000, scrambled.begin() + 5 * page_bytes + 1200, 0xff);
    const std::string corrupt = dir.file("corrupt.sqlite");
    mt_test::write_bytes(corrupt, scrambled);
    std::vector<unsigned char> bad_page = good;
    // Hits the first 12 bytes of the fifth page instead, where a b-tree page keeps its header of 8
    // or 12 bytes.
    std::fill(bad_page.begin() + 4 * page_bytes, bad_page.begin() + 4 * page_bytes + 12, 0xff);
    const std::string corrupt_page = dir.file("corrupt_page.sqlite");
    mt_test::write_bytes(corrupt_page, bad_page);
    const std::string nan_value = dir.file("nan_value.sqlite");
    make_changed_copy(nan_value, "UPDATE segment SET coef = x'000000000000F87F' || substr(coef, 9) "
                                 "WHERE body = 'SUN' AND idx = 2000;");
    const std::string other_schema = dir.file("other.sqlite");
    make_sqlite(other_schema, "CREATE TABLE t (a, b); INSERT INTO t VALUES (1, 2);");
    const std::string missing_table = dir.file("missing_table.sqlite");
    make_changed_copy(missing_table, "DROP TABLE segment;");
    const std::string missing_segment = dir.file("missing_segment.sqlite");
    make_changed_copy(missing_segment, "DELETE FROM segment WHERE body = 'MOON' AND idx = 4000;");
    const std::string short_segment = dir.file("short_segment.sqlite");
    // Without a condition on the body, this cuts segment 7 of each body that has one. 100 bytes is
    // not a whole number of doubles: 100 / 8 = 12.5.
    make_changed_copy(short_segment, "UPDATE segment SET coef = substr(coef, 1, 100) WHERE idx = 7;");
    const std::string bad_body = dir.file("bad_body.sqlite");
    make_changed_copy(bad_body, "UPDATE body SET interval_days = -4 WHERE name = 'MOON';");
    // Sub-intervals too short for their starts to differ as doubles.
    const std::string tiny_interval = dir.file("tiny_interval.sqlite");
    // Near 36912 neighbouring doubles are about 7e-12 apart, so adding 1e-300 to a start gives the
    // same start again.
    make_changed_copy(tiny_interval, "UPDATE body SET interval_days = 1e-300 WHERE name = 'SUN';");
    // A segment table without its key, holding a bogus Sun segment 100 (the
    // coefficients of 200) before the real rows, and no segment 300.
    const std::string unkeyed = dir.file("unkeyed.sqlite");
    // One row is added and one removed, so the Sun's row count stays right. A check that only
    // counts rows would accept the file, although segment 100 is there twice and 300 is missing.
    make_changed_copy(unkeyed, "CREATE TABLE s (body TEXT NOT NULL REFERENCES body (name), idx INTEGER NOT NULL,"
                               " coef BLOB NOT NULL);"
                               "INSERT INTO s SELECT body, 100, coef FROM segment WHERE body = 'SUN' AND idx = 200;"
                               "INSERT INTO s SELECT * FROM segment;"
                               "DELETE FROM s WHERE body = 'SUN' AND idx = 300;"
                               "DROP TABLE segment; ALTER TABLE s RENAME TO segment;");
    const std::string duplicate_body = dir.file("duplicate_body.sqlite");
    // A table made by CREATE TABLE AS SELECT has no primary key, which is what lets each body be
    // inserted a second time.
    make_changed_copy(duplicate_body, "CREATE TABLE b AS SELECT * FROM body; INSERT INTO b SELECT * FROM body;"
                                      "DROP TABLE body; ALTER TABLE b RENAME TO body;");
    const std::string extra_index = dir.file("extra_index.sqlite");
    // The rows are untouched here; only the schema differs from the expected one.
    make_changed_copy(extra_index, "CREATE INDEX segment_coef ON segment (coef);");
    const std::string fractional_index = dir.file("fractional_index.sqlite");
    // An INTEGER column in an ordinary SQLite table still stores 50.5 as a real number, so the
    // declared type does not keep such an index out. Segment 50 is missing as a result.
    make_changed_copy(fractional_index, "UPDATE segment SET idx = 50.5 WHERE body = 'SUN' AND idx = 50;");
    const std::string blob_body = dir.file("blob_body.sqlite");
    // The bytes are the same, but SQLite never treats a blob as equal to text, so a lookup of
    // 'SUN' would miss this row.
    make_changed_copy(blob_body, "UPDATE segment SET body = CAST('SUN' AS BLOB) WHERE body = 'SUN' AND idx = 5;");
    const std::string orphans = dir.file("orphans.sqlite");
    // The Sun and Moon rows stay complete; the added MARS rows are the only reason to refuse the
    // file.
    make_changed_copy(orphans, "INSERT INTO segment SELECT 'MARS', idx, coef FROM segment WHERE body = 'SUN' AND idx < 3;");
    const std::string short_count = dir.file("short_count.sqlite");
    // The span is 73488 - 36912 = 36576 days. Intervals of 4 days would number 9144 in it, so this
    // count is one short.
    make_changed_copy(short_count, "UPDATE body SET intervals = 9143 WHERE name = 'MOON';");
    const std::string long_count = dir.file("long_count.sqlite");
    // The opposite error: intervals of 16 days would number 36576 / 16 = 2286, so this count is
    // one too many.
    make_changed_copy(long_count, "UPDATE body SET intervals = 2287 WHERE name = 'SUN';");
    const std::string wrong_version = dir.file("wrong_version.sqlite");
    // SQLite stores user_version for the application and gives it no meaning itself, so the reader
    // has to compare it.
    make_changed_copy(wrong_version, "PRAGMA user_version = 2;");
    const std::string missing = dir.file("no/such/file.sqlite");
    const std::string loop = dir.file("loop.sqlite");
    // A link to itself exists as a directory entry but cannot be opened. It therefore gives
    // KORVAL_MT_READ_FAILED and not KORVAL_MT_DATABASE_MISSING.
    ASSERT_EQ(::symlink(loop.c_str(), loop.c_str()), 0);

    struct Case {
        std::string path;
        int status;
    };
    const Case cases[] = {
        {text, KORVAL_MT_NOT_EPHEMERIS},          {empty, KORVAL_MT_NOT_EPHEMERIS},
        {truncated, KORVAL_MT_NOT_EPHEMERIS},     {header_only, KORVAL_MT_NOT_EPHEMERIS},
        {corrupt, KORVAL_MT_NOT_EPHEMERIS},       {corrupt_page, KORVAL_MT_NOT_EPHEMERIS},
        {nan_value, KORVAL_MT_NOT_EPHEMERIS},     {other_schema, KORVAL_MT_NOT_EPHEMERIS},
        {missing_table, KORVAL_MT_NOT_EPHEMERIS}, {missing_segment, KORVAL_MT_NOT_EPHEMERIS},
        {short_segment, KORVAL_MT_NOT_EPHEMERIS}, {bad_body, KORVAL_MT_NOT_EPHEMERIS},
        {unkeyed, KORVAL_MT_NOT_EPHEMERIS},       {duplicate_body, KORVAL_MT_NOT_EPHEMERIS},
        {extra_index, KORVAL_MT_NOT_EPHEMERIS},   {fractional_index, KORVAL_MT_NOT_EPHEMERIS},
        {blob_body, KORVAL_MT_NOT_EPHEMERIS},     {orphans, KORVAL_MT_NOT_EPHEMERIS},
        {short_count, KORVAL_MT_NOT_EPHEMERIS},   {long_count, KORVAL_MT_NOT_EPHEMERIS},
        {wrong_version, KORVAL_MT_NOT_EPHEMERIS}, {dir.path(), KORVAL_MT_NOT_EPHEMERIS},
        {tiny_interval, KORVAL_MT_NOT_EPHEMERIS},
        {missing, KORVAL_MT_DATABASE_MISSING},    {dir.file("missing.sqlite"), KORVAL_MT_DATABASE_MISSING},
        {loop, KORVAL_MT_READ_FAILED},
    };
    // Listed only after the last test file has been made, so a difference at the end can come only
    // from the attach and evaluation calls.
    const std::vector<std::string> files = dir.entries();
    const int selector = 7;
    ASSERT_EQ(korval_mt_attach(selector, mt_test::database_path()), KORVAL_MT_OK);
    for (const Case &c : cases) {
        EXPECT_EQ(korval_mt_attach(selector, c.path.c_str()), c.status) << c.path;
        double state[6];
        // A refused attach must leave the earlier database in use, so the evaluation is repeated
        // after each case and not just once at the end.
        EXPECT_EQ(eval("MOON", 51544.5, state, selector), KORVAL_MT_OK) << "after " << c.path;
    }
    EXPECT_EQ(dir.entries(), files) << "a file was created beside the databases";
    EXPECT_EQ(korval_mt_attach(selector, nullptr), KORVAL_MT_OK);
    double state[6];
    EXPECT_EQ(eval("MOON", 51544.5, state, selector), KORVAL_MT_UNKNOWN_CONNECTION);
}

// Reading never changes the file and leaves nothing beside it.
TEST(Errors, DatabaseIsNeverModified)
{
    mt_test::ScratchDir dir;
    const std::string copy = dir.file("de405.sqlite");
    const std::vector<unsigned char> before = mt_test::read_bytes(mt_test::database_path());
    mt_test::write_bytes(copy, before);
    ASSERT_EQ(korval_mt_attach(8, copy.c_str()), KORVAL_MT_OK);
    double state[6];
    // The uneven step makes 37 dates, from 37000 to 72902.8, which stay inside the span and fall
    // at varying places within the intervals.
    for (double mjd = 37000.0; mjd < 73000.0; mjd += 997.3) {
        ASSERT_EQ(eval("SUN", mjd, state, 8), KORVAL_MT_OK);
        ASSERT_EQ(eval("MOON", mjd, state, 8), KORVAL_MT_OK);
    }
    // Listed while the selector is still attached, so a journal or lock file kept only for the
    // life of the connection would be seen as well.
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"de405.sqlite"});
    // Compared inside EXPECT_TRUE so that a failure does not print the contents of both files.
    EXPECT_TRUE(mt_test::read_bytes(copy) == before);
}

// A database in WAL journal mode would need -shm and -wal files beside it:
// it is refused before SQLite sees it, in a writable directory and in a
// read-only one alike, with a message that says how to convert it; once
// converted, it attaches.
TEST(Errors, WalDatabaseIsRefusedAndNothingIsCreated)
{
    mt_test::ScratchDir dir;
    const std::string wal = dir.file("wal.sqlite");
    // The journal mode is recorded in the file itself and outlasts the connection. Closing the
    // last connection removes the -wal and -shm files, so the listing below should hold the
    // database alone.
    make_changed_copy(wal, "PRAGMA journal_mode=WAL;");
    const std::vector<std::string> files = dir.entries();
    ASSERT_EQ(files, std::vector<std::string>{"wal.sqlite"});
    EXPECT_EQ(korval_mt_attach(9, wal.c_str()), KORVAL_MT_WAL_DATABASE);
    EXPECT_EQ(dir.entries(), files);
    // Takes away write permission on the directory. The checks up to the second chmod are EXPECTs,
    // which do not return early, so the permission is restored even if one fails.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    EXPECT_EQ(korval_mt_attach(9, wal.c_str()), KORVAL_MT_WAL_DATABASE);
    EXPECT_EQ(dir.entries(), files);
    // Needed before the conversion, which may have to create files beside the database, and before
    // the scratch directory is removed.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    EXPECT_NE(std::strstr(korval_mt_message(KORVAL_MT_WAL_DATABASE), "PRAGMA journal_mode=DELETE"), nullptr);
    make_sqlite(wal, "PRAGMA journal_mode=DELETE;");
    EXPECT_EQ(korval_mt_attach(9, wal.c_str()), KORVAL_MT_OK);
    // Detaches before the scratch directory goes out of scope, so the selector does not keep
    // pointing at a file in it.
    EXPECT_EQ(korval_mt_attach(9, nullptr), KORVAL_MT_OK);
}

// The default database: KORVAL_EPHEMERIS when set (a bad setting is an
// error, never a fall-back), else the build tree's, found from the
// library's own file even when the current directory is elsewhere.
TEST(Errors, DefaultDatabaseSetting)
{
    mt_test::ScratchDir dir;
    const std::string text = dir.file("text.sqlite");
    mt_test::write_bytes(text, std::vector<unsigned char>(100, 'x'));
    const std::string copy = dir.file("copy.sqlite");
    mt_test::write_bytes(copy, mt_test::read_bytes(mt_test::database_path()));
    struct Case {
        const char *setting;  // null: unset
        int status;
    };
    const std::string missing = dir.file("missing.sqlite");
    // An empty setting still counts as set and gives KORVAL_MT_DATABASE_MISSING. The null case
    // comes last, so the variable is left unset for the part after the loop and for later tests.
    for (const Case c : {Case{missing.c_str(), KORVAL_MT_DATABASE_MISSING}, Case{"", KORVAL_MT_DATABASE_MISSING},
                         Case{text.c_str(), KORVAL_MT_NOT_EPHEMERIS}, Case{copy.c_str(), KORVAL_MT_OK},
                         Case{nullptr, KORVAL_MT_OK}}) {
        if (c.setting != nullptr) {
            ::setenv("KORVAL_EPHEMERIS", c.setting, 1);
        } else {
            ::unsetenv("KORVAL_EPHEMERIS");
        }
        // For the default selector, null means going back to the default choice. It succeeds even
        // under a bad setting, whose error appears only when the database is used. Without this
        // call, the database of the previous case could remain in use.
        ASSERT_EQ(korval_mt_attach(KORVAL_MT_DEFAULT_SELECTOR, nullptr), KORVAL_MT_OK);
        double state[6];
        EXPECT_EQ(eval("SUN", 51544.5, state), c.status) << (c.setting ? c.setting : "unset");
        double first = 0.0;
        double last = 0.0;
        EXPECT_EQ(korval_mt_span(KORVAL_MT_DEFAULT_SELECTOR, &first, &last), c.status);
    }
    // SQLite's ordinary way of opening would create the missing file, so its absence is checked
    // too.
    EXPECT_FALSE(mt_test::exists(missing));
    const std::string here = std::filesystem::current_path().string();
    ASSERT_EQ(::chdir(dir.path().c_str()), 0);
    // Attached afresh after the change of directory, so the search is made from here and not
    // answered by the database already open.
    ASSERT_EQ(korval_mt_attach(KORVAL_MT_DEFAULT_SELECTOR, nullptr), KORVAL_MT_OK);
    double state[6];
    EXPECT_EQ(eval("MOON", 51544.5, state), KORVAL_MT_OK);
    // The current directory belongs to the whole process, and later tests may use paths relative
    // to it.
    ASSERT_EQ(::chdir(here.c_str()), 0);
}

TEST(Errors, EveryStatusHasItsOwnMessage)
{
    std::set<std::string> messages;
    // Relies on the statuses being consecutive, with KORVAL_MT_WAL_DATABASE the last. A status
    // added after it needs a new upper limit here and in the count below.
    for (int status = KORVAL_MT_OK; status <= KORVAL_MT_WAL_DATABASE; ++status) {
        const char *message = korval_mt_message(status);
        ASSERT_NE(message, nullptr);
        EXPECT_GT(std::strlen(message), 5u);
        messages.insert(message);
    }
    // The set drops duplicates, so two statuses sharing a text would make it smaller. The + 1
    // counts KORVAL_MT_OK, which is 0.
    EXPECT_EQ(messages.size(), static_cast<std::size_t>(KORVAL_MT_WAL_DATABASE + 1));
    // Numbers outside the range must still give a non-null text, since a std::string is built from
    // it, and that text must differ from those of the real statuses.
    EXPECT_EQ(messages.count(korval_mt_message(99)), 0u);
    EXPECT_EQ(messages.count(korval_mt_message(-1)), 0u);
}

}  // namespace
