// The commands of korval-point: correct drives a row through the stages in
// order (read, time, attitude, velocities, correct, write), state prints
// the velocities behind one time, orbit-record writes a record.
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>

#include <erfa.h>
#include <erfaextra.h>
#include <fitsio.h>

#include "host.h"
#include "korval_elementary.h"
#include "output.h"
#include "korval_point_velocities.h"
#include "korval_point_driver.h"

namespace korval_point {

namespace {

// A warning given once per run, at the first place it concerns.
class OnceWarning {
public:
    // The text is fixed here, so only the place varies between calls of at.
    explicit OnceWarning(std::string text) : text_(std::move(text)) {}
    void at(const std::string &place)
    {
        // Later places are dropped silently: three far rows in one run give one line, naming the
        // first. No lock is taken, so calls on one object must not overlap.
        if (!given_) {
            std::fprintf(stderr, "korval-point: warning: %s: %s\n", place.c_str(), text_.c_str());
            given_ = true;
        }
    }

private:
    std::string text_;
    bool given_ = false;
};

// For UTC dates that ERFA's leap-second table does not cover.
OnceWarning leap_warning()
{
    // Each call returns a fresh object whose warning is still unspent, so a caller that meets many
    // rows must keep one object for the whole run, as run_correct does.
    return OnceWarning("the UTC date lies outside ERFA's leap-second table (before 1960 or past its end); TAI - UTC "
                       "is extrapolated");
}

// For times far from the epoch of the orbit's record.
OnceWarning epoch_warning(const Orbit &orbit)
{
    // The path and the epoch are copied into the text now, so the warning does not need the orbit
    // afterwards.
    return OnceWarning("the time lies more than " + shortest_text(record_days_from_epoch) +
                       " days from the epoch of the orbit record " + orbit.path + " (MJD " +
                       shortest_text(orbit.record.epoch_time) + "), where its mean elements may not hold");
}

// An explicit format wins over the output's name: csv asked for with the name a.fits gives CSV.
// Only by_name looks at the name.
bool fits_output(const CorrectOptions &o)
{
    return o.format == OutputFormat::by_name ? fits_output_name(o.output) : o.format == OutputFormat::fits;
}

// The Euclidean norm, in the unit of the components, so (3, 4, 0) gives 5.
double length(const KORVAL_VECTOR &v)
{
    return std::sqrt((v.vec[0] * v.vec[0] + v.vec[1] * v.vec[1]) + v.vec[2] * v.vec[2]);
}

void print_vector(const char *label, const KORVAL_VECTOR &v, const char *unit, const char *note)
{
    // The widths 14 and 17 match the heading line that run_state prints above these rows; change
    // them together.
    std::printf("%-14s %17.6f %17.6f %17.6f %17.6f %-4s %s\n", label, v.vec[0], v.vec[1], v.vec[2], length(v), unit,
                note);
}

// The orbit's and the time's lines of state: the time as given (scale, mjd)
// and as the orbit record and the Sun and the Moon take it.
void print_orbit_and_time(const Orbit &orbit, TimeScale scale, double mjd, const RowTimes &times)
{
    if (orbit.ephemeris) {
        // front() and back() need at least one segment. The range printed runs from the first
        // start to the last stop, each in its own segment's time system, and does not show gaps
        // between segments.
        const std::vector<OemSegment> &segments = orbit.ephemeris->segments();
        std::printf("ephemeris      %s (%zu segment%s, usable from %s %s to %s %s)\n", orbit.path.c_str(),
                    segments.size(), segments.size() == 1 ? "" : "s", segments.front().start_text.c_str(),
                    segments.front().time_system.c_str(), segments.back().stop_text.c_str(),
                    segments.back().time_system.c_str());
        std::printf("time           MJD %s %s (for the ephemeris, taken to its time line)\n",
                    shortest_text(mjd).c_str(), scale_name(scale));
    } else {
        const std::string t = shortest_text(times.orbit_mjd);
        // Signed: an orbit time of 60010.5 with an epoch of 60000 prints 10.5 days, and a time
        // before the epoch prints a negative count.
        const std::string days = shortest_text(times.orbit_mjd - orbit.record.epoch_time);
        const std::string epoch = shortest_text(orbit.record.epoch_time);
        // With both scales TDB the given time, the record's time and the ephemeris time are one
        // number, so a single line serves and the return skips the TDB line at the end.
        if (orbit.scale == TimeScale::tdb && scale == TimeScale::tdb) {
            std::printf("orbit record   %s (epoch MJD %s)\n", orbit.path.c_str(), epoch.c_str());
            std::printf("time           MJD %s, %s days from the epoch (TDB for the Sun and the Moon)\n", t.c_str(),
                        days.c_str());
            return;
        }
        const char *record_scale = scale_name(orbit.scale);
        std::printf("orbit record   %s (epoch MJD %s %s)\n", orbit.path.c_str(), epoch.c_str(), record_scale);
        // A UTC time with a TT record gives three time lines (UTC as given, TT, TDB); a TT time
        // with a TT record gives only the last two.
        if (scale != orbit.scale) {
            std::printf("time           MJD %s %s (as given)\n", shortest_text(mjd).c_str(), scale_name(scale));
        }
        std::printf("time           MJD %s %s, %s days from the epoch (%s for the orbit record)\n", t.c_str(),
                    record_scale, days.c_str(), record_scale);
    }
    std::printf("TDB            MJD %s (TDB for the Sun and the Moon)\n", shortest_text(times.tdb_mjd).c_str());
}

// Takes the elements in degrees, as they were typed, not the radians that the record is computed
// from, so that the header can be compared with the command line.
std::string elements_summary(const ElementDegrees &el)
{
    const auto t = shortest_text;
    return "a = " + t(el.semi_major_axis) + " m, e = " + t(el.eccentricity) + ", i = " + t(el.inclination) +
           " deg,\nnode = " + t(el.ascending_node) + " deg, perigee = " + t(el.arg_perigee) +
           " deg, mean anomaly = " + t(el.mean_anomaly) + " deg at MJD " + t(el.epoch_mjd) + ",\nGM = " + t(el.gm) +
           " m^3/s^2, d2M/dt2 = " + t(el.mean_motion_rate) + " rad/s^2, secular J2 drifts: " +
           (el.j2_drifts ? "yes" : "no");
}

} // namespace

// Called twice for one run: by the option callback in main.cpp, where a bad text is a command-line
// error (status 2), and by run_state, which needs the parsed value. scale_given tells the parser
// whether options.scale was chosen or is only the default.
std::string read_state_time(const StateOptions &options, TimeText *t)
{
    TimeTextForms forms;
    forms.scale_given = options.scale_given;
    return parse_time_text(options.iso, options.scale, forms, t);
}

std::string version_text()
{
    // These macros give the version of the CFITSIO header compiled against, whereas eraVersion()
    // asks the ERFA library itself.
    const std::string cfitsio = std::to_string(CFITSIO_MAJOR) + "." + std::to_string(CFITSIO_MINOR) + "." +
                                std::to_string(CFITSIO_MICRO);
    return std::string("korval-point ") + point_version() + "\nlibkorval " + point_version() +
           "\nCFITSIO " + cfitsio + "\nERFA " + eraVersion() + "\ndefault ephemeris " + ephemeris_path();
}

// Failures leave as exceptions, which main turns into status 1; the output is committed only after
// correct_input has returned.
int run_correct(const CorrectOptions &options)
{
    korval_tools::Progress progress("korval-point", "rows", options.progress);
    // The refusals come before the output is opened, so that a run cannot replace one of its own
    // inputs.
    refuse_output_over(options.output, options.input, "input");
    refuse_output_over(options.output, options.orbit, "orbit record");
    use_ephemeris(options.ephemeris);
    // Without --ephemeris the database in use is the default one, so that path is compared instead
    // and the message names it so.
    refuse_output_over(options.output, options.ephemeris.empty() ? ephemeris_path() : options.ephemeris,
                       options.ephemeris.empty() ? "default ephemeris" : "ephemeris");
    const Orbit orbit = load_orbit(options.orbit);
    CorrectionOutput output;
    output.fits = fits_output(options);
    output.quaternion = options.quaternion_out;
    output.name = options.output == "-" ? "<stdout>" : options.output;
    // Opened before the output, so an input that cannot be opened ends the run before any output
    // is begun.
    PointingInput in(options.input, options.read);
    AtomicOutput out(options.output);
    output.file = out.temporary();
    // The event handlers below hold these and the row counts by reference, so all of them must
    // outlive correct_input.
    OnceWarning leap = leap_warning(), epoch = epoch_warning(orbit);
    CorrectionEvents events;
    events.dubious = [&](const std::string &place) { leap.at(place); };
    events.far = [&](const std::string &place) { epoch.at(place); };
    long rows_read = 0, written = 0;
    events.read = [&](long rows) { rows_read = rows; };
    events.written = [&](long rows) {
        written = rows;
        // The expected total is asked for again at each report, from the rows read so far, as it
        // may not be known at the start.
        progress.update(rows, in.expected_rows(rows_read));
    };
    events.threads = [&](unsigned started) {
        std::fprintf(stderr, "korval-point: warning: only %u of the %u threads asked for could start; the rows are "
                             "corrected on those\n", started, options.threads);
    };
    correct_input(in, orbit, options.threads, output, out.stream(), events);
    // Commit precedes the final progress report, so a failed commit is never reported as finished.
    out.commit();
    progress.finish(written);
    return 0;
}

int run_state(const StateOptions &options)
{
    use_ephemeris(options.ephemeris);
    const Orbit orbit = load_orbit(options.orbit);
    const char *flag = options.by_iso ? "--time" : "--mjd";
    // An MJD goes in whole as day with fraction 0. An ISO time arrives split: 2025-01-01T12:00:00
    // gives day 60676 and fraction 0.5.
    double day = options.mjd, fraction = 0.0;
    TimeScale scale = options.scale;
    if (options.by_iso) {
        TimeText t;
        const std::string wrong = read_state_time(options, &t);
        if (!wrong.empty()) {
            throw InputError(std::string(flag) + ": '" + options.iso + "' " + wrong);
        }
        day = static_cast<double>(t.day);
        fraction = t.fraction();
        scale = t.scale;
    }
    bool dubious = false;
    RowTimes times{};
    try {
        times = row_times(day, fraction, scale, &dubious, orbit.scale);
    } catch (const InputError &e) {
        // Rethrown with the option's name in front, so the message says which argument to change;
        // errors from load_orbit stay outside this and keep their own text.
        throw InputError(std::string(flag) + ": " + e.what());
    }
    if (dubious) {
        leap_warning().at(flag);
    }
    RoadVelocities v;
    try {
        v = road_velocities(orbit, times);
    } catch (const InputError &e) {
        throw InputError(std::string(flag) + ": " + e.what());
    }
    // Tested only once the velocities exist, so a time that road_velocities refuses gives its
    // error without this warning as well.
    if (far_from_epoch(orbit, times)) {
        epoch_warning(orbit).at(flag);
    }
    print_orbit_and_time(orbit, scale, day + fraction, times);
    std::printf("%-14s %17s %17s %17s %17s\n", "", "x", "y", "z", "length");
    print_vector("position", v.kesh_pos, "m",
                 orbit.ephemeris ? "observatory, Earth-centred ICRF" : "observatory, frame of the orbit record");
    print_vector("velocity", v.kesh_vel, "m/s", "observatory");
    print_vector("Sun velocity", v.sun_vel, "m/s", "Sun relative to the Earth-Moon barycentre");
    print_vector("Moon velocity", v.moon_vel, "m/s", "Moon relative to the Earth");
    print_vector("net velocity", v.net_vel, "m/s", "observer relative to the Sun");
    // The shift is largest for a direction at right angles to the velocity, where its sine is v/c:
    // 30000 m/s gives 1.0007e-4 rad, about 20.641 arcsec.
    std::printf("largest aberration |net velocity| / c: %.3f arcsec\n",
                elementary::asin(length(v.net_vel) / KORVAL_SPEED_OF_LIGHT) / KORVAL_ARCSEC_TO_RAD);
    flush_standard_output();
    return 0;
}

int run_orbit_record(const OrbitRecordOptions &options)
{
    refuse_output_over(options.output, ephemeris_path(), "default ephemeris");
    const ElementDegrees &d = options.elements;
    // Filled by position, so the order must follow the fields of ClassicalElements. Only the four
    // angles are converted (97.5 degrees becomes about 1.7017 rad); the mean motion rate is
    // already in rad/s^2.
    const ClassicalElements el = {d.semi_major_axis,
                                  d.eccentricity,
                                  d.inclination * KORVAL_DEG_TO_RAD,
                                  d.ascending_node * KORVAL_DEG_TO_RAD,
                                  d.arg_perigee * KORVAL_DEG_TO_RAD,
                                  d.mean_anomaly * KORVAL_DEG_TO_RAD,
                                  d.epoch_mjd,
                                  d.gm,
                                  d.j2_drifts,
                                  d.mean_motion_rate};
    const KORVAL_ORBIT_MODEL record = orbit_record_from_elements(el);
    const SeriesError error = series_error(record);
    const double error_mas = error.aberration / series_error_limit; /* the limit is 1 mas */
    // Printed for every record, not just refused ones, and to stderr, because stdout may be
    // carrying the record itself.
    std::fprintf(stderr, "korval-point: e = %s: the series of this record is off by up to %.3g m/s of velocity, "
                         "%.3g mas of aberration (its e^4 term)\n",
                 shortest_text(el.eccentricity).c_str(), error.velocity, error_mas);
    // An error equal to the limit passes. The check stands before AtomicOutput, so a refused
    // record does not touch the output.
    if (error.aberration > series_error_limit && !options.allow_eccentric) {
        throw InputError("elements: e = " + shortest_text(el.eccentricity) +
                         " is too eccentric for the series (more than 1 mas); --allow-eccentric writes the record "
                         "anyway");
    }
    const std::string header = "Written by korval-point orbit-record with\n  " + options.command_line +
                               "\nfrom the elements\n" + elements_summary(d);
    AtomicOutput out(options.output);
    // Left empty unless the scale was given, so that the default tdb is not written as if the user
    // had stated it.
    const std::optional<TimeScale> scale =
        options.scale_given ? std::optional<TimeScale>(options.scale) : std::nullopt;
    std::fputs(format_orbit_record(record, header, scale).c_str(), out.stream());
    out.commit();
    return 0;
}

} // namespace korval_point
