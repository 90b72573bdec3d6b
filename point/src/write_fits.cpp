// The write stage for FITS: the corrected rows as a FITS file, built with
// CFITSIO.
#include "fits_source.h"
#include "writers.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <stdexcept>
#include <utility>
#include <vector>

namespace korval_point {

namespace {

// CFITSIO's status as an exception naming the output.
class FitsStatus {
public:
    explicit FitsStatus(std::string name) : name_(std::move(name)) {}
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

std::string form_of(const OutputColumn &c)
{
    return std::to_string(c.repeat) + c.fits_type;
}

// The values of output column `column` in values (value_count per row),
// written to the FITS column fits_column from row first on.
void write_values(fitsfile *fits, const std::vector<double> &values, std::size_t column, int fits_column,
                  LONGLONG first, FitsStatus &status)
{
    const OutputColumn &c = output_columns[column];
    const std::size_t rows = values.size() / value_count;
    std::vector<double> data;
    data.reserve(rows * static_cast<std::size_t>(c.repeat));
    for (std::size_t r = 0; r < rows; ++r) {
        for (int k = 0; k < c.repeat; ++k) {
            data.push_back(values[r * value_count + static_cast<std::size_t>(c.first) + static_cast<std::size_t>(k)]);
        }
    }
    if (!data.empty()) {
        fits_write_col(fits, TDOUBLE, fits_column, first, 1, static_cast<LONGLONG>(data.size()), data.data(), &status);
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

// CREATOR and HISTORY in the current HDU (the table), then checksums in
// every HDU.
void sign(fitsfile *fits, const WriteOptions &options, FitsStatus &status)
{
    char previous[FLEN_VALUE] = "";
    int missing = 0;
    fits_read_key(fits, TSTRING, "CREATOR", previous, nullptr, &missing);
    if (missing == 0) {
        fits_write_history(fits, (std::string("previous CREATOR: ") + previous).c_str(), &status);
    }
    fits_update_key_str(fits, "CREATOR", options.creator.c_str(), "program that wrote this file", &status);
    fits_write_history(fits, ("Corrected for velocity aberration by " + options.creator + ",").c_str(), &status);
    fits_write_history(fits, ("ephemeris " + options.ephemeris).c_str(), &status);
    int hdus = 0;
    fits_get_num_hdus(fits, &hdus, &status);
    for (int k = 1; k <= hdus; ++k) {
        fits_movabs_hdu(fits, k, nullptr, &status);
        write_checksums(fits, status);
    }
}

// A FITS file that CFITSIO builds in memory, written out whole at the end.
class MemoryFits {
public:
    explicit MemoryFits(FitsStatus &status)
    {
        fits_create_memfile(&fits_, &memory_, &size_, 2880, std::realloc, &status);
        status.check("create the FITS file");
    }
    ~MemoryFits()
    {
        if (fits_ != nullptr) {
            int ignored = 0;
            fits_close_file(fits_, &ignored);
        }
        std::free(memory_);
    }
    MemoryFits(const MemoryFits &) = delete;
    MemoryFits &operator=(const MemoryFits &) = delete;
    fitsfile *file() const { return fits_; }

    // Closes the file and writes its bytes to out when all went well.
    void write_to(std::FILE *out, FitsStatus &status)
    {
        fits_close_file(fits_, &status);
        fits_ = nullptr;
        if (status.ok()) {
            (void)std::fwrite(memory_, 1, size_, out); // errors are caught at the output's commit
        }
        status.check("write the FITS file");
    }

private:
    fitsfile *fits_ = nullptr;
    void *memory_ = nullptr;
    std::size_t size_ = 0;
};

// The FITS output of a CSV input: a table of MJD, the kept CSV columns as
// text and the correction columns.  The text columns are as wide as their
// widest value, so the rows are gathered and the file is built at the end.
class TableWriter : public PointingWriter {
public:
    TableWriter(std::FILE *out, const Layout &layout, WriteOptions options)
        : out_(out), layout_(layout), options_(std::move(options)), columns_(columns_written(options_.quaternion))
    {
    }

    // A row's values, then the length and the text of its kept fields.
    void format(const Record *records, const CorrectedPointing *corrected, std::size_t count,
                std::string *out) const override
    {
        for (std::size_t r = 0; r < count; ++r) {
            out->append(reinterpret_cast<const char *>(corrected[r].values), sizeof corrected[r].values);
            const std::size_t length = records[r].kept.size();
            out->append(reinterpret_cast<const char *>(&length), sizeof length);
            out->append(records[r].kept);
        }
    }

    void write(std::string_view formatted, std::size_t /*rows*/) override
    {
        while (!formatted.empty()) {
            const std::size_t at = values_.size();
            values_.resize(at + value_count);
            std::memcpy(&values_[at], formatted.data(), value_count * sizeof(double));
            formatted.remove_prefix(value_count * sizeof(double));
            std::size_t length = 0;
            std::memcpy(&length, formatted.data(), sizeof length);
            formatted.remove_prefix(sizeof length);
            kept_.emplace_back(formatted.substr(0, length));
            formatted.remove_prefix(length);
        }
    }

    void finish() override
    {
        FitsStatus status(options_.name);
        MemoryFits memory(status);
        new_table(memory.file(), status);
        sign(memory.file(), options_, status);
        status.check("write the FITS file");
        memory.write_to(out_, status);
    }

private:
    void new_table(fitsfile *fits, FitsStatus &status);

    std::FILE *out_;
    Layout layout_;
    WriteOptions options_;
    std::size_t columns_;
    std::vector<double> values_;
    std::vector<std::string> kept_;
};

void TableWriter::new_table(fitsfile *fits, FitsStatus &status)
{
    fits_create_img(fits, BYTE_IMG, 0, nullptr, &status);
    std::vector<std::string> names, forms, units;
    for (std::size_t i = 0; i < columns_; ++i) {
        names.emplace_back(output_columns[i].fits_name);
        forms.push_back(form_of(output_columns[i]));
        units.emplace_back(output_columns[i].unit);
    }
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
        std::size_t width = 1;
        for (const std::string &s : kept[k]) {
            width = std::max(width, s.size());
        }
        names.push_back(layout_.kept[k].name);
        forms.push_back(std::to_string(width) + "A");
        units.emplace_back();
    }
    std::vector<char *> ttype, tform, tunit;
    for (std::size_t i = 0; i < names.size(); ++i) {
        ttype.push_back(names[i].data());
        tform.push_back(forms[i].data());
        tunit.push_back(units[i].data());
    }
    fits_create_tbl(fits, BINARY_TBL, 0, static_cast<int>(names.size()), ttype.data(), tform.data(), tunit.data(),
                    "POINTINGS", &status);
    fits_write_key_str(fits, "TIMESYS", scale_name(layout_.scale), "time scale of MJD", &status);
    for (std::size_t i = 0; i < columns_; ++i) {
        write_values(fits, values_, i, static_cast<int>(i) + 1, 1, status);
    }
    for (std::size_t k = 0; k < kept.size(); ++k) {
        std::vector<char *> cells;
        for (std::string &s : kept[k]) {
            cells.push_back(s.data());
        }
        if (!cells.empty()) {
            fits_write_col(fits, TSTRING, static_cast<int>(columns_ + k) + 1, 1, 1,
                           static_cast<LONGLONG>(cells.size()), cells.data(), &status);
        }
    }
}

// The FITS input opened for the copy, closed at the end of its scope.
class OpenInput {
public:
    OpenInput(const FitsSource &source, FitsStatus &status) : fits_(open_fits_source(source, &memory_, &size_, &status))
    {
        status.check("copy the input FITS file");
    }
    ~OpenInput()
    {
        int ignored = 0;
        fits_close_file(fits_, &ignored);
    }
    OpenInput(const OpenInput &) = delete;
    OpenInput &operator=(const OpenInput &) = delete;
    fitsfile *file() const { return fits_; }

private:
    void *memory_ = nullptr;
    std::size_t size_ = 0;
    fitsfile *fits_;
};

// HDUs first to last of in appended to out.
void copy_hdus(fitsfile *in, fitsfile *out, int first, int last, FitsStatus &status)
{
    for (int k = first; k <= last; ++k) {
        fits_movabs_hdu(in, k, nullptr, &status);
        fits_copy_hdu(in, out, 0, &status);
    }
}

// The FITS output of a FITS input: the input whole, every HDU, keyword and
// column, with the correction columns appended to its table, whose values
// are written as the rows come.  Into the output's regular file, CFITSIO
// writes as it goes, so the memory holds a few blocks and rows whatever
// the size of the file; to standard output, a device or a pipe, the file
// is built in memory and written at the end.
class CopyWriter : public PointingWriter {
public:
    CopyWriter(std::FILE *out, const Layout &layout, const FitsSource &input, WriteOptions options);
    ~CopyWriter() override
    {
        if (on_disk_ != nullptr) {
            int ignored = 0;
            fits_close_file(on_disk_, &ignored);
        }
    }
    CopyWriter(const CopyWriter &) = delete;
    CopyWriter &operator=(const CopyWriter &) = delete;

    void format(const Record * /*records*/, const CorrectedPointing *corrected, std::size_t count,
                std::string *out) const override
    {
        out->append(reinterpret_cast<const char *>(corrected), count * sizeof *corrected);
    }

    void write(std::string_view formatted, std::size_t rows) override
    {
        for (std::size_t r = 0; r < rows; ++r) {
            const std::size_t at = values_.size();
            values_.resize(at + value_count);
            std::memcpy(&values_[at], formatted.data() + r * sizeof(CorrectedPointing), value_count * sizeof(double));
            if (values_.size() == rows_per_write_ * value_count) {
                write_rows();
            }
        }
    }

    void finish() override;

private:
    int open_file(fitsfile *in);
    void write_rows();

    std::FILE *out_;
    WriteOptions options_;
    std::size_t columns_;
    FitsStatus status_;
    std::unique_ptr<MemoryFits> in_memory_;
    fitsfile *on_disk_ = nullptr;
    fitsfile *fits_ = nullptr; /* one of the two */
    int input_columns_ = 0;    /* correction column i is number input_columns_ + i */
    LONGLONG written_ = 0;     /* rows written */
    std::size_t rows_per_write_ = 1; /* rows that CFITSIO's buffers hold at once */
    std::vector<double> values_;
};

CopyWriter::CopyWriter(std::FILE *out, const Layout &layout, const FitsSource &input, WriteOptions options)
    : out_(out), options_(std::move(options)), columns_(columns_written(options_.quaternion)), status_(options_.name)
{
    const OpenInput in(input, status_);
    int hdus = 0;
    fits_get_num_hdus(in.file(), &hdus, &status_);
    const int table = layout.hdu + 1; /* CFITSIO counts the primary HDU 1 */
    copy_hdus(in.file(), fits_, open_file(in.file()), table, status_);
    fits_movabs_hdu(fits_, table, nullptr, &status_);
    fits_get_num_cols(fits_, &input_columns_, &status_);
    status_.check("copy the input FITS file");
    for (std::size_t i = 1; i < columns_; ++i) {
        const OutputColumn &c = output_columns[i];
        const int n = input_columns_ + static_cast<int>(i);
        std::string form = form_of(c);
        fits_insert_col(fits_, n, const_cast<char *>(c.fits_name), form.data(), &status_);
        if (*c.unit != '\0') {
            fits_write_key_str(fits_, ("TUNIT" + std::to_string(n)).c_str(), c.unit, "", &status_);
        }
    }
    copy_hdus(in.file(), fits_, table + 1, hdus, status_);
    fits_movabs_hdu(fits_, table, nullptr, &status_);
    long rows = 0;
    fits_get_rowsize(fits_, &rows, &status_);
    status_.check("write the FITS file");
    rows_per_write_ = static_cast<std::size_t>(std::max(rows, 1L));
    values_.reserve(rows_per_write_ * value_count);
}

// Opens the output file to build, in memory or in the output's regular
// file, which CFITSIO opens once it holds the input's primary HDU (it opens
// no empty file and creates none that exists).  Returns the number of the
// first input HDU still to copy.
int CopyWriter::open_file(fitsfile *in)
{
    in_memory_ = std::make_unique<MemoryFits>(status_);
    fits_ = in_memory_->file();
    if (options_.file.empty()) {
        return 1;
    }
    copy_hdus(in, fits_, 1, 1, status_);
    in_memory_->write_to(out_, status_);
    in_memory_.reset();
    if (std::fflush(out_) != 0) {
        throw WriteError(options_.name + ": cannot write: " + std::strerror(errno));
    }
    fits_open_diskfile(&on_disk_, options_.file.c_str(), READWRITE, &status_);
    status_.check("create the FITS file");
    fits_ = on_disk_;
    return 2;
}

void CopyWriter::write_rows()
{
    for (std::size_t i = 1; i < columns_; ++i) {
        write_values(fits_, values_, i, input_columns_ + static_cast<int>(i), written_ + 1, status_);
    }
    status_.check("write the FITS file");
    written_ += static_cast<LONGLONG>(values_.size() / value_count);
    values_.clear();
}

void CopyWriter::finish()
{
    write_rows();
    sign(fits_, options_, status_);
    status_.check("write the FITS file");
    if (in_memory_) {
        in_memory_->write_to(out_, status_);
        return;
    }
    fits_close_file(on_disk_, &status_);
    on_disk_ = nullptr;
    status_.check("write the FITS file");
}

} // namespace

std::unique_ptr<PointingWriter> make_fits_writer(std::FILE *out, const Layout &layout, const FitsSource &input,
                                                 const WriteOptions &options)
{
    if (input.image || !input.path.empty()) {
        return std::make_unique<CopyWriter>(out, layout, input, options);
    }
    return std::make_unique<TableWriter>(out, layout, options);
}

} // namespace korval_point
