// The moving-target component, korval-point's orbit record and orbit, and
// its attitude builder, for the Python package.
#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <pybind11/stl.h>

#include "arrays.h"
#include "korval_mt.h"
#include "korval_point.h"
#include "korval_point_velocities.h"
#include "module.h"

namespace korval_python {

namespace {

using Status = Flag;

// The component's state of body at each mjd, km and km/s, and the status of
// each evaluation; the times are converted as KORVAL_cheby converts them.
py::tuple mt_state(const std::string &body, const array_of<Scalar> &mjd, int selector)
{
    // Called only for its check: a body holding a NUL raises ValueError here, before the loop
    // starts. The lambda may hold body by reference because apply runs every record before it
    // returns.
    whole_text(body, "mt.state: the body");
    return apply(
        "mt.state",
        [&body, selector](const double &t, KORVAL_VECTOR *position, KORVAL_VECTOR *velocity, int *status) {
            // The evaluator takes its text and numbers through non-const pointers, so each record
            // hands it fresh local copies and body itself stays untouched.
            std::string target = body;
            int connection = selector;
            int request = KORVAL_MT_REQUEST_STATE;
            // Days from the component's epoch become seconds: a time equal to KORVAL_MT_EPOCH_MJD
            // gives 0, one half a day later gives half of KORVAL_SECONDS_PER_DAY, and earlier
            // times are negative.
            double seconds = KORVAL_SECONDS_PER_DAY * (t - KORVAL_MT_EPOCH_MJD);
            double state[6];
            // The connection is not an argument of the evaluation but a setting made beforehand,
            // so this call has to come first. It is put back to the default selector afterwards,
            // not to whatever was set before.
            mt_cheby_set_pemo_conn(&connection);
            mt_eval_db_cheby(target.data(), &request, &seconds, state, status);
            int default_connection = KORVAL_MT_DEFAULT_SELECTOR;
            mt_cheby_set_pemo_conn(&default_connection);
            // On any other status nothing is copied out of state, so the row keeps the NaNs that
            // run filled in through blank, and its status tells why.
            if (*status == KORVAL_MT_OK) {
                *position = {{state[0], state[1], state[2]}};
                *velocity = {{state[3], state[4], state[5]}};
            }
        },
        In<Scalar>{}, Out<Vector, Vector, Status>{}, std::index_sequence_for<Scalar>{}, mjd);
}

py::tuple mt_span(int selector)
{
    // A failed query raises nothing: the status travels in the tuple beside first and last, which
    // stay 0.0 if the call does not write them. The caller has to look at the status before using
    // the span.
    double first = 0.0, last = 0.0;
    const int status = korval_mt_span(selector, &first, &last);
    return py::make_tuple(status, first, last);
}

// The path of the database attached to selector, or None.
std::optional<std::string> mt_path(int selector)
{
    char path[PATH_MAX];
    // Every status other than KORVAL_MT_OK becomes None, so the reason is not passed on. The
    // buffer is read only after success.
    if (korval_mt_path(selector, path, sizeof path) != KORVAL_MT_OK) {
        return std::nullopt;
    }
    return std::string(path);
}

// The ephemeris message's state at each row's time, metres and m/s, as the
// road takes it; the index of the first time without a state (-1 for none)
// and its message.
py::tuple orbit_state(const korval_point::Orbit &orbit, const array_of<Scalar> &day, const array_of<Scalar> &fraction,
                      const std::string &scale_name)
{
    korval_point::TimeScale scale = korval_point::TimeScale::tdb;
    // Two causes share this one error: a scale name that does not parse, and an orbit built from a
    // record, which has no ephemeris to evaluate.
    if (!korval_point::parse_time_scale(scale_name, &scale) || !orbit.ephemeris) {
        throw py::value_error("orbit_state: an ephemeris message and a time scale");
    }
    // A Scalar has no core dimensions, so rows_of accepts only a one-dimensional array here. The
    // index counts from 0 and is printed from 1, so a bad day array is reported as argument 1.
    const py::ssize_t n = rows_of<Scalar>(day, "orbit_state", 0);
    if (rows_of<Scalar>(fraction, "orbit_state", 1) != n) {
        throw py::value_error("orbit_state: one fraction per day");
    }
    // Unlike the outputs of run, these rows are not filled with NaN first. When bad is not -1,
    // only the rows before it have been written.
    array_of<Vector> position = make_output<Vector>(n), velocity = make_output<Vector>(n);
    py::ssize_t bad = -1;
    std::string message;
    {
        py::gil_scoped_release unlocked;
        // The loop ends at the first failing row. If row 2 of 5 fails, rows 0 and 1 are stored,
        // bad is 2, the message starts with "row 2: " and rows 3 and 4 are never tried.
        for (py::ssize_t i = 0; i < n && bad < 0; ++i) {
            try {
                bool dubious = false;
                const double d = day.data()[i], f = fraction.data()[i];
                // Thrown as an InputError so that a NaN or infinite time takes the same path as a
                // refused one: the catch below turns it into bad and message, and no exception
                // reaches Python.
                if (!std::isfinite(d) || !std::isfinite(f)) {
                    throw korval_point::InputError("the time is not a finite MJD");
                }
                const korval_point::RowTimes t = korval_point::row_times(d, f, scale, &dubious);
                const korval_point::OemState s = orbit.ephemeris->state_at(t.instant, t.line);
                store<Vector>(position.mutable_data(), i, s.pos);
                store<Vector>(velocity.mutable_data(), i, s.vel);
            } catch (const korval_point::InputError &e) {
                bad = i;
                message = "row " + std::to_string(i) + ": " + e.what();
            }
        }
    }
    return py::make_tuple(position, velocity, bad, message);
}

int mt_attach(int selector, const std::optional<std::string> &path)
{
    // whole_text returns a reference to the caller's own string, so the pointer stays valid for
    // the whole call. None is passed on as a null pointer.
    const char *file = path ? whole_text(*path, "mt.attach: the path").c_str() : nullptr;
    py::gil_scoped_release unlocked;
    return korval_mt_attach(selector, file);
}

std::vector<double> record_fields(const KORVAL_ORBIT_MODEL &r)
{
    // The fields come out in the order the struct declares them. The assertion in Kind fixes the
    // record at exactly 21 doubles, which is what makes this byte copy fit; record_of is the
    // inverse.
    std::vector<double> fields(Orbit::size);
    std::memcpy(fields.data(), &r, sizeof r);
    return fields;
}

KORVAL_ORBIT_MODEL record_of(const std::vector<double> &fields)
{
    // Must come before the copy, which reads a whole record whatever the vector holds: with 20
    // fields it would run past the end.
    if (fields.size() != Orbit::size) {
        throw py::value_error("an orbit record has 21 fields");
    }
    KORVAL_ORBIT_MODEL r;
    std::memcpy(&r, fields.data(), sizeof r);
    return r;
}

// The record of elements given as on korval-point's command line, the four
// angles in degrees, converted as korval-point orbit-record converts them;
// refused, as there, when its series is off by more than 1 mas of
// aberration unless allow_eccentric.
std::vector<double> from_elements(double semi_major_axis, double eccentricity, double inclination,
                                  double ascending_node, double arg_perigee, double mean_anomaly, double epoch,
                                  bool j2, double mean_motion_rate, double gm, bool allow_eccentric)
{
    // Filled by position, so the order must follow the struct's members and not this function's
    // parameters: gm and j2 go before mean_motion_rate. Only the four angles are scaled, 180
    // degrees becoming pi.
    const korval_point::ClassicalElements el{semi_major_axis,
                                             eccentricity,
                                             inclination * KORVAL_DEG_TO_RAD,
                                             ascending_node * KORVAL_DEG_TO_RAD,
                                             arg_perigee * KORVAL_DEG_TO_RAD,
                                             mean_anomaly * KORVAL_DEG_TO_RAD,
                                             epoch,
                                             gm,
                                             j2,
                                             mean_motion_rate};
    const KORVAL_ORBIT_MODEL record = korval_point::orbit_record_from_elements(el);
    // The error is measured on the finished record, so the record is built first. allow_eccentric
    // does not skip the measurement, it only stops the refusal.
    if (korval_point::series_error(record).aberration > korval_point::series_error_limit && !allow_eccentric) {
        throw korval_point::InputError("elements: e = " + korval_point::shortest_text(eccentricity) +
                                       " is too eccentric for the series (more than 1 mas); allow_eccentric=True "
                                       "makes the record anyway");
    }
    return record_fields(record);
}

korval_point::TimeScale scale_of(const std::string &key)
{
    korval_point::TimeScale scale = korval_point::TimeScale::tdb;
    // Turns a failed parse into a ValueError quoting the key; the TDB set above is just a starting
    // value and is never returned after a failure.
    if (!korval_point::parse_time_scale(key, &scale)) {
        throw py::value_error("'" + key + "' is not a time scale (tdb, tt, tai or utc)");
    }
    return scale;
}

// A record's fields and the key of its time scale.
py::tuple record_and_scale(const KORVAL_ORBIT_MODEL &record, korval_point::TimeScale scale)
{
    return py::make_tuple(record_fields(record), std::string(korval_point::scale_key(scale)));
}

// The orbit record in the file at path, read as korval-point reads --orbit;
// an orbit ephemeris message is refused here.
py::tuple load_record(const std::string &path)
{
    const korval_point::Orbit orbit = korval_point::load_orbit(whole_text(path, "the orbit record's path"));
    // load_orbit accepts both kinds of file, and a filled ephemeris is what tells them apart.
    if (orbit.ephemeris) {
        throw korval_point::InputError(path + ": an orbit ephemeris message, not an orbit record");
    }
    return record_and_scale(orbit.record, orbit.scale);
}

} // namespace

void define_host(py::module_ &m)
{
    m.def("mt_state", mt_state);
    m.def("mt_span", mt_span);
    m.def("mt_attach", mt_attach);
    m.def("mt_path", mt_path);
    m.def("mt_message", [](int status) { return std::string(korval_mt_message(status)); });
    m.attr("mt_default_selector") = KORVAL_MT_DEFAULT_SELECTOR;
    m.attr("mt_selectors") = KORVAL_MT_SELECTORS;

    m.attr("orbit_field_names") = std::vector<std::string>(std::begin(korval_point::orbit_field_names),
                                                           std::end(korval_point::orbit_field_names));
    m.def("load_orbit_record", load_record);
    m.def("parse_orbit_record", [](const std::string &text, const std::string &source) {
        // The parser reports the scale through this pointer; TDB stands if it writes nothing.
        korval_point::TimeScale scale = korval_point::TimeScale::tdb;
        const KORVAL_ORBIT_MODEL record = korval_point::parse_orbit_record(
            whole_text(text, "the orbit record's text"), whole_text(source, "the orbit record's source"), &scale);
        return record_and_scale(record, scale);
    });
    // The key time_scale is written for a scale other than TDB, which a
    // record without it is in.
    m.def("format_orbit_record", [](const std::vector<double> &fields, const std::string &header,
                                    const std::string &scale_key) {
        const korval_point::TimeScale scale = scale_of(scale_key);
        return korval_point::format_orbit_record(
            record_of(fields), whole_text(header, "the orbit record's header"),
            scale == korval_point::TimeScale::tdb ? std::nullopt : std::optional<korval_point::TimeScale>(scale));
    });
    m.def("orbit_record_from_degrees", from_elements);
    m.def("earth_gm", [] { return korval_point::earth_gm; });
    // Takes three arrays of n angles and returns a tuple holding one (n, 3, 3) array.
    def_kernel(m, "attitude_from_ra_dec_pa", In<Scalar, Scalar, Scalar>{}, Out<Matrix>{},
               [](const double &ra, const double &dec, const double &pa, KORVAL_MATRIX *a) {
                   *a = korval_point::attitude_from_ra_dec_pa(ra, dec, pa);
               });
    // No constructor is exposed, so Python gets an Orbit from record_orbit or load_orbit. Both
    // return a shared_ptr, matching the holder type declared here.
    py::class_<korval_point::Orbit, std::shared_ptr<korval_point::Orbit>>(m, "Orbit")
        .def_property_readonly("path", [](const korval_point::Orbit &o) { return o.path; })
        .def_property_readonly("is_ephemeris", [](const korval_point::Orbit &o) { return o.ephemeris.has_value(); });
    m.def("record_orbit", [](const std::vector<double> &fields, const std::string &scale_key) {
        // Filled by position: no path, the record, no ephemeris, the scale. Such an orbit has
        // is_ephemeris False, and orbit_state refuses it.
        return std::make_shared<korval_point::Orbit>(
            korval_point::Orbit{"", record_of(fields), std::nullopt, scale_of(scale_key)});
    });
    m.def("orbit_state", orbit_state);
    m.def("load_orbit", [](const std::string &path) {
        const std::string &file = whole_text(path, "the orbit's path");
        py::gil_scoped_release unlocked;
        // The file is read without the GIL. The result is a plain C++ pointer until the lambda
        // returns, and by then the lock is held again for making the Python object.
        return std::make_shared<korval_point::Orbit>(korval_point::load_orbit(file));
    });
}

} // namespace korval_python
