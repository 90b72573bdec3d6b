// The three commands of korval-point.
#include <cmath>
#include <cstdio>
#include <iostream>

#include <unistd.h>

#include "host.h"
#include "output.h"

namespace korval_point {

namespace {

constexpr double speed_of_light = 299792458.0;             /* m/s */
constexpr double rad_to_arcsec = 206264.80624709636;       /* 648000/pi */
constexpr long progress_every = 10000;                     /* rows between progress lines */

// A row count on standard error, only when that is a terminal.
class Progress {
public:
    // The terminal test is made once, here. With standard error redirected to a file or a pipe,
    // shown_ stays false and neither the counts nor the closing newline are written.
    Progress() : shown_(isatty(STDERR_FILENO) == 1) {}
    void row(long rows)
    {
        // For 25000 rows this prints at 10000 and 20000, so the last count shown can fall short of
        // the total, and an input under 10000 rows prints nothing.
        if (shown_ && rows % progress_every == 0) {
            std::fprintf(stderr, "\rkorval-point: %ld rows", rows);
            printed_ = true;
        }
    }
    // Runs also when an exception leaves correct_rows, so a message printed after that starts on a
    // line of its own instead of behind the last count, which ends without a newline.
    ~Progress()
    {
        if (printed_) {
            std::fputc('\n', stderr);
        }
    }

private:
    bool shown_;
    bool printed_ = false;
};

// The field order must match the header line that correct_rows writes. shortest_text makes each
// number read back as the same double.
void write_row(std::FILE *out, const Pointing &p, const CorrectedPointing &c)
{
    std::fprintf(out, "%s,%s,%s,%s,%s\n", shortest_text(p.mjd).c_str(), shortest_text(c.ra).c_str(),
                 shortest_text(c.dec).c_str(), shortest_text(c.pa).c_str(),
                 shortest_text(c.correction_arcsec).c_str());
}

// Handles one row at a time, so memory does not grow with the number of rows. A row that throws
// ends the run with the earlier rows already put into out.
void correct_rows(PointingReader *reader, const KORVAL_ORBIT_MODEL &orbit, const std::string &source,
                  std::FILE *out)
{
    std::fputs("mjd,ra,dec,pa,correction_arcsec\n", out);
    Progress progress;
    Pointing p;
    long rows = 0;
    while (reader->next(&p)) {
        const std::string where = source + ":" + std::to_string(p.line);
        const RoadVelocities v = road_velocities(orbit, p.mjd, where);
        write_row(out, p, correct_pointing(p.c2s, v.net_vel));
        progress.row(++rows);
    }
}

double length(const KORVAL_VECTOR &v)
{
    return std::sqrt((v.vec[0] * v.vec[0] + v.vec[1] * v.vec[1]) + v.vec[2] * v.vec[2]);
}

void print_vector(const char *label, const KORVAL_VECTOR &v, const char *unit, const char *note)
{
    std::printf("%-14s %17.6f %17.6f %17.6f %17.6f %-4s %s\n", label, v.vec[0], v.vec[1], v.vec[2], length(v), unit,
                note);
}

// Labels the angles as degrees, so it must be given the elements as the user entered them, before
// run_orbit_record turns them to radians.
std::string elements_summary(const ClassicalElements &el)
{
    const auto t = shortest_text;
    return "a = " + t(el.semi_major_axis) + " m, e = " + t(el.eccentricity) + ", i = " + t(el.inclination) +
           " deg,\nnode = " + t(el.ascending_node) + " deg, perigee = " + t(el.arg_perigee) +
           " deg, mean anomaly = " + t(el.mean_anomaly) + " deg at MJD " + t(el.epoch_mjd) + ",\nGM = " + t(el.gm) +
           " m^3/s^2, d2M/dt2 = " + t(el.mean_motion_rate) + " rad/s^2, secular J2 drifts: " +
           (el.j2_drifts ? "yes" : "no");
}

} // namespace

int run_correct(const CorrectOptions &options)
{
    refuse_output_over(options.output, options.input, "input");
    refuse_output_over(options.output, options.orbit, "orbit record");
    // Has to come before the first road_velocities call, which needs the chosen ephemeris already
    // attached.
    use_ephemeris(options.ephemeris);
    const KORVAL_ORBIT_MODEL orbit = load_orbit_record(options.orbit);
    std::ifstream file;
    const bool from_stdin = options.input == "-";
    if (!from_stdin) {
        open_input(options.input, &file);
    }
    const std::string source = from_stdin ? "<stdin>" : options.input;
    PointingReader reader(from_stdin ? std::cin : file, source);
    AtomicOutput out(options.output);
    correct_rows(&reader, orbit, source, out.stream());
    // Reached only when every row was corrected; an exception from correct_rows skips it.
    out.commit();
    return 0;
}

int run_state(const StateOptions &options)
{
    use_ephemeris(options.ephemeris);
    const KORVAL_ORBIT_MODEL orbit = load_orbit_record(options.orbit);
    // There is no input line to name here, so a message about the time starts with the option
    // instead.
    const RoadVelocities v = road_velocities(orbit, options.mjd, "--mjd");
    std::printf("orbit record   %s (epoch MJD %s)\n", options.orbit.c_str(), shortest_text(orbit.epoch_time).c_str());
    std::printf("time           MJD %s, %s days from the epoch (TDB for the Sun and the Moon)\n",
                shortest_text(options.mjd).c_str(), shortest_text(options.mjd - orbit.epoch_time).c_str());
    std::printf("%-14s %17s %17s %17s %17s\n", "", "x", "y", "z", "length");
    print_vector("position", v.kesh_pos, "m", "observatory, frame of the orbit record");
    print_vector("velocity", v.kesh_vel, "m/s", "observatory");
    print_vector("Sun velocity", v.sun_vel, "m/s", "Sun relative to the Earth-Moon barycentre");
    print_vector("Moon velocity", v.moon_vel, "m/s", "Moon relative to the Earth");
    print_vector("net velocity", v.net_vel, "m/s", "observer relative to the Sun");
    // The arc sine gives the shift for a direction at right angles to the velocity: 30000 m/s
    // gives 1.0007e-4 rad, printed as 20.641 arcsec.
    std::printf("largest aberration |net velocity| / c: %.3f arcsec\n",
                std::asin(length(v.net_vel) / speed_of_light) * rad_to_arcsec);
    flush_standard_output();
    return 0;
}

int run_orbit_record(const OrbitRecordOptions &options)
{
    // Works on a copy because the header text below still needs the angles in degrees.
    ClassicalElements el = options.elements;
    el.inclination *= KORVAL_DEG_TO_RAD;
    el.ascending_node *= KORVAL_DEG_TO_RAD;
    el.arg_perigee *= KORVAL_DEG_TO_RAD;
    el.mean_anomaly *= KORVAL_DEG_TO_RAD;
    const KORVAL_ORBIT_MODEL record = orbit_record_from_elements(el);
    const std::string header = "Written by korval-point orbit-record with\n  " + options.command_line +
                               "\nfrom the elements\n" + elements_summary(options.elements);
    // Opened only after the record has been derived, so elements that are refused throw before the
    // output is touched.
    AtomicOutput out(options.output);
    std::fputs(format_orbit_record(record, header).c_str(), out.stream());
    out.commit();
    return 0;
}

} // namespace korval_point
