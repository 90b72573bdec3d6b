// KORVAL_cheby, the moving-target component, korval-point's orbit record,
// attitude builder and road, for the Python package.
#include <algorithm>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include <pybind11/stl.h>

#include "arrays.h"
#include "korval_mt.h"
#include "korval_point.h"
#include "korval_point_velocities.h"
#include "module.h"

namespace korval_python {

namespace {

// Shared row prefix for InputError messages, counted from zero: the third row of the input reads
// "row 2". The same index goes back to Python as the bad row, so message and index agree.
std::string row_name(py::ssize_t i)
{
    return "row " + std::to_string(i);
}

using Status = Flag;

// Calls apply directly instead of going through def_kernel, because the target name is one string
// for the whole stack and not a record. The directions come back as unit vectors and the
// velocities in m/s, as KORVAL_cheby leaves them. Where it returns nonzero it has written neither
// vector, so that record keeps the NaNs of blank().
py::tuple cheby(const array_of<Scalar> &mjd, const std::string &target)
{
    // The pointer borrows from target, which lives until apply returns. The lambda can therefore
    // read it with the GIL released.
    const char *name = target.c_str();
    return apply(
        "cheby",
        [name](const double &t, KORVAL_VECTOR *direction, KORVAL_VECTOR *velocity, int *status) {
            *status = KORVAL_cheby(t, name, direction, velocity);
        },
        In<Scalar>{}, Out<Vector, Vector, Status>{}, std::index_sequence_for<Scalar>{}, mjd);
}

// The component's state of body at each mjd, km and km/s, and the status of
// each evaluation; the times are converted as KORVAL_cheby converts them.
py::tuple mt_state(const std::string &body, const array_of<Scalar> &mjd, int selector)
{
    // Talks to the component without KORVAL_cheby in between, so the position stays a full vector
    // in km, not normalized, and the velocity is not scaled to m/s. The caller also gets the
    // component's own status code and not just 0 or 1.
    return apply(
        "mt.state",
        [&body, selector](const double &t, KORVAL_VECTOR *position, KORVAL_VECTOR *velocity, int *status) {
            // The component takes these arguments through non-const pointers. Fresh copies for
            // each record keep anything it stores in them from reaching the next record or the
            // caller's string.
            std::string target = body;
            int connection = selector;
            int request = KORVAL_MT_REQUEST_STATE;
            // Days since the component's epoch, in seconds: half a day after KORVAL_MT_EPOCH_MJD
            // gives 0.5 * KORVAL_SECONDS_PER_DAY, and times before the epoch come out negative.
            double seconds = KORVAL_SECONDS_PER_DAY * (t - KORVAL_MT_EPOCH_MJD);
            double state[6];
            // The selector has to be set before the evaluation, since mt_eval_db_cheby has no
            // argument for it.
            mt_cheby_set_pemo_conn(&connection);
            mt_eval_db_cheby(target.data(), &request, &seconds, state, status);
            // Hands the default selector back after each evaluation, whether it succeeded or not,
            // so a selector chosen for this call is not left set in the component.
            int default_connection = KORVAL_MT_DEFAULT_SELECTOR;
            mt_cheby_set_pemo_conn(&default_connection);
            // state is uninitialized until the component fills it, so it is read only on success.
            // Otherwise both vectors stay NaN and the status tells why.
            if (*status == KORVAL_MT_OK) {
                *position = {{state[0], state[1], state[2]}};
                *velocity = {{state[3], state[4], state[5]}};
            }
        },
        In<Scalar>{}, Out<Vector, Vector, Status>{}, std::index_sequence_for<Scalar>{}, mjd);
}

py::tuple mt_span(int selector)
{
    // Zeros give the tuple defined values even if the call returns without writing them. The
    // status comes first so that the caller can check it before using the span.
    double first = 0.0, last = 0.0;
    const int status = korval_mt_span(selector, &first, &last);
    return py::make_tuple(status, first, last);
}

// None from Python arrives as nullopt and is passed on as a null pointer, which is distinct from
// an empty path. The path is already a C++ string, so no Python object is touched while the GIL is
// released.
int mt_attach(int selector, const std::optional<std::string> &path)
{
    py::gil_scoped_release unlocked;
    return korval_mt_attach(selector, path ? path->c_str() : nullptr);
}

// Flattens a record into its 21 doubles in member order. The static_assert in Kind guarantees that
// the struct has exactly that size, so the copy can neither overrun nor pick up padding.
std::vector<double> record_fields(const KORVAL_ORBIT_MODEL &r)
{
    std::vector<double> fields(Orbit::size);
    std::memcpy(fields.data(), &r, sizeof r);
    return fields;
}

// Inverse of record_fields, for lists that come from Python.
KORVAL_ORBIT_MODEL record_of(const std::vector<double> &fields)
{
    // The copy below reads 21 doubles whatever the vector holds, so a shorter list must be refused
    // first. A longer one is refused too, not cut off.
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
    // The initializers are positional and do not follow the parameter order: gm and j2 come before
    // mean_motion_rate here, but after it or around it above. Only the four angles are converted.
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
    // The record is built first because the error is measured on the finished series. An error
    // equal to the limit passes.
    if (korval_point::series_error(record).aberration > korval_point::series_error_limit && !allow_eccentric) {
        throw korval_point::InputError("elements: e = " + korval_point::shortest_text(eccentricity) +
                                       " is too eccentric for the series (more than 1 mas); allow_eccentric=True "
                                       "makes the record anyway");
    }
    return record_fields(record);
}

// The orbit record in the file at path, read as korval-point reads --orbit;
// an orbit ephemeris message is refused here.
std::vector<double> load_record(const std::string &path)
{
    const korval_point::Orbit orbit = korval_point::load_orbit(path);
    // ephemeris is set when the file held a message. The record member is then not what the file
    // describes, so it must not be returned.
    if (orbit.ephemeris) {
        throw korval_point::InputError(path + ": an orbit ephemeris message, not an orbit record");
    }
    return record_fields(orbit.record);
}

// --- the road ------------------------------------------------------------------

// One row's road after its attitude, as korval-point runs it for a row
// whose mjd is TDB: the velocities at that time, the corrected attitude
// read out.  Bad input throws InputError naming the row.
struct Road {
    // Shared by all threads of a correction through a const reference; row only reads it.
    korval_point::Orbit orbit;

    korval_point::CorrectedPointing row(double mjd, const KORVAL_MATRIX &c2s, py::ssize_t i) const
    {
        try {
            // Checked inside the try block so that this message gets the row prefix too, as in
            // "row 4: the time is not a finite MJD".
            if (!std::isfinite(mjd)) {
                throw korval_point::InputError("the time is not a finite MJD");
            }
            bool dubious = false;
            const korval_point::RowTimes times = korval_point::row_times(mjd, 0.0, korval_point::TimeScale::tdb, &dubious);
            return korval_point::correct_pointing(c2s, korval_point::road_velocities(orbit, times).net_vel, false);
        } catch (const korval_point::InputError &e) {
            throw korval_point::InputError(row_name(i) + ": " + e.what());
        }
    }
};

// Rows [begin, end) of a correction; stops at the first bad row, whose index
// and message it keeps.
struct Chunk {
    py::ssize_t begin = 0;
    py::ssize_t end = 0;
    // Index into the whole input, not relative to begin; -1 means that every row of the chunk went
    // through.
    py::ssize_t bad = -1;
    std::string message;
};

// Runs on a worker thread or on the calling one. InputError has to be caught here, because an
// exception that leaves a std::thread's function ends the process.
template <class Attitude> void correct_chunk(const Road &road, Attitude attitude, const double *mjd, double *out, Chunk *c)
{
    for (py::ssize_t i = c->begin; i < c->end; ++i) {
        try {
            // attitude(i) is evaluated before row is entered, outside its try block. That is why
            // the attitude lambdas put the row name in their own messages, and why no message gets
            // it twice.
            const korval_point::CorrectedPointing p = road.row(mjd[i], attitude(i), i);
            // Offset by the global row index, so chunks write disjoint parts of the shared output
            // and need no lock.
            double *o = out + 4 * i;
            o[0] = p[korval_point::Value::ra];
            o[1] = p[korval_point::Value::dec];
            o[2] = p[korval_point::Value::pa];
            o[3] = p[korval_point::Value::correction_arcsec];
        } catch (const korval_point::InputError &e) {
            c->bad = i;
            c->message = e.what();
            return;
        }
    }
}

// Rows split into `threads` contiguous chunks, one per thread; each row's
// result depends on its own inputs only, so the split does not change a bit.
// Returns the (n, 4) results, the first bad row (-1 for none) and its message.
template <class Attitude> py::tuple correct_rows(const double *mjd, py::ssize_t n, Attitude attitude,
                                                 const KORVAL_ORBIT_MODEL &orbit, int threads)
{
    if (threads < 1) {
        throw py::value_error("correct: threads must be at least 1");
    }
    py::array_t<double> out(std::vector<py::ssize_t>{n, 4});
    double *o = out.mutable_data();
    const Road road{korval_point::Orbit{"", orbit, std::nullopt}};
    // No more parts than rows, but at least one, so that chunks[0] exists for empty input: n = 3
    // with 8 threads gives 3 parts, n = 0 gives the single chunk [0, 0).
    const py::ssize_t parts = std::max<py::ssize_t>(1, std::min<py::ssize_t>(threads, n));
    std::vector<Chunk> chunks;
    for (py::ssize_t k = 0; k < parts; ++k) {
        Chunk c;
        // Integer division spreads the remainder, and each end equals the next begin: 10 rows in 4
        // parts split at 0, 2, 5, 7 and 10.
        c.begin = n * k / parts;
        c.end = n * (k + 1) / parts;
        chunks.push_back(c);
    }
    {
        py::gil_scoped_release unlocked;
        std::vector<std::thread> pool;
        // Starts at 1 because the calling thread takes chunk 0 itself. The vector of chunks is
        // complete by now, so the pointers handed to the threads stay valid.
        for (std::size_t k = 1; k < chunks.size(); ++k) {
            pool.emplace_back(correct_chunk<Attitude>, std::cref(road), attitude, mjd, o, &chunks[k]);
        }
        correct_chunk(road, attitude, mjd, o, &chunks[0]);
        // All threads must finish before the chunks are read and before road and the input
        // pointers go out of use.
        for (std::thread &t : pool) {
            t.join();
        }
    }
    // Chunks are in row order and each stops at its first bad row, so the first one found is the
    // lowest bad row of the whole input, whatever the number of threads.
    for (const Chunk &c : chunks) {
        if (c.bad >= 0) {
            return py::make_tuple(out, c.bad, c.message);
        }
    }
    return py::make_tuple(out, -1, "");
}

// A caller may pass -1 for a stack of the wrong rank: no shape equals it, so the check fails.
py::ssize_t rows_checked(const array_of<Scalar> &mjd, py::ssize_t n)
{
    if (mjd.ndim() != 1 || mjd.shape(0) != n) {
        throw py::value_error("correct: one time per row");
    }
    return n;
}

py::tuple correct_matrices(const array_of<Scalar> &mjd, const array_of<Matrix> &c2s, const std::vector<double> &orbit,
                           int threads)
{
    // Index 1 makes the message of rows_of name argument 2, the position of c2s in the Python
    // call.
    const py::ssize_t n = rows_checked(mjd, rows_of<Matrix>(c2s, "correct", 1));
    const KORVAL_ORBIT_MODEL record = record_of(orbit);
    const double *m = c2s.data();
    const auto attitude = [m](py::ssize_t i) {
        const double *elements = m + static_cast<std::size_t>(i) * Matrix::size;
        if (!std::all_of(elements, elements + Matrix::size, [](double x) { return std::isfinite(x); })) {
            throw korval_point::InputError(row_name(i) + ": the attitude matrix has an element that is not finite");
        }
        return load<Matrix>(m, i);
    };
    return correct_rows(mjd.data(), n, attitude, record, threads);
}

py::tuple correct_angles(const array_of<Scalar> &mjd, const array_of<Scalar> &ra, const array_of<Scalar> &dec,
                         const array_of<Scalar> &pa, const std::vector<double> &orbit, int threads)
{
    // Only a one-dimensional ra sets the row count; the other angles are then held to it.
    const py::ssize_t n = rows_checked(mjd, ra.ndim() == 1 ? ra.shape(0) : -1);
    if (dec.ndim() != 1 || dec.shape(0) != n || pa.ndim() != 1 || pa.shape(0) != n) {
        throw py::value_error("correct: ra, dec and pa need one value per row");
    }
    const KORVAL_ORBIT_MODEL record = record_of(orbit);
    const double *r = ra.data(), *d = dec.data(), *p = pa.data();
    const auto attitude = [r, d, p](py::ssize_t i) {
        const double values[4] = {r[i], d[i], p[i], 0.0};
        // Checks the first three values; the fourth is the constant 0.0.
        if (!std::all_of(values, values + 3, [](double x) { return std::isfinite(x); })) {
            throw korval_point::InputError(row_name(i) + ": ra, dec and pa must be finite numbers");
        }
        try {
            return korval_point::attitude_matrix(korval_point::AttitudeForm::ra_dec_pa, values);
        } catch (const korval_point::InputError &e) {
            // attitude_matrix does not know the row, so its message gets the prefix here.
            throw korval_point::InputError(row_name(i) + ": " + e.what());
        }
    };
    return correct_rows(mjd.data(), n, attitude, record, threads);
}

} // namespace

// Most functions here take whole Python arguments and are bound as they are; only
// attitude_from_ra_dec_pa fits the record loop of def_kernel.
void define_host(py::module_ &m)
{
    m.def("cheby", cheby);
    m.def("mt_state", mt_state);
    m.def("mt_span", mt_span);
    m.def("mt_attach", mt_attach);
    m.def("mt_message", [](int status) { return std::string(korval_mt_message(status)); });
    m.attr("mt_default_selector") = KORVAL_MT_DEFAULT_SELECTOR;
    m.attr("mt_selectors") = KORVAL_MT_SELECTORS;

    m.attr("orbit_field_names") = std::vector<std::string>(std::begin(korval_point::orbit_field_names),
                                                           std::end(korval_point::orbit_field_names));
    m.def("load_orbit_record", load_record);
    m.def("parse_orbit_record", [](const std::string &text, const std::string &source) {
        return record_fields(korval_point::parse_orbit_record(text, source));
    });
    // A list of the wrong length raises ValueError in record_of before anything is formatted.
    m.def("format_orbit_record", [](const std::vector<double> &fields, const std::string &header) {
        return korval_point::format_orbit_record(record_of(fields), header);
    });
    m.def("orbit_record_from_degrees", from_elements);
    m.def("earth_gm", [] { return korval_point::earth_gm; });
    def_kernel(m, "attitude_from_ra_dec_pa", In<Scalar, Scalar, Scalar>{}, Out<Matrix>{},
               [](const double &ra, const double &dec, const double &pa, KORVAL_MATRIX *a) {
                   *a = korval_point::attitude_from_ra_dec_pa(ra, dec, pa);
               });
    // Both corrections report a bad row in the returned tuple instead of raising, so the Python
    // caller must test the second item for -1.
    m.def("correct_matrices", correct_matrices);
    m.def("correct_angles", correct_angles);
}

} // namespace korval_python
