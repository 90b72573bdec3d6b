// The write stage: the corrected rows as CSV, written as they come, or as
// a FITS table, built in memory with CFITSIO and written whole.  Both take
// their columns from output_columns.
#include "korval_point.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <utility>
#include <vector>

#include <fitsio.h>

namespace korval_point {

// The order matters. MJD must stay first, because copy_input skips index 0 and append_csv_row puts
// no comma before it, and the quaternion must stay last, because columns_written leaves it out by
// shortening the count. A column with a repeat above 1 takes consecutive values starting at its
// first one.
const OutputColumn output_columns[6] = {
    {"mjd", "MJD", 1, 'D', "d", Value::mjd},
    {"ra", "RA_CORR", 1, 'D', "deg", Value::ra},
    {"dec", "DEC_CORR", 1, 'D', "deg", Value::dec},
    {"pa", "PA_CORR", 1, 'D', "deg", Value::pa},
    {"correction_arcsec", "ABERR", 1, 'D', "arcsec", Value::correction_arcsec},
    {"q", "Q_CORR", 4, 'D', "", Value::q1},
};

namespace {

constexpr std::size_t quaternion_column = 5;

// Gives 5 without the quaternion and 6 with it. This counts entries of output_columns, not CSV
// fields: the sixth entry alone makes four fields.
std::size_t columns_written(bool quaternion)
{
    return quaternion ? quaternion_column + 1 : quaternion_column;
}

} // namespace

// Writes 5 numbers, or 9 with the quaternion, then the kept input text. No comma is added before
// r.kept, so it has to bring its own leading one; new_table relies on the same form.
void append_csv_row(std::string *out, const Record &r, const CorrectedPointing &c, bool quaternion)
{
    const std::size_t columns = columns_written(quaternion);
    for (std::size_t i = 0; i < columns; ++i) {
        const OutputColumn &col = output_columns[i];
        for (int k = 0; k < col.repeat; ++k) {
            if (i != 0) {
                *out += ',';
            }
            append_shortest_text(out, c.values[static_cast<int>(col.first) + k]);
        }
    }
    *out += r.kept;
    *out += '\n';
}

namespace {

// Collects text in text_ and passes it to out_ in large pieces. The header goes out from the
// constructor, so it precedes any row. finish() must be called, as nothing else writes the last
// partial buffer.
class CsvWriter : public PointingWriter {
public:
    CsvWriter(std::FILE *out, const Layout &layout, bool quaternion)
        : out_(out), columns_(columns_written(quaternion))
    {
        for (std::size_t i = 0; i < columns_; ++i) {
            const OutputColumn &c = output_columns[i];
            // A repeated column gets numbered names, so "q" becomes q1, q2, q3 and q4, while a
            // single one keeps its bare name. The fields must match those of append_csv_row one
            // for one.
            for (int k = 1; k <= c.repeat; ++k) {
                text_ += i == 0 ? "" : ",";
                text_ += c.csv_name;
                text_ += c.repeat == 1 ? std::string() : std::to_string(k);
            }
        }
        for (const std::string &name : layout.kept) {
            text_ += "," + name;
        }
        text_ += '\n';
        flush();
    }

    void row(const Record &r, const CorrectedPointing &c) override
    {
        // Recovers the quaternion flag from the count: 6 > 5 is true and 5 > 5 is false.
        append_csv_row(&text_, r, c, columns_ > quaternion_column);
        if (text_.size() >= 1 << 16) {
            flush();
        }
    }

    void csv_text(std::string_view rows) override
    {
        // Rows still held in text_ came earlier and must go out before this text.
        flush();
        (void)std::fwrite(rows.data(), 1, rows.size(), out_); // errors are caught at the output's commit
    }

    void finish() override { flush(); }

private:
    void flush()
    {
        (void)std::fwrite(text_.data(), 1, text_.size(), out_); // errors are caught at the output's commit
        text_.clear();
    }

    std::FILE *out_;
    std::size_t columns_;
    std::string text_;
};

// CFITSIO's status as an exception naming the output.
class FitsStatus {
public:
    explicit FitsStatus(std::string name) : name_(std::move(name)) {}
    // Lets &status be passed where CFITSIO expects an int pointer. CFITSIO calls return at once
    // when the status already holds an error, so a run of calls can be followed by one check()
    // that reports the first failure. It also means that & does not give the address of the
    // object, so functions take it by reference.
    int *operator&() { return &status_; }
    bool ok() const { return status_ == 0; }
    void check(const char *doing) const
    {
        if (status_ != 0) {
            char text[FLEN_STATUS] = "";
            fits_get_errstatus(status_, text);
            throw WriteError(name_ + ": cannot " + doing + ": " + text);
        }
    }

private:
    std::string name_;
    int status_ = 0;
};

// Gathers all rows in memory and writes nothing to out_ until finish(). A non-null image_ selects
// copying the input file and adding columns; without it a new table is made. values_ holds
// value_count numbers for each row, one row after another.
class FitsWriter : public PointingWriter {
public:
    FitsWriter(std::FILE *out, const Layout &layout, std::shared_ptr<const std::string> image, WriteOptions options)
        : out_(out), layout_(layout), image_(std::move(image)), options_(std::move(options)),
          columns_(columns_written(options_.quaternion))
    {
    }

    void row(const Record &r, const CorrectedPointing &c) override
    {
        // Every value is stored, even the quaternion when it is not wanted, so that write_values
        // can find a row at a fixed stride.
        values_.insert(values_.end(), c.values, c.values + value_count);
        if (!image_) {
            kept_.push_back(r.kept);
        }
    }

    // The table needs the values, which formatted rows no longer hold.
    void csv_text(std::string_view /*rows*/) override { throw std::logic_error("a FITS writer takes rows, not text"); }

    void finish() override;

private:
    void copy_input(fitsfile *fits, FitsStatus &status);
    void new_table(fitsfile *fits, FitsStatus &status);
    void write_values(fitsfile *fits, std::size_t column, int fits_column, FitsStatus &status);
    void sign(fitsfile *fits, FitsStatus &status);

    std::FILE *out_;
    Layout layout_;
    std::shared_ptr<const std::string> image_;
    WriteOptions options_;
    std::size_t columns_;
    std::vector<double> values_;
    std::vector<std::string> kept_;
};

std::string form_of(const OutputColumn &c)
{
    return std::to_string(c.repeat) + c.fits_type;
}

// Picks one column out of the row-by-row values_ into a contiguous array. Value k of row r is at r
// * value_count + first + k, so two rows of Q_CORR give 8 numbers, which CFITSIO lays out 4 to a
// row. column counts from 0 in output_columns, fits_column from 1 in the table. Values are placed
// by position, so rows must have arrived in table order.
void FitsWriter::write_values(fitsfile *fits, std::size_t column, int fits_column, FitsStatus &status)
{
    const OutputColumn &c = output_columns[column];
    const std::size_t rows = values_.size() / value_count;
    std::vector<double> data;
    data.reserve(rows * static_cast<std::size_t>(c.repeat));
    for (std::size_t r = 0; r < rows; ++r) {
        for (int k = 0; k < c.repeat; ++k) {
            data.push_back(values_[r * value_count + static_cast<std::size_t>(c.first) + static_cast<std::size_t>(k)]);
        }
    }
    if (!data.empty()) {
        fits_write_col(fits, TDOUBLE, fits_column, 1, 1, static_cast<LONGLONG>(data.size()), data.data(), &status);
    }
}

// The input whole, then the correction columns appended to its table.
void FitsWriter::copy_input(fitsfile *fits, FitsStatus &status)
{
    // The cast only satisfies CFITSIO's signature: the file is opened READONLY, and without a
    // reallocation function the buffer cannot be resized.
    void *memory = const_cast<char *>(image_->data());
    std::size_t size = image_->size();
    fitsfile *in = nullptr;
    fits_open_memfile(&in, "input", READONLY, &memory, &size, 0, nullptr, &status);
    // The three ones ask for the HDUs before, at and after the current one, which is the whole
    // file.
    fits_copy_file(in, fits, 1, 1, 1, &status);
    // A status of its own lets the close run without touching an earlier error in status.
    int ignored = 0;
    fits_close_file(in, &ignored);
    fits_movabs_hdu(fits, layout_.hdu, nullptr, &status);
    int ncols = 0;
    fits_get_num_cols(fits, &ncols, &status);
    // Stops here on failure, since ncols would mean nothing for the column numbers below.
    status.check("copy the input FITS file");
    // Starts at 1 because MJD is not added to the input's table. With 10 input columns, RA_CORR
    // becomes column 11 and Q_CORR, if written, column 15.
    for (std::size_t i = 1; i < columns_; ++i) {
        const OutputColumn &c = output_columns[i];
        const int n = ncols + static_cast<int>(i);
        std::string form = form_of(c);
        fits_insert_col(fits, n, const_cast<char *>(c.fits_name), form.data(), &status);
        if (*c.unit != '\0') {
            fits_write_key_str(fits, ("TUNIT" + std::to_string(n)).c_str(), c.unit, "", &status);
        }
        write_values(fits, i, n, status);
    }
}

// A table of MJD, the kept CSV columns as text and the correction columns.
void FitsWriter::new_table(fitsfile *fits, FitsStatus &status)
{
    // An empty primary HDU, because a FITS table can only be an extension after it.
    fits_create_img(fits, BYTE_IMG, 0, nullptr, &status);
    std::vector<std::string> names, forms, units;
    for (std::size_t i = 0; i < columns_; ++i) {
        names.emplace_back(output_columns[i].fits_name);
        forms.push_back(form_of(output_columns[i]));
        units.emplace_back(output_columns[i].unit);
    }
    // Turns the kept text of each row into one list per column. Each field starts just after a
    // comma: ",a,,b" gives "a", "" and "b". A row must hold as many fields as layout_.kept has
    // names.
    std::vector<std::vector<std::string>> kept(layout_.kept.size());
    for (const std::string &text : kept_) {
        std::size_t at = 0;
        for (auto &column : kept) {
            const std::size_t end = text.find(',', at + 1);
            column.push_back(text.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1));
            at = end;
        }
    }
    for (std::size_t k = 0; k < kept.size(); ++k) {
        // Starting at 1 keeps a column of empty cells from getting zero width; cells "ab" and
        // "abcde" give "5A".
        std::size_t width = 1;
        for (const std::string &s : kept[k]) {
            width = std::max(width, s.size());
        }
        names.push_back(layout_.kept[k]);
        forms.push_back(std::to_string(width) + "A");
        units.emplace_back();
    }
    // These point into the strings of names, forms and units, so those vectors must not change
    // until the table is created.
    std::vector<char *> ttype, tform, tunit;
    for (std::size_t i = 0; i < names.size(); ++i) {
        ttype.push_back(names[i].data());
        tform.push_back(forms[i].data());
        tunit.push_back(units[i].data());
    }
    // Created with 0 rows; CFITSIO adds rows as the columns are written. The new table becomes the
    // current HDU, which sign() relies on.
    fits_create_tbl(fits, BINARY_TBL, 0, static_cast<int>(names.size()), ttype.data(), tform.data(), tunit.data(),
                    "POINTINGS", &status);
    fits_write_key_str(fits, "TIMESYS", scale_name(layout_.scale), "time scale of MJD", &status);
    for (std::size_t i = 0; i < columns_; ++i) {
        write_values(fits, i, static_cast<int>(i) + 1, status);
    }
    for (std::size_t k = 0; k < kept.size(); ++k) {
        std::vector<char *> cells;
        for (std::string &s : kept[k]) {
            cells.push_back(s.data());
        }
        if (!cells.empty()) {
            // Kept columns follow the correction columns, so the first is column 6, or 7 with the
            // quaternion.
            fits_write_col(fits, TSTRING, static_cast<int>(columns_ + k) + 1, 1, 1,
                           static_cast<LONGLONG>(cells.size()), cells.data(), &status);
        }
    }
}

// CHECKSUM and DATASUM of the current HDU.  CFITSIO's own comments on them
// carry the time of writing; with the keywords already there, holding the
// data's sum, it computes the checksum and keeps their comments, so that
// the same input gives the same bytes.
void write_checksums(fitsfile *fits, FitsStatus &status)
{
    unsigned long data = 0, hdu = 0;
    fits_get_chksum(fits, &data, &hdu, &status);
    fits_update_key_str(fits, "CHECKSUM", "0000000000000000", "HDU checksum", &status);
    fits_update_key_str(fits, "DATASUM", std::to_string(data).c_str(), "data unit checksum", &status);
    fits_write_chksum(fits, &status);
}

// CREATOR and HISTORY in the table, then checksums in every HDU.
void FitsWriter::sign(fitsfile *fits, FitsStatus &status)
{
    // Read before CREATOR is overwritten below, so that the old value survives in HISTORY. An
    // absent keyword is normal and goes to missing, not to status, where it would stop the calls
    // that follow.
    char previous[FLEN_VALUE] = "";
    int missing = 0;
    fits_read_key(fits, TSTRING, "CREATOR", previous, nullptr, &missing);
    if (missing == 0) {
        fits_write_history(fits, (std::string("previous CREATOR: ") + previous).c_str(), &status);
    }
    fits_update_key_str(fits, "CREATOR", options_.creator.c_str(), "program that wrote this file", &status);
    fits_write_history(fits, ("Corrected for velocity aberration by " + options_.creator + ",").c_str(), &status);
    fits_write_history(fits, ("ephemeris " + options_.ephemeris).c_str(), &status);
    int hdus = 0;
    fits_get_num_hdus(fits, &hdus, &status);
    // Checksums come last, since a later change to an HDU would make its sums wrong.
    for (int k = 1; k <= hdus; ++k) {
        fits_movabs_hdu(fits, k, nullptr, &status);
        write_checksums(fits, status);
    }
}

// Builds the file in memory, closes it and only then copies it to out_, so a failure while
// building sends no bytes there. It has to be called once, after the last row.
void FitsWriter::finish()
{
    FitsStatus status(options_.name);
    void *memory = nullptr;
    std::size_t size = 0;
    fitsfile *fits = nullptr;
    // CFITSIO keeps the addresses of memory and size and updates both as the buffer grows, so they
    // must outlive fits. The buffer comes from realloc and is released here with free.
    fits_create_memfile(&fits, &memory, &size, 2880, std::realloc, &status);
    status.check("create the FITS file");
    try {
        image_ ? copy_input(fits, status) : new_table(fits, status);
        sign(fits, status);
        status.check("write the FITS file");
    } catch (...) {
        // The close still uses the buffer, so it comes before the free, and its own status leaves
        // the exception being passed on as it was.
        int ignored = 0;
        fits_close_file(fits, &ignored);
        std::free(memory);
        throw;
    }
    // Closing writes out what CFITSIO still holds, so the image is complete only after this and
    // its status decides whether to write.
    fits_close_file(fits, &status);
    if (status.ok()) {
        (void)std::fwrite(memory, 1, size, out_); // errors are caught at the output's commit
    }
    std::free(memory);
    // Checked after the free, so that a throw does not leak the buffer.
    status.check("write the FITS file");
}

} // namespace

// The writer borrows out and never closes it, so the stream must outlive the writer. CSV output
// uses only the quaternion option and ignores image.
std::unique_ptr<PointingWriter> make_writer(std::FILE *out, const Layout &layout,
                                            std::shared_ptr<const std::string> image, const WriteOptions &options)
{
    if (options.fits) {
        return std::make_unique<FitsWriter>(out, layout, std::move(image), options);
    }
    return std::make_unique<CsvWriter>(out, layout, options.quaternion);
}

} // namespace korval_point
