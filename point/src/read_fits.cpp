// The read stage for FITS: a binary table of pointings read with CFITSIO
// in chunks of rows, from a regular file or from the file's bytes in
// memory (never through extended file-name syntax, which must not apply to
// a user's path), its times by the OGIP and FITS time keywords.
#include "fits_header.h"
#include "fits_source.h"
#include "fits_values.h"
#include "spool.h"

#include "columns.h"
#include "text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace korval_point {

namespace {

// The FITS table's columns: names match whatever their case; mission
// seconds (TIME) are taken before an MJD column, and the angles before a
// quaternion column.  A ROLL column, whose meaning missions define
// differently, is used only when named.
const ColumnDefaults fits_columns = {
    "a FITS table",
    {"TIME", "MJD", "RA", "DEC", "PA", "QPARAM", "", "", "", ""},
    true,
    true,
    true,
    {Role::time, Role::mjd},
    "",
    {"", "", "", "", " (a ROLL column is used only when named: --column pa=ROLL)", "", "", "", "", ""},
};

std::string fits_message(int status)
{
    char text[FLEN_STATUS] = "";
    fits_get_errstatus(status, text);
    return text;
}

struct Column {
    std::string name;
    std::string form;       /* TFORM */
    int type = 0;           /* CFITSIO's type code, negative for a variable-length array */
    long repeat = 0;
    char letter = 'A';      /* of its TFORM */
    std::size_t offset = 0; /* its first byte in a row */
};

// The data type letter of a TFORM value ("12A", "1PD(40)": A, P),
// upper-cased.
char form_letter(std::string_view form)
{
    const std::size_t at = form.find_first_not_of("0123456789 ");
    const char c = at == std::string_view::npos ? 'A' : form[at];
    return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
}

// The repeat count of a TFORM value: its leading digits, 1 without them.
std::size_t repeat_of(std::string_view form)
{
    form.remove_prefix(std::min(form.find_first_not_of(' '), form.size()));
    std::size_t r = 0;
    const auto result = std::from_chars(form.data(), form.data() + form.size(), r);
    return result.ptr == form.data() ? 1 : r;
}

// The bytes of a row that a column of TFORM letter and repeat takes (a
// variable-length column's: its descriptors).
std::size_t column_bytes(char letter, std::size_t repeat)
{
    switch (letter) {
    case 'X':
        return (repeat + 7) / 8;
    case 'I':
        return 2 * repeat;
    case 'J': case 'E':
        return 4 * repeat;
    case 'K': case 'D': case 'C': case 'P':
        return 8 * repeat;
    case 'M': case 'Q':
        return 16 * repeat;
    default: /* L, B, A */
        return repeat;
    }
}

class FitsReader : public PointingReader {
public:
    FitsReader(const FitsSource &input, std::string source, const ReadOptions &options);
    FitsReader(const FitsReader &) = delete;
    FitsReader &operator=(const FitsReader &) = delete;
    const Layout &layout() const override { return layout_; }
    bool next(Record *r) override;
    bool read_batch(RowBatch *batch) override;
    long total_rows() const override { return rows_; }

private:
    Layout layout_;
    [[noreturn]] void fail(const std::string &what) const;
    void open_file();
    void open_table(const ReadOptions &options);
    void check_rest();
    const HduHeader *hdu(std::size_t number);
    void choose_table(const ReadOptions &options);
    HduHeader chosen_hdu(const std::string &text);
    void enter(const HduHeader &h);
    void use_columns(const ReadOptions &options, const std::string &place);
    [[noreturn]] void fail_row(long row, const std::string &what) const { throw InputError(where(layout_, row) + ": " + what); }
    const std::string &column_name(std::size_t k) const
    {
        return columns_[static_cast<std::size_t>(used_[k] - 1)].name;
    }
    void read_time_keywords(const ReadOptions &options);
    double key(const char *name, double fallback, bool *found) const;
    void load_chunk(RowBatch *batch);
    void take_chunk_row(std::size_t at, Record *r);
    KeptColumn kept_column(int i) const;

    FitsSource input_;
    FitsHeaderWalk walk_;
    std::size_t opened_hdus_ = 0; /* the HDUs walked when CFITSIO opened the file */
    std::uint64_t table_data_ = 0;
    bool rest_checked_ = false;
    void *memory_ = nullptr;
    std::size_t size_ = 0;
    FitsFile file_;          /* after memory_ and size_, which CFITSIO uses until it closes */
    fitsfile *fits_ = nullptr; /* file_'s */
    std::vector<Column> columns_;
    bool mission_seconds_ = true;
    MissionClock clock_;
    std::vector<int> used_;       /* the time column, then the attitude's, from 1 */
    std::vector<long> elements_;  /* the values of each used column in a row     */
    std::vector<KeptColumn> used_columns_; /* their places and scaling in a row   */
    long rows_ = 0, row_ = 0, chunk_first_ = 0, chunk_count_ = 0;
    std::vector<std::vector<double>> chunk_; /* per used column */
    RowBatch own_; /* the rows that next() gives */
};

// A regular file or an image is checked whole before its first row.  A
// stream's HDUs are checked up to the table, so that its rows are read as
// they come; the rest of it is checked at the end of the rows (an
// InputError then fails the run like any other), or before any error
// about the table, so that a fault of the file is told first, as it is of
// a regular file.
FitsReader::FitsReader(const FitsSource &input, std::string source, const ReadOptions &options)
    : input_(input), walk_(input_, source)
{
    layout_.source = std::move(source);
    if (!input_.spool) {
        walk_.finish();
    }
    try {
        open_table(options);
    } catch (const InputError &) {
        walk_.finish();
        throw;
    }
    if (rows_ == 0) {
        check_rest();
    }
}

// CFITSIO's file, opened again: it takes the file's size when it opens it,
// and reads no HDU beyond.
void FitsReader::open_file()
{
    int status = 0;
    fits_ = nullptr;
    file_.reset(open_fits_source(input_, &memory_, &size_, &status));
    fits_ = file_.get();
    if (fits_ == nullptr) {
        throw InputError(layout_.source + ": not a readable FITS file: " + fits_message(status));
    }
    opened_hdus_ = walk_.hdus().size();
}

// The rest of a stream checked, once its rows are read; and since a FITS
// output copies every HDU, every HDU read by CFITSIO.
void FitsReader::check_rest()
{
    if (rest_checked_) {
        return;
    }
    rest_checked_ = true;
    walk_.finish();
    if (input_.spool || opened_hdus_ < walk_.hdus().size()) {
        open_file();
    }
    int status = 0;
    for (const HduHeader &h : walk_.hdus()) {
        if (fits_movabs_hdu(fits_, h.number + 1, nullptr, &status) != 0) {
            throw InputError(hdu_place(layout_.source, h.number, h.extname) + ": cannot read: " + fits_message(status));
        }
    }
}

// The table and its keywords.
void FitsReader::open_table(const ReadOptions &options)
{
    hdu(0);
    open_file();
    if (!input_.spool) {
        check_rest();
    }
    choose_table(options);
    if (rows_ > 0 && layout_.row_bytes > PointingReader::batch_bytes) {
        fail("its rows are " + std::to_string(layout_.row_bytes) + " bytes wide, more than the " +
             std::to_string(PointingReader::batch_bytes) + " a row may take");
    }
    read_time_keywords(options);
    for (int i = 1; i <= static_cast<int>(columns_.size()); ++i) {
        if (std::find(used_.begin(), used_.end(), i) == used_.end()) {
            layout_.kept.push_back(kept_column(i));
        }
    }
}

// HDU number of the file, its header read, or null after the last.
const HduHeader *FitsReader::hdu(std::size_t number)
{
    while (walk_.hdus().size() <= number && walk_.next()) {
    }
    return number < walk_.hdus().size() ? &walk_.hdus()[number] : nullptr;
}

// The table that options.hdu names, else the first binary table whose
// columns the roles find.
void FitsReader::choose_table(const ReadOptions &options)
{
    if (!options.hdu.empty()) {
        enter(chosen_hdu(options.hdu));
        use_columns(options, where(layout_));
        return;
    }
    std::string lacks;
    int tables = 0;
    for (std::size_t number = 0; hdu(number) != nullptr; ++number) {
        const HduHeader h = *hdu(number);
        if (h.kind != HduKind::binary_table) {
            continue;
        }
        ++tables;
        enter(h);
        try {
            use_columns(options, hdu_label(h.number, h.extname));
            return;
        } catch (const InputError &e) {
            lacks += (lacks.empty() ? "" : "; ") + std::string(e.what());
        }
    }
    if (tables == 0) {
        throw InputError(layout_.source + ": not a table: none of its " + std::to_string(walk_.hdus().size()) +
                         " HDUs is a binary table extension");
    }
    throw InputError(layout_.source + ": " +
                     (tables == 1 ? "" : "no binary table has the time and attitude columns (choose one with --hdu): ") +
                     lacks);
}

// The HDU that text (a number or an EXTNAME) names, which must be a binary
// table.
HduHeader FitsReader::chosen_hdu(const std::string &text)
{
    const std::string wrong = hdu_choice_error(text);
    if (!wrong.empty()) {
        throw InputError(layout_.source + ": HDU " + quoted_text(text) + ": " + wrong);
    }
    const HduHeader *chosen = nullptr;
    if (text.find_first_not_of("0123456789") == std::string::npos) {
        chosen = hdu(static_cast<std::size_t>(std::stol(text)));
        if (chosen == nullptr) {
            throw InputError(layout_.source + ": there is no HDU " + text + ": the file's HDUs are numbered 0 to " +
                             std::to_string(walk_.hdus().size() - 1));
        }
    } else {
        const std::string wanted = upper(text.substr(0, text.find_last_not_of(' ') + 1));
        for (std::size_t number = 0; chosen == nullptr && hdu(number) != nullptr; ++number) {
            if (upper(hdu(number)->extname) == wanted) {
                chosen = hdu(number);
            }
        }
        if (chosen == nullptr) {
            std::string names;
            for (const HduHeader &h : walk_.hdus()) {
                names += (names.empty() ? "" : ", ") + hdu_label(h.number, h.extname);
            }
            throw InputError(layout_.source + ": no HDU has the EXTNAME " + quoted_text(text) + " (the file holds " +
                             names + ")");
        }
    }
    if (chosen->kind != HduKind::binary_table) {
        const std::string kind = chosen->number == 0                   ? "the primary HDU"
                                 : chosen->kind == HduKind::image       ? "an image extension"
                                 : chosen->kind == HduKind::ascii_table ? "an ASCII table extension"
                                                                        : "an extension of type " + quoted_text(chosen->xtension);
        throw InputError(hdu_place(layout_.source, chosen->number, chosen->extname) + ": it is " + kind +
                         ", not a binary table");
    }
    return *chosen;
}

// Makes h the table read, with its columns.
void FitsReader::enter(const HduHeader &h)
{
    if (static_cast<std::size_t>(h.number) >= opened_hdus_) {
        open_file(); // the file holds h's header now
    }
    table_data_ = h.data;
    layout_.hdu = h.number;
    layout_.extname = h.extname;
    columns_.clear();
    int status = 0, ncols = 0;
    LONGLONG nrows = 0;
    fits_movabs_hdu(fits_, h.number + 1, nullptr, &status);
    fits_get_num_cols(fits_, &ncols, &status);
    fits_get_num_rowsll(fits_, &nrows, &status);
    rows_ = static_cast<long>(nrows);
    long row_bytes = 0;
    fits_read_key(fits_, TLONG, "NAXIS1", &row_bytes, nullptr, &status);
    layout_.row_bytes = static_cast<std::size_t>(std::max(row_bytes, 0L));
    std::size_t offset = 0;
    for (int i = 1; i <= ncols; ++i) {
        char name[FLEN_VALUE] = "";
        int key_status = 0;
        fits_read_key(fits_, TSTRING, ("TTYPE" + std::to_string(i)).c_str(), name, nullptr, &key_status);
        Column c;
        c.name = name;
        LONGLONG repeat = 0, width = 0;
        fits_get_coltypell(fits_, i, &c.type, &repeat, &width, &status);
        c.repeat = static_cast<long>(repeat);
        c.offset = offset;
        char form[FLEN_VALUE] = "";
        fits_read_key(fits_, TSTRING, ("TFORM" + std::to_string(i)).c_str(), form, nullptr, &key_status);
        c.form = form;
        c.letter = form_letter(form);
        offset += column_bytes(c.letter, repeat_of(form));
        columns_.push_back(c);
    }
    if (status != 0) {
        fail("cannot read the table's columns: " + fits_message(status));
    }
}

// Finds the columns of the roles in the table entered, each of the real
// numbers its role takes; throws InputError, its message after place.
void FitsReader::use_columns(const ReadOptions &options, const std::string &place)
{
    std::vector<std::string> names;
    for (const Column &c : columns_) {
        names.push_back(c.name);
    }
    const ColumnRoles roles = resolve_columns(names, options, fits_columns, place);
    layout_.form = roles.form;
    mission_seconds_ = roles.roles[0] == Role::time;
    used_.clear();
    elements_.clear();
    for (std::size_t k = 0; k < roles.roles.size(); ++k) {
        const Column &c = columns_[roles.columns[k]];
        const long wanted = roles.roles[k] == Role::quaternion ? 4 : 1;
        const std::string column = place + ": column " + quoted_text(c.name);
        if (c.type < 0) {
            throw InputError(column + " is a variable-length array (TFORM " + quoted_text(c.form) + "), not " +
                             std::to_string(wanted) + (wanted == 1 ? " number" : " numbers") + " per row");
        }
        if (c.type == TSTRING || c.type == TLOGICAL || c.type == TBIT || c.type == TCOMPLEX || c.type == TDBLCOMPLEX) {
            throw InputError(column + " is not a column of real numbers");
        }
        if (c.repeat != wanted) {
            throw InputError(column + " has " + std::to_string(c.repeat) + " elements per row, not " +
                             std::to_string(wanted));
        }
        used_.push_back(static_cast<int>(roles.columns[k]) + 1);
        elements_.push_back(wanted);
    }
    chunk_.resize(used_.size());
    used_columns_.clear();
    for (const int i : used_) {
        used_columns_.push_back(kept_column(i));
    }
}

// The description of column i for the writers: its TFORM letter, place
// and scaling, and an integer column's null value.
KeptColumn FitsReader::kept_column(int i) const
{
    const Column &c = columns_[static_cast<std::size_t>(i - 1)];
    KeptColumn k;
    k.name = c.name;
    k.repeat = c.repeat;
    k.offset = c.offset;
    k.type = c.letter;
    const std::string n = std::to_string(i);
    int status = 0;
    bool found = false;
    k.scale = key(("TSCAL" + n).c_str(), 1.0, &found);
    k.zero = key(("TZERO" + n).c_str(), 0.0, &found);
    LONGLONG null = 0;
    fits_read_key(fits_, TLONGLONG, ("TNULL" + n).c_str(), &null, nullptr, &status);
    k.has_null = status == 0 && (k.type == 'B' || k.type == 'I' || k.type == 'J' || k.type == 'K');
    k.null = k.has_null ? null : 0;
    return k;
}

void FitsReader::fail(const std::string &what) const { throw InputError(where(layout_) + ": " + what); }

double FitsReader::key(const char *name, double fallback, bool *found) const
{
    double value = fallback;
    int status = 0;
    fits_read_key(fits_, TDOUBLE, name, &value, nullptr, &status);
    if (status == KEY_NO_EXIST) {
        *found = false;
        return fallback;
    }
    if (status != 0 || !std::isfinite(value)) {
        fail(std::string("keyword ") + name + " is not a number");
    }
    *found = true;
    return value;
}

void FitsReader::read_time_keywords(const ReadOptions &options)
{
    char text[FLEN_VALUE] = "";
    int status = 0;
    fits_read_key(fits_, TSTRING, "TIMESYS", text, nullptr, &status);
    if (status == KEY_NO_EXIST) {
        if (!options.scale_given) {
            fail("no TIMESYS keyword: give the time scale with --time-scale");
        }
        layout_.scale = options.scale;
    } else if (!parse_time_scale(text, &layout_.scale)) {
        fail("TIMESYS " + quoted_text(text) + " is not one of TT, TDB, TAI, UTC (or TDT, ET)");
    } else if (options.scale_given && options.scale != layout_.scale) {
        fail("TIMESYS " + quoted_text(text) + " contradicts --time-scale " + scale_name(options.scale));
    }
    if (!mission_seconds_) {
        return;
    }
    const auto keyword = [this](const char *name) {
        bool found = false;
        const double value = key(name, 0.0, &found);
        return found ? std::optional<double>(value) : std::nullopt;
    };
    MissionTimeKeywords keywords;
    keywords.mjdrefi = keyword("MJDREFI");
    keywords.mjdreff = keyword("MJDREFF");
    keywords.mjdref = keyword("MJDREF");
    keywords.timezero = keyword("TIMEZERO");
    status = 0;
    text[0] = '\0';
    fits_read_key(fits_, TSTRING, "TIMEUNIT", text, nullptr, &status);
    if (status != KEY_NO_EXIST) {
        keywords.timeunit = text;
    }
    const std::string wrong = mission_clock(keywords, &clock_);
    if (!wrong.empty()) {
        fail(wrong);
    }
}

// Reads the next chunk of rows: the used columns' values, and the rows'
// bytes into batch->bytes, which the records' kept values view.
void FitsReader::load_chunk(RowBatch *batch)
{
    chunk_first_ = row_ + 1;
    // as many rows as a batch holds, and no more of their bytes than it
    // holds of a CSV's text, but one row at least
    const std::size_t rows = std::clamp<std::size_t>(batch_bytes / std::max<std::size_t>(layout_.row_bytes, 1), 1,
                                                     batch_rows);
    chunk_count_ = std::min(static_cast<long>(rows), rows_ - row_);
    batch->bytes.resize(static_cast<std::size_t>(chunk_count_) * layout_.row_bytes);
    int status = 0;
    if (input_.spool) {
        // A stream's rows straight from its file, as far as they have come,
        // and not through CFITSIO, whose size of the file is the one it
        // had when it was opened.
        const std::uint64_t at = table_data_ + static_cast<std::uint64_t>(chunk_first_ - 1) * layout_.row_bytes;
        if (input_.spool->read_at(at, batch->bytes.data(), batch->bytes.size()) < batch->bytes.size()) {
            walk_.finish(); // names the first row the file lacks
            fail_row(chunk_first_, "cannot read the rows: the file is truncated");
        }
    } else if (!batch->bytes.empty() &&
        fits_read_tblbytes(fits_, chunk_first_, 1, static_cast<LONGLONG>(batch->bytes.size()),
                           reinterpret_cast<unsigned char *>(batch->bytes.data()), &status) != 0) {
        fail_row(chunk_first_, "cannot read the rows (the file may be truncated): " + fits_message(status));
    }
    // The used columns' values from the rows' bytes, as CFITSIO would read
    // them, without a read of the file per column.
    for (std::size_t k = 0; k < used_.size(); ++k) {
        const auto n = static_cast<std::size_t>(elements_[k]);
        const KeptColumn &c = used_columns_[k];
        chunk_[k].resize(static_cast<std::size_t>(chunk_count_) * n);
        for (std::size_t r = 0; r < static_cast<std::size_t>(chunk_count_); ++r) {
            const char *row = batch->bytes.data() + r * layout_.row_bytes;
            for (std::size_t e = 0; e < n; ++e) {
                chunk_[k][r * n + e] = element_value(c, row, e);
            }
        }
    }
}

// Row at of the chunk into *r.
void FitsReader::take_chunk_row(std::size_t at, Record *r)
{
    ++row_;
    r->line = row_;
    const double t = chunk_[0][at];
    if (!std::isfinite(t)) {
        fail_row(row_, "column " + quoted_text(column_name(0)) + " is NULL or not a finite number");
    }
    std::size_t v = 0;
    for (std::size_t k = 1; k < used_.size(); ++k) {
        const auto n = static_cast<std::size_t>(elements_[k]);
        for (std::size_t e = 0; e < n; ++e, ++v) {
            r->values[v] = chunk_[k][n * at + e];
            if (!std::isfinite(r->values[v])) {
                fail_row(row_, "column " + quoted_text(column_name(k)) + " is NULL or not a finite number");
            }
        }
    }
    if (mission_seconds_) {
        mission_time(clock_, t, &r->day, &r->fraction);
    } else {
        r->day = t;
        r->fraction = 0.0;
    }
}

bool FitsReader::read_batch(RowBatch *batch)
{
    batch->clear();
    if (row_ == rows_) {
        return false;
    }
    if (batch->records.size() < batch_rows) {
        batch->records.resize(batch_rows);
    }
    try {
        load_chunk(batch);
        for (std::size_t at = 0; at < static_cast<std::size_t>(chunk_count_); ++at) {
            Record &r = batch->records[batch->count];
            r.kept = std::string_view(batch->bytes).substr(at * layout_.row_bytes, layout_.row_bytes);
            take_chunk_row(at, &r);
            ++batch->count;
        }
        if (row_ == rows_) {
            check_rest();
        }
    } catch (const InputError &) {
        batch->error = std::current_exception();
    }
    return true;
}

bool FitsReader::next(Record *r)
{
    return take_row(&own_, r) || (read_batch(&own_) && take_row(&own_, r));
}

} // namespace

fitsfile *open_fits_source(const FitsSource &source, void **memory, std::size_t *size, int *status)
{
    fitsfile *fits = nullptr;
    if (source.image) {
        *memory = const_cast<char *>(source.image->data());
        *size = source.image->size();
        fits_open_memfile(&fits, "input", READONLY, memory, size, 0, nullptr, status);
    } else {
        struct stat st;
        *size = stat(source.path.c_str(), &st) == 0 ? static_cast<std::size_t>(st.st_size) : 0;
        fits_open_diskfile(&fits, source.path.c_str(), READONLY, status);
    }
    return *status == 0 ? fits : nullptr;
}

std::unique_ptr<PointingReader> open_fits_pointings(const FitsSource &source, std::string source_name,
                                                    const ReadOptions &options)
{
    return std::make_unique<FitsReader>(source, std::move(source_name), options);
}

} // namespace korval_point
