// A strict reader of the CSV of pointings: plain numbers only, one row per
// line, so that every message can name the exact line.  Numbers are parsed
// by parse_finite_number: correctly rounded, whatever the locale.  (The CSV
// libraries packaged by Debian either convert numbers with their own,
// not correctly rounded, code or count records rather than lines; neither
// suits a file of plain numbers that must be read to the bit.)
#include "korval_point.h"

#include <utility>
#include <vector>

namespace korval_point {

namespace {

constexpr const char *forms_hint = " (the header is mjd,ra,dec,pa or mjd,q1,q2,q3)";

// Column names: index 0 is the time, 1-3 the ra,dec,pa form, 4-6 the
// quaternion form.
constexpr const char *column_names[7] = {"mjd", "ra", "dec", "pa", "q1", "q2", "q3"};

std::string_view trim(std::string_view s)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && blank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

std::vector<std::string_view> split_fields(std::string_view line)
{
    std::vector<std::string_view> out;
    for (;;) {
        const std::size_t comma = line.find(',');
        out.push_back(trim(line.substr(0, comma)));
        if (comma == std::string_view::npos) {
            return out;
        }
        line.remove_prefix(comma + 1);
    }
}

int column_index(std::string_view name)
{
    for (int i = 0; i < 7; ++i) {
        if (name == column_names[i]) {
            return i;
        }
    }
    return -1;
}

bool skipped(std::string_view line)
{
    const std::string_view t = trim(line);
    return t.empty() || t.front() == '#';
}

// Reads one line, without its LF, into *line; false at the end of the
// input.  Stops reading once the line exceeds `limit` bytes (and returns
// true with line->size() > limit), so that memory stays bounded whatever
// the input holds.
bool bounded_line(std::istream &in, std::string *line, std::size_t limit)
{
    line->clear();
    std::streambuf *buf = in.rdbuf();
    for (int c = buf->sbumpc(); c != std::char_traits<char>::eof(); c = buf->sbumpc()) {
        if (c == '\n') {
            return true;
        }
        line->push_back(static_cast<char>(c));
        if (line->size() > limit) {
            return true;
        }
    }
    in.setstate(std::ios::eofbit);
    return !line->empty();
}

} // namespace

PointingReader::PointingReader(std::istream &in, std::string source_name) : in_(in), source_(std::move(source_name))
{
    std::string header;
    if (!next_content_line(&header)) {
        throw InputError(source_ + ": no header line" + forms_hint);
    }
    const std::vector<std::string_view> names = split_fields(header);
    int position[7] = {-1, -1, -1, -1, -1, -1, -1};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int c = column_index(names[i]);
        if (c < 0) {
            fail("unknown column " + quoted_text(names[i]) + forms_hint);
        }
        if (position[c] >= 0) {
            fail("column " + quoted_text(names[i]) + " appears twice");
        }
        position[c] = static_cast<int>(i);
    }
    const bool angles = position[1] >= 0 || position[2] >= 0 || position[3] >= 0;
    const bool quaternion = position[4] >= 0 || position[5] >= 0 || position[6] >= 0;
    if (angles && quaternion) {
        fail(std::string("the header mixes the ra,dec,pa and q1,q2,q3 columns") + forms_hint);
    }
    form_ = quaternion ? AttitudeForm::quaternion : AttitudeForm::ra_dec_pa;
    const int first = quaternion ? 4 : 1;
    const int wanted[4] = {0, first, first + 1, first + 2};
    for (int k = 0; k < 4; ++k) {
        if (position[wanted[k]] < 0) {
            fail(std::string("missing column '") + column_names[wanted[k]] + "'" + forms_hint);
        }
        order_[k] = position[wanted[k]];
    }
}

bool PointingReader::next_content_line(std::string *line)
{
    while (bounded_line(in_, line, max_line_bytes)) {
        ++line_;
        if (line->size() > max_line_bytes) {
            fail("the line is longer than " + std::to_string(max_line_bytes) + " bytes");
        }
        if (!line->empty() && line->back() == '\r') {
            line->pop_back();
        }
        if (line_ == 1 && line->compare(0, 3, "\xEF\xBB\xBF") == 0) {
            line->erase(0, 3); // a UTF-8 byte-order mark
        }
        if (!skipped(*line)) {
            return true;
        }
    }
    if (in_.bad()) {
        throw InputError(source_ + ": read error after line " + std::to_string(line_));
    }
    return false;
}

void PointingReader::fail(const std::string &what) const
{
    throw InputError(source_ + ":" + std::to_string(line_) + ": " + what);
}

bool PointingReader::next(Pointing *p)
{
    std::string text;
    if (!next_content_line(&text)) {
        return false;
    }
    const std::vector<std::string_view> fields = split_fields(text);
    if (fields.size() != 4) {
        fail("expected 4 fields, found " + std::to_string(fields.size()));
    }
    const int first = form_ == AttitudeForm::quaternion ? 4 : 1;
    double v[4];
    for (int k = 0; k < 4; ++k) {
        const std::string_view field = fields[static_cast<std::size_t>(order_[k])];
        if (!parse_finite_number(field, &v[k])) {
            fail(std::string("column '") + column_names[k == 0 ? 0 : first + k - 1] + "': " + quoted_text(field) +
                 " is not a finite number");
        }
    }
    p->line = line_;
    p->mjd = v[0];
    if (form_ == AttitudeForm::ra_dec_pa) {
        if (!(v[2] > -90.0 && v[2] < 90.0)) {
            fail("column 'dec': " + quoted_text(fields[static_cast<std::size_t>(order_[2])]) +
                 " is not strictly between -90 and 90 (the position angle needs a north)");
        }
        p->c2s = attitude_from_ra_dec_pa(v[1], v[2], v[3]);
        return true;
    }
    if (v[1] > 1.0) {
        fail("q1 above 1 is the fill mark of a missing attitude, not a quaternion");
    }
    if (((1.0 - v[1] * v[1]) - v[2] * v[2]) - v[3] * v[3] < 0.0) {
        fail("the quaternion's vector part (q1, q2, q3) is longer than one");
    }
    const KORVAL_QUAT q = {{v[1], v[2], v[3], 0.0}};
    KORVAL_quaternion_to_matrix(&q, &p->c2s);
    return true;
}

} // namespace korval_point
