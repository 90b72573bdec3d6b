// korval-ephem: builds a korval ephemeris database from DE405, prints a
// body's state from one, and describes one.
//
// Exit status: 0 on success, 1 for bad input or an output that cannot be
// written, 2 for a bad command line.
#include <CLI/CLI.hpp>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "command_line.h"
#include "database_writer.hpp"
#include "de405_source.hpp"
#include "known_answers.hpp"
#include "korval_mt.h"
#include "schema.hpp"
#include "sqlite_uri.hpp"

namespace {

// The selector this program attaches the databases it is given to.
constexpr int tool_selector = 0;

// Returns 1 so that a caller can write return report(...) and give the message and the exit status
// in one step.
int report(const std::string &what)
{
    std::fprintf(stderr, "korval-ephem: %s\n", what.c_str());
    return 1;
}

// status, or 1 with a message when what went to standard output could not
// all be written.
int written(int status)
{
    // printf only fills a buffer, so a full disk may show up no earlier than this flush, while
    // ferror remembers a write that failed before it. Without the check such a run would end with
    // status 0 and a truncated output. A failure here replaces the status passed in by 1.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        return report(std::string("standard output: cannot write: ") + std::strerror(errno));
    }
    return status;
}

int run_import(const std::string &source, const std::string &database, korval_tools::ProgressMode mode)
{
    korval_tools::Progress progress("korval-ephem", "sub-intervals", mode);
    const std::vector<korval_ephem::BodySeries> bodies = korval_ephem::read_de405(source);
    korval_ephem::check_known_answers(source, bodies);
    long total = 0;
    for (const korval_ephem::BodySeries &b : bodies) {
        total += static_cast<long>(b.intervals);
    }
    korval_ephem::write_database(database, source, bodies,
                                 [&](long done) { progress.update(done, static_cast<double>(total)); });
    progress.finish(total);
    std::printf("wrote %s from %s\n", database.c_str(), source.c_str());
    return 0;
}

// An MJD in the fewest digits that read back exactly ("73488.0000001",
// "1e+300"), so a message shows the time that was asked for.
std::string mjd_text(double mjd)
{
    char text[32];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, mjd);
    return std::string(text, end.ptr);
}

int run_state(const std::string &database, const std::string &body, double mjd)
{
    int selector = KORVAL_MT_DEFAULT_SELECTOR;
    if (!database.empty()) {
        selector = tool_selector;
        const int status = korval_mt_attach(selector, database.c_str());
        if (status != KORVAL_MT_OK) {
            return report(database + ": " + korval_mt_message(status));
        }
    }
    int request = KORVAL_MT_REQUEST_STATE;
    double seconds = KORVAL_SECONDS_PER_DAY * (mjd - KORVAL_MT_EPOCH_MJD);
    double state[6];
    int status = KORVAL_MT_OK;
    mt_cheby_set_pemo_conn(&selector);
    mt_eval_db_cheby(const_cast<char *>(body.c_str()), &request, &seconds, state, &status);
    if (status == KORVAL_MT_OUT_OF_SPAN) {
        double first = 0.0;
        double last = 0.0;
        korval_mt_span(selector, &first, &last);
        char span[64];
        (void)std::snprintf(span, sizeof span, " (covers MJD %.1f to %.1f)", first, last);
        return report("MJD " + mjd_text(mjd) + ": " + korval_mt_message(status) + span);
    }
    if (status != KORVAL_MT_OK) {
        return report(body + ": " + korval_mt_message(status));
    }
    std::printf("%s at MJD %.9f TDB (%.6f s since MJD 44239.0 TDB), ICRF\n", body.c_str(), mjd, seconds);
    std::printf("position km    %22.9f %22.9f %22.9f\n", state[0], state[1], state[2]);
    std::printf("velocity km/s  %22.12f %22.12f %22.12f\n", state[3], state[4], state[5]);
    return 0;
}

// Prints every row of a query, its columns separated by tabs.
void print_rows(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(db));
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            const auto *text = sqlite3_column_text(stmt, c);
            // sqlite3_column_text also converts numbers to text, so one format serves every column
            // type. It gives a null pointer for SQL NULL, which is printed as an empty field to
            // keep the later columns in place.
            std::printf("%s%s", c == 0 ? "  " : "\t", text != nullptr ? reinterpret_cast<const char *>(text) : "");
        }
        std::printf("\n");
    }
    // A statement left open would make sqlite3_close in run_info refuse to close the connection.
    sqlite3_finalize(stmt);
}

// The file is first attached through the component, so one that it rejects is reported in the
// component's own words. The tables are then read over a second, read-only connection opened here.
int run_info(const std::string &database)
{
    int status = korval_mt_attach(tool_selector, database.c_str());
    double first = 0.0;
    double last = 0.0;
    if (status == KORVAL_MT_OK) {
        status = korval_mt_span(tool_selector, &first, &last);
    }
    if (status != KORVAL_MT_OK) {
        return report(database + ": " + korval_mt_message(status));
    }
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(korval_mt::readonly_uri(database).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                        nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it must still be closed;
        // closing a null handle does nothing.
        sqlite3_close(db);
        return report(database + ": cannot open");
    }
    std::printf("%s: korval ephemeris database, MJD %.1f to %.1f (TDB)\nmetadata:\n", database.c_str(), first,
                last);
    try {
        print_rows(db, korval_mt::select_metadata_sql);
        std::printf("bodies (name, origin, first MJD, days per sub-interval, sub-intervals, terms):\n");
        print_rows(db, "SELECT name, origin, first_mjd, interval_days, intervals, coefficients FROM body ORDER BY name");
    } catch (const std::runtime_error &e) {
        // Caught here rather than in main so that the connection is closed and the message names
        // the database.
        sqlite3_close(db);
        return report(database + ": " + e.what());
    }
    sqlite3_close(db);
    return 0;
}

// The text of --version: the program's, SQLite's, and the default database.
std::string version_text()
{
    char path[PATH_MAX];
    const int status = korval_mt_path(KORVAL_MT_DEFAULT_SELECTOR, path, sizeof path);
    return std::string("korval-ephem ") + KORVAL_EPHEM_VERSION + "\nSQLite " + sqlite3_libversion() +
           "\ndefault ephemeris " +
           (status == KORVAL_MT_OK ? std::string(path) : std::string("(none: ") + korval_mt_message(status) + ")");
}

// The number that text is wholly, as CLI11 reads an option's number, or
// false.
bool whole_number(const char *text, double *value)
{
    char *end = nullptr;
    *value = std::strtod(text, &end);
    return end != text && *end == '\0';
}

// The message of an MJD that is not a finite number, a usage error.
int refuse_mjd(const char *text)
{
    std::fprintf(stderr, "korval-ephem: mjd: '%s' is not a finite number (see korval-ephem state --help)\n", text);
    return 2;
}

// CLI11 takes an argument that begins with '-' and then not a digit for an
// option, so "-.5" or "-inf" would never reach state's positional MJD.
// Such a number is written "-0.5" for it, in storage, and one that is not
// finite is refused as the MJD is: status 2 after the message, or 0.
int prepare_signed_numbers(int argc, char **argv, std::vector<std::string> *storage)
{
    if (argc < 2 || std::strcmp(argv[1], "state") != 0) {
        return 0;
    }
    storage->reserve(static_cast<std::size_t>(argc));
    for (int i = 2; i < argc; ++i) {
        double value = 0.0;
        if (argv[i][0] != '-' || std::isdigit(static_cast<unsigned char>(argv[i][1])) != 0 ||
            !whole_number(argv[i], &value)) {
            continue;
        }
        if (!std::isfinite(value)) {
            return refuse_mjd(argv[i]);
        }
        storage->push_back(std::string("-0") + (argv[i] + 1));
        argv[i] = storage->back().data();
    }
    return 0;
}

}  // namespace

// Outside the handlers only the option table is built, which throws on a
// programming error alone: terminating then is right.
int main(int argc, char **argv)  // NOLINT(bugprone-exception-escape)
{
    CLI::App app{"Builds, queries and describes korval ephemeris databases (Sun and Moon from JPL DE405)."};
    app.require_subcommand(1);

    std::string source = KORVAL_DE405_SOURCE;
    std::string database;
    CLI::App *import = app.add_subcommand("import", "Build a database from the DE405 table, atomically");
    import->add_option("--source", source, "DE405 table.f0i of casacore-data-jpl-de405")->capture_default_str();
    import->add_option("database", database, "Database file to write")->required();
    korval_tools::ProgressMode progress = korval_tools::ProgressMode::automatic;
    korval_tools::add_progress_options(import, &progress);

    std::string state_database;
    std::string body;
    double mjd = 0.0;
    CLI::App *state = app.add_subcommand("state", "Print a body's position and velocity at a TDB date");
    state->add_option("--database", state_database,
                      "Database file (default: $KORVAL_EPHEMERIS, else the installed or built de405.sqlite)");
    state->add_option("body", body, "SUN or MOON")->required();
    state->add_option("mjd", mjd, "Modified Julian Date, TDB")->required();

    std::string info_database;
    CLI::App *info = app.add_subcommand("info", "Describe a database");
    info->add_option("database", info_database, "Database file")->required();

    korval_tools::set_conventions(&app, "korval-ephem", version_text,
                                  "print the versions and the default database, and exit");
    if (korval_tools::refuse_unknown_subcommand(app, "korval-ephem", argc, argv)) {
        return 2;
    }
    std::vector<std::string> rewritten;
    if (prepare_signed_numbers(argc, argv, &rewritten) != 0) {
        return 2;
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError &e) {
        return app.exit(e) == 0 ? written(0) : 2; // the help or the versions, on standard output
    }
    try {
        int status = 0;
        if (import->parsed()) {
            status = run_import(source, database, progress);
        } else if (state->parsed()) {
            if (!std::isfinite(mjd)) {
                return refuse_mjd(state->get_option("mjd")->results().front().c_str());
            }
            status = run_state(state_database, body, mjd);
        } else {
            status = run_info(info_database);
        }
        return written(status);
    } catch (const std::exception &e) {
        return report(e.what());
    }
}
