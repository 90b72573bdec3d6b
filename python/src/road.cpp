// The road of korval::point over the caller's numpy arrays: the rows are
// read from the arrays by a PointingReader, corrected by the core's driver
// (correct_rows: its threads, its road correct_row) and written into an
// output array by a PointingWriter, with the GIL released meanwhile.  So a
// row gives in Python the bits it gives in korval-point.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include <pybind11/stl.h>

#include "arrays.h"
#include "korval_point.h"
#include "korval_point_driver.h"
#include "korval_point_velocities.h"
#include "module.h"

namespace korval_python {

namespace kp = korval_point;

namespace {

// The corrected values each row gives, in the order of the output array.
constexpr kp::Value corrected_values[] = {kp::Value::ra, kp::Value::dec, kp::Value::pa, kp::Value::correction_arcsec,
                                          kp::Value::q1, kp::Value::q2,  kp::Value::q3, kp::Value::q4};
constexpr py::ssize_t corrected_width = 4;

// The values a row of each attitude form holds.
py::ssize_t width_of(kp::AttitudeForm form)
{
    switch (form) {
    case kp::AttitudeForm::ra_dec_pa:
    case kp::AttitudeForm::vector_part:
        return 3;
    case kp::AttitudeForm::quaternion:
        return 4;
    case kp::AttitudeForm::matrix:
        break;
    }
    return static_cast<py::ssize_t>(kp::max_attitude_values);
}

const char *non_finite_attitude(kp::AttitudeForm form)
{
    switch (form) {
    case kp::AttitudeForm::ra_dec_pa:
        return "ra, dec and pa must be finite numbers";
    case kp::AttitudeForm::vector_part:
    case kp::AttitudeForm::quaternion:
        return "the quaternion has a component that is not finite";
    case kp::AttitudeForm::matrix:
        break;
    }
    return "the attitude matrix has an element that is not finite";
}

// The rows as the caller's arrays hold them: n times day + fraction in the
// layout's scale, n attitudes of the layout's form, and each row's line in
// messages (a file's line or table row; row i's is i + 1 for plain arrays).
struct Columns {
    kp::Layout layout;
    array_of<Scalar> day;
    array_of<Scalar> fraction;
    array_of<Scalar> values;
    std::optional<py::array_t<long, py::array::c_style | py::array::forcecast>> lines;
    std::optional<py::array_t<bool, py::array::c_style | py::array::forcecast>> utc;
    py::ssize_t n = 0;

    long line(py::ssize_t i) const { return lines ? lines->data()[i] : static_cast<long>(i) + 1; }
    // A row in messages: its file's place, or "row i" for plain arrays.
    std::string place(long line) const
    {
        return lines ? kp::where(layout, line) : "row " + std::to_string(line - 1);
    }
};

// What a run tells besides its rows, for the caller to warn of: the place
// of the first row whose UTC date lies past ERFA's leap-second table, of
// the first row far from the orbit record's epoch ("" for none), and the
// threads that started when fewer than asked could (0 otherwise).
struct Notes {
    std::string dubious;
    std::string far;
    unsigned threads = 0;

    py::dict dict() const
    {
        return py::dict(py::arg("dubious") = dubious, py::arg("far") = far, py::arg("threads") = threads);
    }
};

// Reads the rows of Columns in order, refusing a value that is not finite
// as korval-point's readers refuse one.
class ArrayReader : public kp::PointingReader {
public:
    explicit ArrayReader(const Columns &c) : c_(c), width_(width_of(c.layout.form)) {}
    const kp::Layout &layout() const override { return c_.layout; }

    bool next(kp::Record *r) override
    {
        if (at_ == c_.n) {
            return false;
        }
        const py::ssize_t i = at_++;
        r->line = c_.line(i);
        r->day = c_.day.data()[i];
        r->fraction = c_.fraction.data()[i];
        r->utc = c_.utc && c_.utc->data()[i];
        const double *v = c_.values.data() + i * width_;
        std::copy(v, v + width_, r->values);
        if (!std::isfinite(r->day) || !std::isfinite(r->fraction)) {
            throw kp::InputError(kp::where(c_.layout, r->line) + ": the time is not a finite MJD");
        }
        if (!std::all_of(v, v + width_, [](double x) { return std::isfinite(x); })) {
            throw kp::InputError(kp::where(c_.layout, r->line) + ": " + non_finite_attitude(c_.layout.form));
        }
        return true;
    }

private:
    const Columns &c_;
    py::ssize_t width_;
    py::ssize_t at_ = 0;
};

// Writes each corrected row into the next row of an (n, width) array.
class ArrayWriter : public kp::PointingWriter {
public:
    ArrayWriter(double *out, py::ssize_t width) : out_(out), width_(width) {}
    py::ssize_t rows() const { return rows_; }

    // The rows' output values, as the array holds them.
    void format(const kp::Record *, const kp::CorrectedPointing *corrected, std::size_t count,
                std::string *out) const override
    {
        for (std::size_t r = 0; r < count; ++r) {
            for (py::ssize_t k = 0; k < width_; ++k) {
                const double v = corrected[r][corrected_values[k]];
                out->append(reinterpret_cast<const char *>(&v), sizeof v);
            }
        }
    }
    void write(std::string_view formatted, std::size_t rows) override
    {
        std::memcpy(out_ + rows_ * width_, formatted.data(), formatted.size());
        rows_ += static_cast<py::ssize_t>(rows);
    }
    void finish() override {}

private:
    double *out_;
    py::ssize_t width_;
    py::ssize_t rows_ = 0;
};

array_of<Scalar> column(const py::handle &a, py::ssize_t n, const char *name)
{
    array_of<Scalar> x = array_of<Scalar>::ensure(a);
    if (!x || x.ndim() != 1 || x.shape(0) != n) {
        throw py::value_error(std::string("correct: ") + name + " must hold one value per row");
    }
    return x;
}

// The rows' corrections: (n, 4) ra, dec, pa, correction_arcsec, or (n, 8)
// with the corrected quaternion; the index of the first bad row (-1 for
// none) and its message; the run's notes (Notes).  For plain arrays (no
// lines) a message names the row by its index, "row 5: ...".
py::tuple correct(const py::array &day, const py::array &fraction, const py::array &values, kp::AttitudeForm form,
                  const std::string &scale, const kp::Orbit &orbit, unsigned threads, bool quaternion,
                  const std::string &source, int hdu, const std::string &extname,
                  const std::optional<py::array_t<long, py::array::c_style | py::array::forcecast>> &lines,
                  const std::optional<py::array_t<bool, py::array::c_style | py::array::forcecast>> &utc)
{
    Columns c;
    c.layout.source = whole_text(source, "correct: the source");
    c.layout.hdu = hdu;
    c.layout.extname = extname;
    c.layout.form = form;
    if (!kp::parse_time_scale(whole_text(scale, "correct: the time scale"), &c.layout.scale)) {
        throw py::value_error("correct: '" + scale + "' is not a time scale (tdb, tt, tai or utc)");
    }
    c.day = array_of<Scalar>::ensure(day);
    if (!c.day || c.day.ndim() != 1) {
        throw py::value_error("correct: the times must be one value per row");
    }
    c.n = c.day.shape(0);
    c.fraction = column(fraction, c.n, "the fractions of the days");
    c.values = array_of<Scalar>::ensure(values);
    if (!c.values || c.values.ndim() != 2 || c.values.shape(0) != c.n || c.values.shape(1) != width_of(form)) {
        throw py::value_error("correct: the attitudes must be one record per row");
    }
    c.lines = lines;
    c.utc = utc;
    if ((lines && (lines->ndim() != 1 || lines->shape(0) != c.n)) || (utc && (utc->ndim() != 1 || utc->shape(0) != c.n))) {
        throw py::value_error("correct: the lines and UTC marks must be one per row");
    }
    const py::ssize_t width = quaternion ? 2 * corrected_width : corrected_width;
    py::array_t<double> out(std::vector<py::ssize_t>{c.n, width});
    ArrayWriter writer(out.mutable_data(), width);
    kp::RowsOptions options;
    options.threads = threads;
    options.quaternion = quaternion;
    Notes notes;
    kp::RowsEvents events;
    events.dubious = [&](long line) { notes.dubious = c.place(line); };
    events.far = [&](long line) { notes.far = c.place(line); };
    events.threads = [&](unsigned started) { notes.threads = started; };
    py::ssize_t bad = -1;
    std::string message;
    {
        py::gil_scoped_release unlocked;
        ArrayReader reader(c);
        try {
            kp::correct_rows(reader, writer, orbit, options, events);
        } catch (const kp::InputError &e) {
            // The driver writes every row before the first bad one.
            bad = writer.rows();
            message = e.what();
        }
    }
    if (bad >= 0 && !lines) {
        const std::string place = kp::where(c.layout, c.line(bad)) + ": ";
        if (message.compare(0, place.size(), place) == 0) {
            message = c.place(c.line(bad)) + ": " + message.substr(place.size());
        }
    }
    return py::make_tuple(out, bad, message, notes.dict());
}

using ColumnNames = std::vector<std::pair<std::string, std::string>>;

// korval-point's reading options: the roles' columns (role, name) as
// --column gives them, the table as --hdu, the time scale when given.
kp::ReadOptions read_options(const char *caller, const ColumnNames &columns, const std::string &hdu,
                             const std::optional<std::string> &time_scale)
{
    kp::ReadOptions options;
    const std::string wrong = kp::assign_columns(columns, &options);
    if (!wrong.empty()) {
        throw py::value_error(std::string(caller) + ": columns: " + wrong);
    }
    if (!hdu.empty()) {
        const std::string bad = kp::hdu_choice_error(hdu);
        if (!bad.empty()) {
            throw py::value_error(std::string(caller) + ": hdu '" + hdu + "' " + bad);
        }
        options.hdu = hdu;
    }
    if (time_scale) {
        if (!kp::parse_time_scale(*time_scale, &options.scale)) {
            throw py::value_error(std::string(caller) + ": '" + *time_scale +
                                  "' is not a time scale (tdb, tt, tai or utc)");
        }
        options.scale_given = true;
    }
    return options;
}

template <class T> py::array_t<T> numpy_of(const std::vector<T> &v, py::ssize_t columns = 0)
{
    const auto n = static_cast<py::ssize_t>(columns == 0 ? v.size() : v.size() / static_cast<std::size_t>(columns));
    py::array_t<T> a(columns == 0 ? std::vector<py::ssize_t>{n} : std::vector<py::ssize_t>{n, columns});
    std::copy(v.begin(), v.end(), a.mutable_data());
    return a;
}

// Every row of the input at path, read as korval-point reads --input: the
// layout's source, HDU, scale and attitude form, each row's line, day,
// fraction and attitude values, the kept columns, and each row's kept
// values: of a CSV the text of its kept fields, of a FITS table its row's
// bytes as stored.
py::dict read_pointings(const std::string &path, const ColumnNames &columns, const std::string &hdu,
                        const std::optional<std::string> &time_scale)
{
    const kp::ReadOptions options = read_options("read_pointings", columns, hdu, time_scale);
    kp::Layout layout;
    std::vector<long> lines;
    std::vector<bool> utc;
    std::vector<double> day, fraction, values;
    std::vector<std::string> kept;
    std::string kept_bytes;
    {
        py::gil_scoped_release unlocked;
        kp::PointingInput in(path, options);
        layout = in.reader().layout();
        const auto width = static_cast<std::size_t>(width_of(layout.form));
        kp::Record r;
        while (in.reader().next(&r)) {
            lines.push_back(r.line);
            utc.push_back(r.utc);
            day.push_back(r.day);
            fraction.push_back(r.fraction);
            values.insert(values.end(), r.values, r.values + width);
            if (layout.is_fits()) {
                kept_bytes.append(r.kept);
            } else {
                kept.emplace_back(r.kept);
            }
        }
    }
    py::dict d;
    d["source"] = layout.source;
    d["hdu"] = layout.hdu;
    d["extname"] = layout.extname;
    d["scale"] = kp::scale_name(layout.scale);
    d["form"] = layout.form;
    d["lines"] = numpy_of(lines);
    py::array_t<bool> utc_marks(static_cast<py::ssize_t>(utc.size()));
    std::copy(utc.begin(), utc.end(), utc_marks.mutable_data());
    d["utc"] = utc_marks;
    d["day"] = numpy_of(day);
    d["fraction"] = numpy_of(fraction);
    d["values"] = numpy_of(values, width_of(layout.form));
    py::list columns_kept;
    for (const kp::KeptColumn &c : layout.kept) {
        columns_kept.append(py::dict(py::arg("name") = c.name, py::arg("type") = std::string(1, c.type),
                                     py::arg("repeat") = c.repeat, py::arg("offset") = c.offset,
                                     py::arg("scale") = c.scale, py::arg("zero") = c.zero,
                                     py::arg("null") = c.has_null ? py::object(py::int_(c.null)) : py::none()));
    }
    d["kept_columns"] = columns_kept;
    d["row_bytes"] = layout.row_bytes;
    d["kept"] = kept;
    d["kept_bytes"] = py::bytes(kept_bytes);
    return d;
}

// The attitude matrices of values (n records of form), each as the road
// builds it; a bad record throws InputError naming its place.
py::array_t<double> attitude_matrices(const py::array &values, kp::AttitudeForm form, const std::string &source,
                                      int hdu, const std::string &extname,
                                      const py::array_t<long, py::array::c_style | py::array::forcecast> &lines)
{
    const array_of<Scalar> v = array_of<Scalar>::ensure(values);
    const py::ssize_t width = width_of(form);
    if (!v || v.ndim() != 2 || v.shape(1) != width || lines.ndim() != 1 || lines.shape(0) != v.shape(0)) {
        throw py::value_error("attitude_matrices: one record and one line per row");
    }
    const py::ssize_t n = v.shape(0);
    py::array_t<double> out(std::vector<py::ssize_t>{n, 3, 3});
    kp::Layout layout;
    layout.source = source;
    layout.hdu = hdu;
    layout.extname = extname;
    const double *in = v.data();
    double *o = out.mutable_data();
    const long *line = lines.data();
    py::gil_scoped_release unlocked;
    for (py::ssize_t i = 0; i < n; ++i) {
        double record[kp::max_attitude_values] = {};
        std::copy(in + i * width, in + (i + 1) * width, record);
        try {
            const KORVAL_MATRIX a = kp::attitude_matrix(form, record);
            std::memcpy(o + 9 * i, &a, sizeof a);
        } catch (const kp::InputError &e) {
            throw kp::InputError(kp::where(layout, line[i]) + ": " + e.what());
        }
    }
    return out;
}

// korval-point correct from the input at path into the file open at fd:
// the writer of its format, the rows through the driver, the writer
// finished.  The caller makes the file the output.  Returns the run's
// notes (Notes).
py::dict correct_file(const std::string &input, int fd, const std::string &file, const std::string &name,
                         const kp::Orbit &orbit, const ColumnNames &columns, const std::string &hdu,
                         const std::optional<std::string> &time_scale, bool fits, bool quaternion, unsigned threads)
{
    const kp::ReadOptions options = read_options("correct_file", columns, hdu, time_scale);
    kp::CorrectionOutput output;
    output.fits = fits;
    output.quaternion = quaternion;
    output.name = name;
    output.file = file;
    Notes notes;
    kp::CorrectionEvents events;
    events.dubious = [&notes](const std::string &place) { notes.dubious = place; };
    events.far = [&notes](const std::string &place) { notes.far = place; };
    events.threads = [&notes](unsigned started) { notes.threads = started; };
    py::gil_scoped_release unlocked;
    kp::PointingInput in(input, options);
    const int own = dup(fd);
    std::FILE *out = own < 0 ? nullptr : fdopen(own, "w");
    if (out == nullptr) {
        if (own >= 0) {
            close(own);
        }
        throw kp::WriteError(name + ": cannot open");
    }
    try {
        kp::correct_input(in, orbit, threads, output, out, events);
    } catch (...) {
        (void)std::fclose(out);
        throw;
    }
    if (std::fclose(out) != 0) {
        throw kp::WriteError(name + ": cannot write");
    }
    py::gil_scoped_acquire locked;
    return notes.dict();
}

// The two-part times day + fraction in from, in the scale to, by the
// time stage's conversion (korval-point's); the index of the first time
// that cannot be converted (-1 for none) and its message; the index of the
// first UTC date past ERFA's leap-second table (-1 for none).
py::tuple convert_time(const py::array &day, const py::array &fraction, const std::string &from,
                       const std::string &to)
{
    kp::TimeScale from_scale = kp::TimeScale::tdb, to_scale = kp::TimeScale::tdb;
    if (!kp::parse_time_scale(from, &from_scale) || !kp::parse_time_scale(to, &to_scale)) {
        throw py::value_error("convert_time: '" + (kp::parse_time_scale(from, &from_scale) ? to : from) +
                              "' is not a time scale (tdb, tt, tai or utc)");
    }
    const array_of<Scalar> d = array_of<Scalar>::ensure(day);
    if (!d || d.ndim() != 1) {
        throw py::value_error("convert_time: the days must be one value per time");
    }
    const py::ssize_t n = d.shape(0);
    const array_of<Scalar> f = column(fraction, n, "the fractions of the days");
    py::array_t<double> out_day(n), out_fraction(n);
    py::ssize_t bad = -1, dubious = -1;
    std::string message;
    {
        py::gil_scoped_release unlocked;
        for (py::ssize_t i = 0; i < n && bad < 0; ++i) {
            try {
                if (!std::isfinite(d.data()[i]) || !std::isfinite(f.data()[i])) {
                    throw kp::InputError("the time is not a finite MJD");
                }
                bool flagged = false;
                const kp::TwoPartTime t = kp::convert_time(d.data()[i], f.data()[i], from_scale, to_scale, &flagged);
                out_day.mutable_data()[i] = t.day;
                out_fraction.mutable_data()[i] = t.fraction;
                if (flagged && dubious < 0) {
                    dubious = i;
                }
            } catch (const kp::InputError &e) {
                bad = i;
                message = "row " + std::to_string(i) + ": " + e.what();
            }
        }
    }
    return py::make_tuple(out_day, out_fraction, dubious, bad, message);
}

// The two-part MJDs of the mission times t on the clock of a FITS header's
// keywords (MJDREFI, MJDREFF, MJDREF, TIMEZERO, TIMEUNIT; None where the
// header has none), as korval-point's FITS reader reads a TIME column.
py::tuple mission_times(std::optional<double> mjdrefi, std::optional<double> mjdreff, std::optional<double> mjdref,
                        std::optional<double> timezero, std::optional<std::string> timeunit, const py::array &t)
{
    const kp::MissionTimeKeywords keywords{mjdrefi, mjdreff, mjdref, timezero, std::move(timeunit)};
    kp::MissionClock clock;
    const std::string wrong = kp::mission_clock(keywords, &clock);
    if (!wrong.empty()) {
        throw py::value_error(wrong);
    }
    const array_of<Scalar> times = array_of<Scalar>::ensure(t);
    if (!times || times.ndim() != 1) {
        throw py::value_error("mission_times: the times must be one value per row");
    }
    const py::ssize_t n = times.shape(0);
    py::array_t<double> day(n), fraction(n);
    for (py::ssize_t i = 0; i < n; ++i) {
        kp::mission_time(clock, times.data()[i], day.mutable_data() + i, fraction.mutable_data() + i);
    }
    return py::make_tuple(day, fraction);
}

// The name of the time scale named by text ("TDB", "TT", "TAI", "UTC"; TDT
// and ET are TT), or None.
std::optional<std::string> time_scale_name(const std::string &text)
{
    kp::TimeScale scale = kp::TimeScale::tdb;
    if (!kp::parse_time_scale(text, &scale)) {
        return std::nullopt;
    }
    return std::string(kp::scale_name(scale));
}

} // namespace

void define_road(py::module_ &m)
{
    py::enum_<kp::AttitudeForm>(m, "AttitudeForm")
        .value("ra_dec_pa", kp::AttitudeForm::ra_dec_pa)
        .value("vector_part", kp::AttitudeForm::vector_part)
        .value("quaternion", kp::AttitudeForm::quaternion)
        .value("matrix", kp::AttitudeForm::matrix);
    m.def("correct", correct);
    m.def("read_pointings", read_pointings);
    m.def("attitude_matrices", attitude_matrices);
    m.def("correct_file", correct_file);
    m.def("fits_output_name", kp::fits_output_name);
    m.def("convert_time", convert_time);
    m.def("mission_times", mission_times);
    m.def("time_scale_name", time_scale_name);
    m.def("version", [] { return std::string(kp::point_version()); });
    m.def("default_threads", kp::default_threads);
    m.attr("max_threads") = kp::max_threads;
    m.attr("record_days_from_epoch") = kp::record_days_from_epoch;
}

} // namespace korval_python
