// The read stage: the CSV of pointings and what every reader shares.  Readers do no geometry: a record holds the
// numbers as they stand, and later stages check what they mean.
//
// The CSV reader is strict: plain numbers only, one row per line, so that
// every message can name the exact line.  Numbers are parsed by
// parse_finite_number: correctly rounded, whatever the locale.  (The CSV
// libraries packaged by Debian either convert numbers with their own, not
// correctly rounded, code or count records rather than lines; neither suits
// a file of plain numbers that must be read to the bit.)
#include "korval_point.h"
#include "columns.h"
#include "text.h"
#include "fits_header.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <iostream>
#include <sstream>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace korval_point {

namespace {

// The CSV's columns: names match exactly; the time is an MJD or ISO 8601
// text, never both by default.
const ColumnDefaults csv_columns = {
    "a CSV",
    {"time", "mjd", "ra", "dec", "pa", "", "q1", "q2", "q3", "q4"},
    false,
    false,
    false,
    {Role::mjd, Role::time},
    " (the header is mjd,ra,dec,pa or mjd,q1,q2,q3[,q4]; time may stand for mjd)",
    {"", "", "", "", "", "", "", "", "", ""},
};

// The fields of a line, untrimmed.
std::vector<std::string_view> split_fields(std::string_view line)
{
    std::vector<std::string_view> out;
    for (;;) {
        const std::size_t comma = line.find(',');
        out.push_back(line.substr(0, comma));
        if (comma == std::string_view::npos) {
            return out;
        }
        line.remove_prefix(comma + 1);
    }
}

bool skipped(std::string_view line)
{
    const std::string_view t = trim(line);
    return t.empty() || t.front() == '#';
}


} // namespace

std::string where(const Layout &layout)
{
    return layout.is_fits() ? hdu_place(layout.source, layout.hdu, layout.extname) : layout.source;
}

std::string where(const Layout &layout, long line)
{
    return layout.is_fits() ? where(layout) + ", row " + std::to_string(line) : layout.source + ":" + std::to_string(line);
}

bool looks_like_fits(std::string_view bytes)
{
    return bytes.substr(0, 9) == "SIMPLE  =" || bytes.substr(0, 2) == "\x1f\x8b";
}

void open_input(const std::string &path, std::ifstream *in)
{
    in->open(path, std::ios::binary);
    if (!*in) {
        throw InputError(path + ": cannot open: " + std::strerror(errno));
    }
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        throw InputError(path + ": is a directory");
    }
}

Rejoined::Rejoined(std::streambuf *rest, std::size_t head_bytes) : head_(head_bytes, '\0'), rest_(rest)
{
    head_.resize(static_cast<std::size_t>(std::max<std::streamsize>(
        0, rest_->sgetn(head_.data(), static_cast<std::streamsize>(head_bytes)))));
    setg(head_.data(), head_.data(), head_.data() + head_.size());
}

// Takes what the rest's buffer holds (at least one byte, waiting for it), so
// that rows from a pipe are read as they arrive.
Rejoined::int_type Rejoined::underflow()
{
    if (traits_type::eq_int_type(rest_->sgetc(), traits_type::eof())) {
        return traits_type::eof();
    }
    const std::streamsize held = std::clamp<std::streamsize>(rest_->in_avail(), 1, sizeof block_);
    const std::streamsize n = rest_->sgetn(block_, held);
    setg(block_, block_, block_ + n);
    return traits_type::to_int_type(block_[0]);
}

CsvReader::CsvReader(std::istream &in, std::string source_name, const ReadOptions &options) : in_(in)
{
    layout_.source = std::move(source_name);
    layout_.scale = options.scale;
    scale_given_ = options.scale_given;
    std::string_view header;
    if (!next_content_line(&header)) {
        throw InputError(layout_.source + ": no header line" + csv_columns.hint);
    }
    const std::vector<std::string_view> fields = split_fields(header);
    const std::vector<std::string> names(fields.begin(), fields.end());
    const ColumnRoles roles = resolve_columns(names, options, csv_columns, where(layout_, line_));
    fields_ = names.size();
    used_ = roles.roles.size();
    layout_.form = roles.form;
    iso_time_ = roles.roles[0] == Role::time;
    role_of_.assign(fields_, -1);
    for (std::size_t i = 0; i < fields_; ++i) {
        role_of_[i] = roles.slot_of(i);
        if (role_of_[i] < 0 || (iso_time_ && role_of_[i] == 0)) { // an ISO time is kept as written
            KeptColumn kept;
            kept.name = fields[i];
            layout_.kept.push_back(std::move(kept));
        }
        if (role_of_[i] >= 0) {
            used_names_[role_of_[i]] = std::string(trim(fields[i]));
        }
    }
    read_bytes_ = block_bytes;
}

// The next line of the input without its LF into *line (valid until the
// next call), read in blocks so that the input is taken as fast from a pipe
// as from a file, and never more than max_line_bytes of one line held;
// false at the end.
bool CsvReader::next_line(std::string_view *line)
{
    for (;;) {
        const std::string_view held(buffer_);
        const std::size_t end = held.find('\n', scanned_);
        const std::size_t length = (end == std::string_view::npos ? held.size() : end) - at_;
        if (end != std::string_view::npos || (ended_ && length > 0) || length > max_line_bytes) {
            ++line_;
            if (length > max_line_bytes) {
                fail("the line is longer than " + std::to_string(max_line_bytes) + " bytes");
            }
            *line = held.substr(at_, length);
            at_ += end != std::string_view::npos ? length + 1 : length;
            scanned_ = at_;
            return true;
        }
        if (ended_) {
            return false;
        }
        buffer_.erase(0, at_);
        at_ = 0;
        const std::size_t kept = buffer_.size();
        scanned_ = kept;
        buffer_.resize(kept + read_bytes_);
        buffer_.resize(kept + read_some(buffer_.data() + kept));
        if (in_.bad()) {
            throw InputError(layout_.source + ": read error after line " + std::to_string(line_));
        }
        ended_ = buffer_.size() == kept;
    }
}

// What the stream holds now, at least one byte (waiting for it) and at most
// read_bytes_, so that rows from a pipe are taken as they arrive; 0 at the
// end.
std::size_t CsvReader::read_some(char *to)
{
    if (std::istream::traits_type::eq_int_type(in_.peek(), std::istream::traits_type::eof())) {
        return 0;
    }
    std::streamsize n = in_.readsome(to, static_cast<std::streamsize>(read_bytes_));
    if (n == 0) { // a stream that shows nothing held
        in_.read(to, 1);
        n = in_.gcount();
    }
    return static_cast<std::size_t>(n);
}

bool CsvReader::next_content_line(std::string_view *line)
{
    while (next_line(line)) {
        if (!line->empty() && line->back() == '\r') {
            line->remove_suffix(1);
        }
        if (line_ == 1 && line->substr(0, 3) == "\xEF\xBB\xBF") {
            line->remove_prefix(3); // a UTF-8 byte-order mark
        }
        if (!skipped(*line)) {
            return true;
        }
    }
    return false;
}

void CsvReader::fail(const std::string &what) const
{
    fail_at(line_, what);
}

void CsvReader::fail_at(long line, const std::string &what) const
{
    throw InputError(where(layout_, line) + ": " + what);
}

bool CsvReader::next(Record *r)
{
    std::string_view line;
    while (next_line(&line)) {
        kept_.clear();
        if (parse(line, line_, r, &kept_)) {
            return true;
        }
    }
    return false;
}

bool CsvReader::read_batch(RowBatch *batch)
{
    batch->clear();
    batch->line = line_ + 1;
    std::string_view line;
    try {
        while (batch->count < batch_rows && batch->text.size() < batch_bytes && next_line(&line)) {
            batch->text.append(line);
            batch->text += '\n';
            ++batch->count;
        }
    } catch (const InputError &) {
        batch->error = std::current_exception();
    }
    // The kept text of a line is no longer than the line: appended to bytes
    // as the rows are taken, it never moves what earlier records view.
    batch->bytes.clear();
    batch->bytes.reserve(batch->text.size());
    return batch->count > 0 || batch->error;
}

bool CsvReader::take_row(RowBatch *batch, Record *r) const
{
    while (batch->at < batch->text.size()) {
        const std::size_t end = batch->text.find('\n', batch->at);
        const std::string_view line(batch->text.data() + batch->at, end - batch->at);
        batch->at = end + 1;
        if (parse(line, batch->line++, r, &batch->bytes)) {
            return true;
        }
    }
    return PointingReader::take_row(batch, r);
}

// A line's fields are split in one pass without allocating: the used ones
// as views, the kept ones appended to *kept as they come, which the
// record's kept values then view.
bool CsvReader::parse(std::string_view text, long line, Record *r, std::string *kept) const
{
    if (!text.empty() && text.back() == '\r') {
        text.remove_suffix(1);
    }
    if (skipped(text)) {
        return false;
    }
    const auto fields = static_cast<std::size_t>(std::count(text.begin(), text.end(), ',')) + 1;
    if (fields != fields_) {
        fail_at(line, "expected " + std::to_string(fields_) + " fields, found " + std::to_string(fields));
    }
    r->line = line;
    const std::size_t kept_from = kept->size();
    std::string_view used[max_used];
    for (std::size_t i = 0; i < fields; ++i) {
        const std::size_t comma = text.find(',');
        const std::string_view field = text.substr(0, comma);
        text.remove_prefix(comma == std::string_view::npos ? text.size() : comma + 1);
        if (role_of_[i] >= 0) {
            used[role_of_[i]] = trim(field);
        }
        if (role_of_[i] < 0 || (role_of_[i] == 0 && iso_time_)) {
            *kept += ',';
            *kept += field;
        }
    }
    r->kept = std::string_view(*kept).substr(kept_from);
    for (std::size_t k = 0; k < used_; ++k) {
        if (k == 0 && iso_time_) {
            read_time(used[0], line, r);
            continue;
        }
        double *target = k == 0 ? &r->day : &r->values[k - 1];
        if (!parse_finite_number(used[k], target)) {
            fail_at(line, "column " + quoted_text(used_names_[k]) + ": " + quoted_text(used[k]) +
                              " is not a finite number");
        }
    }
    if (!iso_time_) {
        r->fraction = 0.0;
        r->utc = false;
    }
    return true;
}

void CsvReader::read_time(std::string_view text, long line, Record *r) const
{
    TimeTextForms forms;
    forms.scale_given = scale_given_;
    TimeText t;
    const std::string wrong = parse_time_text(text, layout_.scale, forms, &t);
    if (!wrong.empty()) {
        fail_at(line, "column " + quoted_text(used_names_[0]) + ": " + quoted_text(text) + " " + wrong);
    }
    r->day = static_cast<double>(t.day);
    r->fraction = t.fraction();
    r->utc = t.scale != layout_.scale;
}

void RowBatch::clear()
{
    text.clear();
    bytes.clear();
    count = 0;
    at = 0;
    line = 0;
    error = nullptr;
}

bool PointingReader::read_batch(RowBatch *batch)
{
    batch->clear();
    if (batch->records.size() < batch_rows) {
        batch->records.resize(batch_rows);
    }
    try {
        while (batch->count < batch_rows && next(&batch->records[batch->count])) {
            ++batch->count;
        }
    } catch (const InputError &) {
        batch->error = std::current_exception();
    }
    return batch->count > 0 || batch->error;
}

bool PointingReader::take_row(RowBatch *batch, Record *r) const
{
    if (batch->at < batch->count && batch->text.empty()) {
        *r = batch->records[batch->at++];
        return true;
    }
    if (batch->error) {
        std::rethrow_exception(std::exchange(batch->error, nullptr));
    }
    return false;
}

} // namespace korval_point
