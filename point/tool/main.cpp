// korval-point: corrects pointings for velocity aberration with korval, and
// prints the states and writes the orbit records that the correction uses.
//
// Exit status: 0 on success, 1 for bad input or an output that cannot be
// written (the message names the file and line), 2 for a bad command line.
#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <new>
#include <string>

#include <CLI/CLI.hpp>

#include "command_line.h"
#include "host.h"
#include "output.h"
#include "korval_point_driver.h"

namespace kp = korval_point;

namespace {

// A number option read by parse_finite_number rather than CLI11's own
// conversion, so that every decimal gives the correctly rounded double.
CLI::Option *add_number(CLI::App *app, const std::string &name, double *target, const std::string &help)
{
    const std::string flag = name.substr(0, name.find(','));
    return app
        ->add_option_function<std::string>(
            name,
            [target, flag](const std::string &text) {
                if (!kp::parse_finite_number(text, target)) {
                    throw CLI::ValidationError(flag, "'" + text + "' is not a finite number");
                }
            },
            help)
        ->type_name("NUMBER");
}

// One argument as a shell reads it back: bare when it is plain, in single
// quotes when it holds printable ASCII only, else in $'...' with escapes;
// so the text is printable ASCII, valid in a TOML comment, whatever the
// argument held.
std::string shell_word(const std::string &arg)
{
    const bool plain = !arg.empty() && arg.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                              "0123456789-_.,/+=:@%") == std::string::npos;
    if (plain) {
        return arg;
    }
    const bool printable = std::all_of(arg.begin(), arg.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
    if (printable) {
        std::string quoted = "'";
        for (const char c : arg) {
            quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        }
        return quoted + "'";
    }
    return "$'" + kp::escaped_text(arg) + "'";
}

// The command line as a shell would read it back, for the record's header.
std::string quoted_command_line(int argc, char **argv)
{
    std::string line = "korval-point";
    for (int i = 1; i < argc; ++i) {
        line += " " + shell_word(argv[i]);
    }
    return line;
}

void add_ephemeris_option(CLI::App *cmd, std::string *path)
{
    cmd->add_option("--ephemeris", *path,
                    "ephemeris database of the Sun and the Moon (default: $KORVAL_EPHEMERIS, else the installed or "
                    "built de405.sqlite)")
        ->type_name("DB");
}

void add_time_scale_option(CLI::App *cmd, kp::TimeScale *scale, bool *given, const std::string &help)
{
    cmd->add_option_function<std::string>(
           "--time-scale",
           [scale, given](const std::string &text) {
               if (text == "tdt" || text == "et" || !kp::parse_time_scale(text, scale)) {
                   throw CLI::ValidationError("--time-scale", "'" + text + "' is not one of tdb, tt, tai, utc");
               }
               if (given != nullptr) {
                   *given = true;
               }
           },
           help)
        ->type_name("tdb|tt|tai|utc");
}

void define_correct(CLI::App *app, kp::CorrectOptions *o)
{
    CLI::App *cmd = app->add_subcommand("correct", "correct a table of pointings for velocity aberration");
    cmd->add_option("--orbit", o->orbit, "orbit record (TOML) or orbit ephemeris message (CCSDS OEM)")
        ->required()
        ->type_name("ORBIT");
    cmd->add_option("--input", o->input,
                    "pointings: a FITS table (.fits, .fits.gz) or a CSV (mjd or time, and ra,dec,pa or q1,q2,q3[,q4]) "
                    "('-': standard input)")
        ->type_name("FILE|-")
        ->capture_default_str();
    cmd->add_option("--output", o->output,
                    "corrected pointings, written atomically: FITS for a name ending in .fits, .fit or .fts, else CSV "
                    "('-': standard output)")
        ->type_name("FILE|-")
        ->capture_default_str();
    cmd->add_option_function<std::vector<std::string>>(
           "--column",
           [o](const std::vector<std::string> &texts) {
               std::vector<std::pair<std::string, std::string>> columns;
               for (const std::string &text : texts) {
                   const std::size_t eq = text.find('=');
                   if (eq == std::string::npos) {
                       throw CLI::ValidationError("--column", "'" + text + "' is not ROLE=NAME");
                   }
                   columns.emplace_back(text.substr(0, eq), text.substr(eq + 1));
               }
               const std::string wrong = kp::assign_columns(columns, &o->read);
               if (!wrong.empty()) {
                   throw CLI::ValidationError("--column", wrong);
               }
           },
           "the input column of a role, each role at most once (repeatable): time (ISO 8601 text in a CSV, "
           "mission seconds in FITS) or mjd; ra, dec, pa (degrees); q1, q2, q3 and q4 (the quaternion, q4 the "
           "scalar part, optional); quaternion (FITS: one column of q1..q4)")
        ->type_name("ROLE=NAME")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->allow_extra_args(false);
    add_time_scale_option(cmd, &o->read.scale, &o->read.scale_given,
                          "time scale of the input's times (default: a FITS table's TIMESYS; for a CSV, utc for ISO "
                          "times ending in Z, else tdb)");
    cmd->add_option_function<std::string>(
           "--hdu",
           [o](const std::string &text) {
               const std::string wrong = kp::hdu_choice_error(text);
               if (!wrong.empty()) {
                   throw CLI::ValidationError("--hdu", "'" + text + "' " + wrong);
               }
               o->read.hdu = text;
           },
           "FITS input: the table's HDU, by EXTNAME (case-insensitive) or by number (0 the primary HDU, 1 the first "
           "extension) (default: the first binary table with the time and attitude columns)")
        ->type_name("NAME|N");
    cmd->add_option_function<std::string>(
           "--output-format",
           [o](const std::string &text) {
               if (text != "csv" && text != "fits") {
                   throw CLI::ValidationError("--output-format", "'" + text + "' is neither csv nor fits");
               }
               o->format = text == "fits" ? kp::OutputFormat::fits : kp::OutputFormat::csv;
           },
           "output format, whatever the output's name")
        ->type_name("csv|fits");
    cmd->add_flag("--quaternion-out", o->quaternion_out,
                  "add the corrected quaternion (q1,q2,q3,q4; FITS Q_CORR), scalar last and non-negative");
    o->threads = kp::default_threads();
    cmd->add_option("--threads", o->threads, "rows corrected on this many threads at once (default: one per processor)")
        ->check(CLI::Range(1U, kp::max_threads))
        ->type_name("N");
    add_ephemeris_option(cmd, &o->ephemeris);
    korval_tools::add_progress_options(cmd, &o->progress);
}

void define_state(CLI::App *app, kp::StateOptions *o)
{
    CLI::App *cmd = app->add_subcommand("state", "print the observatory's, the Sun's and the Moon's velocities at a time");
    cmd->add_option("--orbit", o->orbit, "orbit record (TOML) or orbit ephemeris message (CCSDS OEM)")
        ->required()
        ->type_name("ORBIT");
    CLI::Option *mjd = add_number(cmd, "--mjd", &o->mjd, "Modified Julian Date")->type_name("MJD");
    CLI::Option *iso = cmd->add_option("--time", o->iso, "ISO 8601 date-time, 2025-01-01T12:00:00[.sss][Z]")
                           ->type_name("ISO");
    mjd->excludes(iso);
    iso->excludes(mjd);
    add_time_scale_option(cmd, &o->scale, &o->scale_given,
                          "time scale of --mjd or --time (default: tdb; a --time ending in Z: utc)");
    add_ephemeris_option(cmd, &o->ephemeris);
    cmd->callback([o, mjd, iso] {
        if (mjd->count() == 0 && iso->count() == 0) {
            throw CLI::RequiredError("--mjd or --time");
        }
        o->by_iso = iso->count() > 0;
        kp::TimeText t;
        const std::string wrong = o->by_iso ? kp::read_state_time(*o, &t) : "";
        if (!wrong.empty()) {
            throw CLI::ValidationError("--time", "'" + o->iso + "' " + wrong);
        }
    });
}

void define_orbit_record(CLI::App *app, kp::OrbitRecordOptions *o)
{
    CLI::App *cmd = app->add_subcommand("orbit-record", "write an orbit record from classical elements");
    kp::ElementDegrees &el = o->elements;
    add_number(cmd, "--semi-major-axis", &el.semi_major_axis, "semi-major axis, metres (at least the Earth's equatorial radius, " + kp::shortest_text(kp::earth_radius) + ")")->required();
    add_number(cmd, "--eccentricity", &el.eccentricity,
               "eccentricity, in [0, 1); the series is exact to e^3, refused beyond 1 mas of aberration error")
        ->required();
    add_number(cmd, "--inclination", &el.inclination, "inclination, degrees")->required();
    add_number(cmd, "--raan", &el.ascending_node, "right ascension of the ascending node, degrees")->required();
    add_number(cmd, "--arg-perigee", &el.arg_perigee, "argument of perigee, degrees")->required();
    add_number(cmd, "--mean-anomaly", &el.mean_anomaly, "mean anomaly at the epoch, degrees")->required();
    add_number(cmd, "--epoch", &el.epoch_mjd, "epoch of the elements, Modified Julian Date")->required();
    cmd->add_flag("--j2", el.j2_drifts, "add the secular drifts of the node, the perigee and the mean anomaly "
                                        "caused by the Earth's J2");
    add_number(cmd, "--mean-motion-rate", &el.mean_motion_rate,
               "second derivative of the mean anomaly, rad/s^2 (default 0)");
    cmd->add_flag("--allow-eccentric", o->allow_eccentric,
                  "write the record even when its series is off by more than 1 mas of aberration");
    add_number(cmd, "--gm", &el.gm,
               "gravitational parameter, m^3/s^2 (default the Earth's, " + kp::shortest_text(kp::earth_gm) + ")");
    add_time_scale_option(cmd, &o->scale, &o->scale_given,
                          "time scale of the record's epoch_time and of the times it is evaluated at (written as "
                          "time_scale; tdb without it)");
    cmd->add_option("--output", o->output, "orbit record to write, atomically ('-': standard output)")
        ->type_name("FILE|-")
        ->capture_default_str();
}

// The malloc arenas that the threads share.  glibc otherwise gives threads
// that allocate at once arenas of their own, up to 8 per processor, each
// reserving 64 MiB of address space, so that under an address-space limit
// (ulimit -v) a run on many threads failed for space it never used (with
// 8 arenas still, at some limits, on some runs).  The speed is the same
// (measured: 4x10^6 rows on 15 threads, CSV and FITS outputs).
constexpr int malloc_arenas = 2;

} // namespace

// Outside the handlers only the option table is built, which throws on a
// programming error alone: terminating then is right.
int main(int argc, char **argv) // NOLINT(bugprone-exception-escape)
{
    (void)mallopt(M_ARENA_MAX, malloc_arenas); // a hint: glibc's default where it is refused
    CLI::App app{"korval-point: corrects observatory pointings for velocity aberration"};
    app.require_subcommand(1);
    kp::CorrectOptions correct;
    kp::StateOptions state;
    kp::OrbitRecordOptions record;
    define_correct(&app, &correct);
    define_state(&app, &state);
    define_orbit_record(&app, &record);
    korval_tools::set_conventions(&app, "korval-point", kp::version_text,
                                  "print the versions and the default ephemeris, and exit");
    if (korval_tools::refuse_unknown_subcommand(app, "korval-point", argc, argv)) {
        return 2;
    }
    try {
        try {
            app.parse(argc, argv);
        } catch (const CLI::ParseError &e) {
            if (app.exit(e) != 0) {
                return 2;
            }
            kp::flush_standard_output(); // the help or the versions, written as any output is
            return 0;
        }
        record.command_line = quoted_command_line(argc, argv);
        if (app.got_subcommand("correct")) {
            return kp::run_correct(correct);
        }
        if (app.got_subcommand("state")) {
            return kp::run_state(state);
        }
        return kp::run_orbit_record(record);
    } catch (const std::bad_alloc &) {
        std::fprintf(stderr, "korval-point: out of memory (fewer --threads may do)\n");
        return 1;
    } catch (const std::exception &e) { // kp::InputError, kp::WriteError
        std::fprintf(stderr, "korval-point: %s\n", e.what());
        return 1;
    }
}
