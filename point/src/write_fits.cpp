// The write stage for FITS: the corrected rows as a FITS file, its
// headers made by CFITSIO.
#include "fits_source.h"
#include "writers.h"
#include "spool.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <utility>
#include <vector>

namespace korval_point {

namespace {

// CFITSIO's status as an exception naming the output.
class FitsStatus {
public:
    explicit FitsStatus(std::string name) : name_(std::move(name)) {}
    int *operator&() { return &status_; }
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

// CREATOR and HISTORY in the current HDU, the table.
void sign_table(fitsfile *fits, const WriteOptions &options, FitsStatus &status)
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
}

// A FITS file that CFITSIO builds in memory.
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
    /* The file's bytes as CFITSIO has flushed them. */
    const char *bytes() const { return static_cast<const char *>(memory_); }

private:
    fitsfile *fits_ = nullptr;
    void *memory_ = nullptr;
    std::size_t size_ = 0;
};

constexpr std::size_t copy_block = 1 << 20; /* bytes copied at once */
constexpr std::size_t card_bytes = 80;      /* of a header card */

// The ones' complement sum of big-endian 32-bit words that FITS checksums
// are made of (CFITSIO's ffcsum: the carries out of the top bit come back
// in at the bottom), of bytes taken as they come in pieces of any length.
class WordSum {
public:
    void add(std::string_view bytes)
    {
        const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
        std::size_t n = bytes.size();
        for (; n > 0 && phase_ != 0; ++p, --n) {
            take(*p);
        }
        std::uint64_t sum = sum_;
        for (; n >= 4; p += 4, n -= 4) {
            sum += std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
        }
        sum_ = (sum & 0xffffffffU) + (sum >> 32); // below 2^33: room for 2^31 more words
        for (; n > 0; ++p, --n) {
            take(*p);
        }
    }
    // The sum of whole words: the bytes added make a multiple of four.
    std::uint32_t value() const
    {
        std::uint64_t sum = sum_;
        while (sum >> 32 != 0) {
            sum = (sum & 0xffffffffU) + (sum >> 32);
        }
        return static_cast<std::uint32_t>(sum);
    }

private:
    void take(unsigned char byte)
    {
        word_ = word_ << 8 | byte;
        if (++phase_ == 4) {
            sum_ += word_;
            word_ = 0;
            phase_ = 0;
        }
    }

    std::uint64_t sum_ = 0;
    std::uint32_t word_ = 0; /* the bytes of a word begun */
    int phase_ = 0;          /* how many */
};

std::uint32_t ones_complement_add(std::uint32_t a, std::uint32_t b)
{
    const std::uint64_t sum = std::uint64_t{a} + b;
    return static_cast<std::uint32_t>((sum & 0xffffffffU) + (sum >> 32));
}

// The bytes of a FITS input at any place, read as the writer copies them:
// from the file at its path or from its image.
class InputBytes {
public:
    InputBytes(const FitsSource &source, const std::string &name) : image_(source.image), name_(name)
    {
        if (!image_) {
            file_.open(source.path, std::ios::binary);
            if (!file_) {
                throw InputError(source.path + ": cannot open: " + std::strerror(errno));
            }
        }
    }
    void read(LONGLONG at, std::size_t n, char *to)
    {
        if (image_) {
            if (at < 0 || static_cast<std::size_t>(at) + n > image_->size()) {
                throw InputError(name_ + ": the file is truncated");
            }
            std::memcpy(to, image_->data() + at, n);
            return;
        }
        file_.seekg(at);
        file_.read(to, static_cast<std::streamsize>(n));
        if (static_cast<std::size_t>(file_.gcount()) != n) {
            throw InputError(name_ + ": the file is truncated");
        }
    }

private:
    std::shared_ptr<const std::string> image_;
    std::ifstream file_;
    std::string name_;
};

// One HDU's header as CFITSIO writes it, built from the input's in a FITS
// file in memory that never holds the HDU's data: so the keywords and
// their order are CFITSIO's, and the data is written apart, in large
// writes.
class Header {
public:
    Header(fitsfile *in, int hdu, FitsStatus &status) : status_(status), memory_(status), fits_(memory_.file())
    {
        int type = IMAGE_HDU;
        fits_movabs_hdu(in, hdu, &type, &status_);
        if (hdu > 1) { // an extension is copied as one: after a primary HDU
            fits_create_img(fits_, BYTE_IMG, 0, nullptr, &status_);
        }
        fits_copy_header(in, fits_, &status_);
        // The keywords that size the data are set aside, and given back
        // only in the bytes: a data unit of none is all CFITSIO sees, and
        // it writes none.
        const std::vector<const char *> sizes =
            type == IMAGE_HDU ? std::vector<const char *>{"NAXIS"} : std::vector<const char *>{"NAXIS2", "PCOUNT"};
        for (const char *keyword : sizes) {
            char card[FLEN_CARD] = "";
            fits_read_card(fits_, keyword, card, &status_);
            set_aside_.emplace_back(card);
            fits_modify_key_lng(fits_, keyword, 0, "&", &status_);
        }
        fits_set_hdustruc(fits_, &status_);
        status_.check("copy the input FITS file");
    }
    Header(const Header &) = delete;
    Header &operator=(const Header &) = delete;
    fitsfile *file() const { return fits_; }

    // A table's NAXIS2 as CFITSIO writes it for rows rows.
    void set_rows(LONGLONG rows)
    {
        char card[FLEN_CARD] = "";
        fits_modify_key_lng(fits_, "NAXIS2", rows, "&", &status_);
        fits_read_card(fits_, "NAXIS2", card, &status_);
        fits_modify_key_lng(fits_, "NAXIS2", 0, "&", &status_);
        set_aside_.front() = card;
    }

    // The keywords CHECKSUM and DATASUM, given the values that CFITSIO
    // gives them before it works out the checksum (it keeps comments that
    // are there, rather than write its own with the time of writing), so
    // that the same input gives the same bytes.
    void hold_checksums(std::uint32_t data)
    {
        fits_update_key_str(fits_, "CHECKSUM", "0000000000000000", "HDU checksum", &status_);
        fits_update_key_str(fits_, "DATASUM", std::to_string(data).c_str(), "data unit checksum", &status_);
    }

    // The header's bytes, up to the end of its last block, with the cards
    // set aside given back.
    std::string bytes()
    {
        LONGLONG head = 0, data = 0, end = 0;
        fits_set_hdustruc(fits_, &status_);
        fits_flush_buffer(fits_, 0, &status_);
        fits_get_hduaddrll(fits_, &head, &data, &end, &status_);
        status_.check("write the FITS file");
        std::string bytes(memory_.bytes() + head, static_cast<std::size_t>(data - head));
        for (const std::string &card : set_aside_) {
            const std::string keyword = card.substr(0, 8);
            for (std::size_t at = 0; at < bytes.size(); at += card_bytes) {
                if (bytes.compare(at, 8, keyword) == 0) {
                    bytes.replace(at, card_bytes, (card + std::string(card_bytes, ' ')).substr(0, card_bytes));
                    break;
                }
            }
        }
        return bytes;
    }

    // The header of an HDU whose data sums to data: DATASUM, and the
    // CHECKSUM that makes the whole HDU sum to zero (the complement of the
    // sum with CHECKSUM zeros, as CFITSIO's fits_write_chksum).
    std::string finished(std::uint32_t data)
    {
        hold_checksums(data);
        WordSum header;
        header.add(bytes());
        char ascii[FLEN_VALUE] = "";
        fits_encode_chksum(ones_complement_add(header.value(), data), TRUE, ascii);
        fits_modify_key_str(fits_, "CHECKSUM", ascii, "&", &status_);
        return bytes();
    }

private:
    FitsStatus &status_;
    MemoryFits memory_;
    fitsfile *fits_;
    std::vector<std::string> set_aside_; /* the cards of the keywords that size the data */
};

// A FITS file written in order: each HDU's header with its checksums to
// come, then its data, then the header again with its checksums, worked
// out as the data went.  So it is written in large writes, into the
// output's regular file, or into a temporary file (for standard output, a
// device or a pipe, where a header cannot be written again) that finish()
// copies out.
class FitsSink {
public:
    FitsSink(std::FILE *out, const WriteOptions &options) : out_(out), name_(options.name), sink_(out)
    {
        if (options.file.empty()) {
            spool_ = temporary_file(name_);
            sink_ = spool_;
        }
    }
    ~FitsSink()
    {
        if (spool_ != nullptr) {
            (void)std::fclose(spool_); // a temporary file, read already
        }
    }
    FitsSink(const FitsSink &) = delete;
    FitsSink &operator=(const FitsSink &) = delete;

    static std::FILE *temporary_file(const std::string &name)
    {
        std::FILE *f = std::tmpfile();
        if (f == nullptr) {
            throw WriteError(name + ": cannot make a temporary file: " + std::strerror(errno));
        }
        return f;
    }

    void put(const std::string &bytes, WordSum *sum) { put(bytes.data(), bytes.size(), sum); }
    void put(const char *bytes, std::size_t n, WordSum *sum)
    {
        if (std::fwrite(bytes, 1, n, sink_) != n) {
            fail("write");
        }
        if (sum != nullptr) {
            sum->add(std::string_view(bytes, n));
        }
    }

    // An HDU's header, with its checksums to come: returns where it is.
    off_t begin(Header &header)
    {
        const off_t at = ftello(sink_);
        if (at < 0) {
            fail("write");
        }
        put(header.bytes(), nullptr);
        return at;
    }

    // The end of an HDU whose data of written bytes summed to sum: zeros
    // to the end of the block, and its header at at again, with its
    // checksums.
    void end(Header &header, off_t at, LONGLONG written, WordSum *sum)
    {
        const std::string zeros(static_cast<std::size_t>((2880 - written % 2880) % 2880), '\0');
        put(zeros, sum);
        const off_t end = ftello(sink_);
        if (end < 0 || fseeko(sink_, at, SEEK_SET) != 0) {
            fail("write");
        }
        put(header.finished(sum->value()), nullptr);
        if (fseeko(sink_, end, SEEK_SET) != 0) {
            fail("write");
        }
    }

    // Copies the temporary file, if any, to the output.
    void finish()
    {
        if (spool_ != nullptr) {
            copy_file(spool_, out_, name_);
        }
    }

    // Every byte of from, from its first, to to.
    static void copy_file(std::FILE *from, std::FILE *to, const std::string &name)
    {
        std::rewind(from);
        std::string block(copy_block, '\0');
        for (std::size_t n = 0; (n = std::fread(block.data(), 1, block.size(), from)) != 0;) {
            if (std::fwrite(block.data(), 1, n, to) != n) {
                throw WriteError(name + ": cannot write: " + std::strerror(errno));
            }
        }
        if (std::ferror(from) != 0) {
            throw WriteError(name + ": cannot read its temporary file: " + std::strerror(errno));
        }
    }

private:
    [[noreturn]] void fail(const char *doing) const
    {
        throw WriteError(name_ + ": cannot " + doing + ": " + std::strerror(errno));
    }

    std::FILE *out_;
    std::string name_;
    std::FILE *sink_;            /* out_, or spool_ */
    std::FILE *spool_ = nullptr; /* the temporary file of an output that cannot seek */
};

void append_big_endian(std::string *out, double v)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    char bytes[8];
    for (int k = 7; k >= 0; --k, bits >>= 8) {
        bytes[k] = static_cast<char>(bits & 0xff);
    }
    out->append(bytes, sizeof bytes);
}

// The output columns from first on of a corrected row, big-endian.
void append_values(std::string *out, const CorrectedPointing &c, std::size_t first, std::size_t columns)
{
    for (std::size_t i = first; i < columns; ++i) {
        const OutputColumn &col = output_columns[i];
        for (int k = 0; k < col.repeat; ++k) {
            append_big_endian(out, c.values[static_cast<int>(col.first) + k]);
        }
    }
}

// The FITS output of a FITS input: the input whole, every HDU, keyword and
// column, with the correction columns appended to its table, whose rows
// are written as the batches come.
class CopyWriter : public PointingWriter {
public:
    CopyWriter(std::FILE *out, const Layout &layout, const FitsSource &input, WriteOptions options);

    // The input row, then the correction values.
    void format(const Record *records, const CorrectedPointing *corrected, std::size_t count,
                std::string *out) const override
    {
        for (std::size_t r = 0; r < count; ++r) {
            out->append(records[r].kept);
            append_values(out, corrected[r], 1, columns_);
        }
    }

    void write(std::string_view formatted, std::size_t /*rows*/) override
    {
        sink_.put(formatted.data(), formatted.size(), &table_sum_);
    }

    void finish() override;

private:
    void begin_table();
    void copy_hdu(int hdu);
    void copy_bytes(LONGLONG from, LONGLONG to, WordSum *sum);

    WriteOptions options_;
    Layout layout_;
    FitsSource input_;
    int table_hdu_;              /* CFITSIO's number of the table: the primary HDU is 1 */
    std::size_t columns_;
    FitsStatus status_;
    void *memory_ = nullptr;
    std::size_t size_ = 0;
    FitsFile in_;
    InputBytes bytes_;
    FitsSink sink_;
    std::unique_ptr<Header> table_;
    off_t table_at_ = 0;         /* where the table's header is */
    LONGLONG rows_ = 0;          /* the table's */
    LONGLONG heap_ = 0;          /* the table's PCOUNT: gap and heap after its rows */
    LONGLONG data_at_ = 0;       /* the input table's data */
    WordSum table_sum_;
};

CopyWriter::CopyWriter(std::FILE *out, const Layout &layout, const FitsSource &input, WriteOptions options)
    : options_(std::move(options)), layout_(layout), input_(input), table_hdu_(layout.hdu + 1),
      columns_(columns_written(options_.quaternion)), status_(options_.name),
      in_(open_fits_source(input, &memory_, &size_, &status_)), bytes_(input, layout.source), sink_(out, options_)
{
    status_.check("copy the input FITS file");
    for (int k = 1; k < table_hdu_; ++k) {
        copy_hdu(k);
    }
    begin_table();
}

// The table's header with the correction columns appended: built by
// CFITSIO on the table with no rows (so that its columns are inserted
// without moving data), its THEAP moved as CFITSIO would have moved it.
void CopyWriter::begin_table()
{
    table_ = std::make_unique<Header>(in_.get(), table_hdu_, status_);
    fitsfile *fits = table_->file();
    fits_get_num_rowsll(in_.get(), &rows_, &status_);
    fits_read_key(in_.get(), TLONGLONG, "PCOUNT", &heap_, nullptr, &status_);
    LONGLONG head = 0, end = 0;
    fits_get_hduaddrll(in_.get(), &head, &data_at_, &end, &status_);
    int input_columns = 0;
    fits_get_num_cols(fits, &input_columns, &status_);
    status_.check("copy the input FITS file");
    LONGLONG added = 0; /* bytes per row */
    for (std::size_t i = 1; i < columns_; ++i) {
        const OutputColumn &c = output_columns[i];
        const int n = input_columns + static_cast<int>(i);
        std::string form = form_of(c);
        fits_insert_col(fits, n, const_cast<char *>(c.fits_name), form.data(), &status_);
        if (*c.unit != '\0') {
            fits_write_key_str(fits, ("TUNIT" + std::to_string(n)).c_str(), c.unit, "", &status_);
        }
        added += LONGLONG{8} * c.repeat;
    }
    sign_table(fits, options_, status_);
    table_->hold_checksums(0);
    LONGLONG theap = 0;
    int no_theap = 0;
    fits_read_key(fits, TLONGLONG, "THEAP", &theap, nullptr, &no_theap);
    if (no_theap == 0 && heap_ > 0) {
        fits_modify_key_lng(fits, "THEAP", theap + added * rows_, "&", &status_);
    }
    table_at_ = sink_.begin(*table_);
}

// HDU hdu of the input, its data as it is, with its checksums.
void CopyWriter::copy_hdu(int hdu)
{
    Header header(in_.get(), hdu, status_);
    header.hold_checksums(0);
    const off_t at = sink_.begin(header);
    LONGLONG head = 0, data = 0, end = 0;
    fits_movabs_hdu(in_.get(), hdu, nullptr, &status_);
    fits_get_hduaddrll(in_.get(), &head, &data, &end, &status_);
    status_.check("copy the input FITS file");
    WordSum sum;
    copy_bytes(data, end, &sum);
    sink_.end(header, at, end - data, &sum);
}

// The input's bytes from from to to, written to the output.
void CopyWriter::copy_bytes(LONGLONG from, LONGLONG to, WordSum *sum)
{
    std::string block;
    for (LONGLONG at = from; at < to;) {
        block.resize(static_cast<std::size_t>(std::min<LONGLONG>(copy_block, to - at)));
        bytes_.read(at, block.size(), block.data());
        sink_.put(block, sum);
        at += static_cast<LONGLONG>(block.size());
    }
}

void CopyWriter::finish()
{
    if (input_.spool) {
        // A stream's bytes after the rows, once they have all come (and
        // the reader has checked them); CFITSIO, which took the file's size
        // when it opened it, opens it again.
        input_.spool->fill_to(std::numeric_limits<std::uint64_t>::max());
        in_.reset(open_fits_source(input_, &memory_, &size_, &status_));
        status_.check("copy the input FITS file");
    }
    const LONGLONG rows_end = data_at_ + rows_ * static_cast<LONGLONG>(layout_.row_bytes);
    copy_bytes(rows_end, rows_end + heap_, &table_sum_);
    LONGLONG row_bytes = 0;
    fits_read_key(table_->file(), TLONGLONG, "NAXIS1", &row_bytes, nullptr, &status_);
    sink_.end(*table_, table_at_, row_bytes * rows_ + heap_, &table_sum_);
    table_.reset();
    int hdus = 0;
    fits_get_num_hdus(in_.get(), &hdus, &status_);
    for (int k = table_hdu_ + 1; k <= hdus; ++k) {
        copy_hdu(k);
    }
    sink_.finish();
}

// The FITS output of a CSV input: a primary HDU, then a table POINTINGS of
// MJD, the correction columns and the kept CSV columns as text.  The text
// columns are as wide as their widest value, so the rows go to a temporary
// file as they come (the memory holds a block of them, whatever their
// count), and the table is written from it at the end.
class TableWriter : public PointingWriter {
public:
    TableWriter(std::FILE *out, const Layout &layout, WriteOptions options)
        : options_(std::move(options)), layout_(layout), columns_(columns_written(options_.quaternion)),
          status_(options_.name), sink_(out, options_), rows_file_(FitsSink::temporary_file(options_.name)),
          widths_(layout.kept.size(), 1)
    {
    }
    ~TableWriter() override { (void)std::fclose(rows_file_); } // a temporary file, read already
    TableWriter(const TableWriter &) = delete;
    TableWriter &operator=(const TableWriter &) = delete;

    // A row's values as the table holds them, then the length and the
    // text of its kept fields.
    void format(const Record *records, const CorrectedPointing *corrected, std::size_t count,
                std::string *out) const override
    {
        for (std::size_t r = 0; r < count; ++r) {
            append_values(out, corrected[r], 0, columns_);
            const auto length = static_cast<std::uint32_t>(records[r].kept.size());
            out->append(reinterpret_cast<const char *>(&length), sizeof length);
            out->append(records[r].kept);
        }
    }

    void write(std::string_view formatted, std::size_t rows) override
    {
        (void)std::fwrite(formatted.data(), 1, formatted.size(), rows_file_); // checked when read back
        for (std::size_t r = 0; r < rows; ++r) {
            std::string_view kept = next_row(&formatted);
            for (std::size_t &width : widths_) {
                width = std::max(width, next_field(&kept).size());
            }
        }
        rows_ += static_cast<LONGLONG>(rows);
    }

    void finish() override;

private:
    // The next row of formatted, its kept text; formatted moves past it.
    std::string_view next_row(std::string_view *formatted) const
    {
        std::uint32_t length = 0;
        std::memcpy(&length, formatted->data() + values_bytes(), sizeof length);
        const std::string_view kept = formatted->substr(values_bytes() + sizeof length, length);
        formatted->remove_prefix(values_bytes() + sizeof length + length);
        return kept;
    }
    // The next field of kept text (each after a ','); kept moves past it.
    static std::string_view next_field(std::string_view *kept)
    {
        const std::size_t end = kept->find(',', 1);
        const std::string_view field = kept->substr(1, end == std::string_view::npos ? std::string_view::npos : end - 1);
        kept->remove_prefix(std::min(kept->size(), end));
        return field;
    }
    std::size_t values_bytes() const
    {
        return columns_ > quaternion_column ? sizeof(double) * (quaternion_column + 4) : sizeof(double) * columns_;
    }
    void new_table(fitsfile *fits);
    void write_rows(WordSum *sum);

    WriteOptions options_;
    Layout layout_;
    std::size_t columns_;
    FitsStatus status_;
    FitsSink sink_;
    std::FILE *rows_file_;
    std::vector<std::size_t> widths_; /* of the kept columns */
    LONGLONG rows_ = 0;
};

// The table with no rows, in a primary HDU's file: the template of the
// output's headers.
void TableWriter::new_table(fitsfile *fits)
{
    fits_create_img(fits, BYTE_IMG, 0, nullptr, &status_);
    std::vector<std::string> names, forms, units;
    for (std::size_t i = 0; i < columns_; ++i) {
        names.emplace_back(output_columns[i].fits_name);
        forms.push_back(form_of(output_columns[i]));
        units.emplace_back(output_columns[i].unit);
    }
    std::vector<std::string> kept;
    for (const KeptColumn &c : layout_.kept) {
        kept.push_back(c.name);
    }
    kept = distinct_names(names, kept, true);
    for (std::size_t k = 0; k < widths_.size(); ++k) {
        names.push_back(kept[k]);
        forms.push_back(std::to_string(widths_[k]) + "A");
        units.emplace_back();
    }
    std::vector<char *> ttype, tform, tunit;
    for (std::size_t i = 0; i < names.size(); ++i) {
        ttype.push_back(names[i].data());
        tform.push_back(forms[i].data());
        tunit.push_back(units[i].data());
    }
    fits_create_tbl(fits, BINARY_TBL, 0, static_cast<int>(names.size()), ttype.data(), tform.data(), tunit.data(),
                    "POINTINGS", &status_);
    fits_write_key_str(fits, "TIMESYS", scale_name(TimeScale::tdb), "time scale of MJD: each row's TDB", &status_);
    status_.check("write the FITS file");
}

// The rows again from their temporary file, the text fields padded with
// blanks to their columns' widths, as CFITSIO pads them.
void TableWriter::write_rows(WordSum *sum)
{
    if (std::fflush(rows_file_) != 0 || std::ferror(rows_file_) != 0) {
        throw WriteError(options_.name + ": cannot write its temporary file: " + std::strerror(errno));
    }
    std::rewind(rows_file_);
    std::string block, row;
    for (LONGLONG r = 0; r < rows_; ++r) {
        std::uint32_t length = 0;
        block.resize(values_bytes() + sizeof length);
        if (std::fread(block.data(), 1, block.size(), rows_file_) != block.size()) {
            throw WriteError(options_.name + ": cannot read its temporary file: " + std::strerror(errno));
        }
        std::memcpy(&length, block.data() + values_bytes(), sizeof length);
        block.resize(values_bytes() + sizeof length + length);
        if (std::fread(block.data() + values_bytes() + sizeof length, 1, length, rows_file_) != length) {
            throw WriteError(options_.name + ": cannot read its temporary file: " + std::strerror(errno));
        }
        std::string_view formatted(block);
        std::string_view kept = next_row(&formatted);
        row.assign(block, 0, values_bytes());
        for (const std::size_t width : widths_) {
            const std::string_view field = next_field(&kept);
            row += field;
            row.append(width - field.size(), ' ');
        }
        sink_.put(row, sum);
    }
}

void TableWriter::finish()
{
    MemoryFits made(status_);
    new_table(made.file());
    Header primary(made.file(), 1, status_);
    primary.hold_checksums(0);
    WordSum none;
    sink_.end(primary, sink_.begin(primary), 0, &none);
    Header table(made.file(), 2, status_);
    sign_table(table.file(), options_, status_);
    table.hold_checksums(0);
    table.set_rows(rows_);
    const off_t at = sink_.begin(table);
    WordSum sum;
    write_rows(&sum);
    LONGLONG row_bytes = 0;
    fits_read_key(table.file(), TLONGLONG, "NAXIS1", &row_bytes, nullptr, &status_);
    sink_.end(table, at, row_bytes * rows_, &sum);
    sink_.finish();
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
