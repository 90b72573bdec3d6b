// The headers of a FITS file read and checked before CFITSIO parses them.
//
// Written here rather than left to CFITSIO because CFITSIO's own parsers
// are what must be protected: Debian's CFITSIO 4.2.0 copies an unquoted
// TTYPEn value of 68 bytes or more past the end of its column name
// (ffgtbp), and it counts an HDU whose header it cannot parse as the end of
// the file, so that its messages could not say what is wrong.  Only the
// keywords that decide where each HDU lies and what CFITSIO's parsers read
// are checked; every other card need only be printable ASCII.
#include "fits_header.h"
#include "spool.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korval_point {

namespace {

constexpr std::size_t block_bytes = 2880;
constexpr std::size_t card_bytes = 80;
constexpr std::size_t value_column = 10; /* where a value starts, after "= " in columns 9 and 10 */
constexpr long long max_fields = 999;    /* TFIELDS, and NAXIS */

} // namespace

// The bytes of a FITS source: its image, or its regular file read by
// block where it is needed, or its stream spooled as far as they are.
class SourceBytes {
public:
    SourceBytes(const FitsSource &source, const std::string &name)
        : image_(source.image.get()), spool_(source.spool.get())
    {
        if (image_ != nullptr) {
            size_ = image_->size();
            return;
        }
        fd_ = ::open(source.path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        if (fd_ < 0 || ::fstat(fd_, &st) != 0) {
            const int error = errno;
            close();
            throw InputError(name + ": cannot open: " + std::strerror(error));
        }
        size_ = static_cast<std::uint64_t>(st.st_size);
    }
    ~SourceBytes() { close(); }
    SourceBytes(const SourceBytes &) = delete;
    SourceBytes &operator=(const SourceBytes &) = delete;

    // True when the file holds the bytes before offset end.
    bool has(std::uint64_t end)
    {
        if (spool_ != nullptr) {
            size_ = spool_->fill_to(end);
        }
        return end <= size_;
    }
    // The bytes that has() found (all of them once it has said false).
    std::uint64_t size() const { return size_; }
    // "the 5000 bytes after it are": the bytes after offset at, of a
    // stream read no more than a MiB on ("over 1048576 bytes ...").
    std::string left_after(std::uint64_t at)
    {
        constexpr std::uint64_t counted = 1 << 20;
        if (has(at + counted + 1) && spool_ != nullptr) {
            return "over " + std::to_string(counted) + " bytes after it are";
        }
        const std::uint64_t left = size_ - at;
        return "the " + std::to_string(left) + (left == 1 ? " byte after it is" : " bytes after it are");
    }

    // The whole block at offset, which must end within the file.
    std::string_view block(std::uint64_t offset, const std::string &name)
    {
        if (image_ != nullptr) {
            return std::string_view(*image_).substr(static_cast<std::size_t>(offset), block_bytes);
        }
        std::size_t got = 0;
        while (got < block_bytes) {
            const ssize_t n = ::pread(fd_, buffer_ + got, block_bytes - got, static_cast<off_t>(offset + got));
            if (n <= 0 && !(n < 0 && errno == EINTR)) {
                throw InputError(name + ": cannot read: " + (n < 0 ? std::strerror(errno) : "the file shrank"));
            }
            got += n > 0 ? static_cast<std::size_t>(n) : 0;
        }
        return {buffer_, block_bytes};
    }

private:
    void close()
    {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    const std::string *image_;
    StreamSpool *spool_;
    int fd_ = -1;
    std::uint64_t size_ = 0;
    char buffer_[block_bytes] = {};
};

namespace {

// The keyword of a card as CFITSIO names it: up to the first blank or '='
// in its first 8 bytes.
std::string_view keyword_of(std::string_view card)
{
    return card.substr(0, std::min<std::size_t>(8, card.find_first_of(" =")));
}

// What a keyword's value must be.
enum class ValueType { any, string, integer, real, logical };

// rest, after an indexed keyword's root, is its index as CFITSIO reads one
// (strtol, all of it): an optional sign and digits.
bool is_index(std::string_view rest)
{
    if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
        rest.remove_prefix(1);
    }
    return !rest.empty() && rest.find_first_not_of("0123456789") == std::string_view::npos;
}

// The type of the keyword's value where CFITSIO's HDU and table parsers, or
// this reader, read it.
ValueType value_type(std::string_view keyword, HduKind kind)
{
    struct Root {
        const char *name;
        ValueType type;
    };
    static constexpr Root exact[] = {
        {"SIMPLE", ValueType::logical}, {"EXTEND", ValueType::logical},   {"GROUPS", ValueType::logical},
        {"XTENSION", ValueType::string}, {"EXTNAME", ValueType::string},  {"TIMESYS", ValueType::string},
        {"TIMEUNIT", ValueType::string}, {"BITPIX", ValueType::integer},  {"NAXIS", ValueType::integer},
        {"PCOUNT", ValueType::integer},  {"GCOUNT", ValueType::integer},  {"TFIELDS", ValueType::integer},
        {"THEAP", ValueType::integer},   {"BSCALE", ValueType::real},     {"BZERO", ValueType::real},
    };
    static constexpr Root indexed[] = {
        {"NAXIS", ValueType::integer}, {"TTYPE", ValueType::string}, {"TFORM", ValueType::string},
        {"TUNIT", ValueType::string},  {"TDIM", ValueType::string},  {"TDISP", ValueType::string},
        {"TBCOL", ValueType::integer}, {"TSCAL", ValueType::real},   {"TZERO", ValueType::real},
        {"TNULL", ValueType::integer},
    };
    for (const Root &r : exact) {
        if (keyword == r.name) {
            return r.type;
        }
    }
    for (const Root &r : indexed) {
        const std::string_view root = r.name;
        if (keyword.substr(0, root.size()) == root && is_index(keyword.substr(root.size()))) {
            // an ASCII table's null value is the text of its field
            return root == "TNULL" && kind == HduKind::ascii_table ? ValueType::string : r.type;
        }
    }
    return ValueType::any;
}

std::string_view trim_blanks(std::string_view s)
{
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// One header card's keyword and value.
struct Card {
    std::string_view keyword;
    std::string_view value; /* the value field, from column 11: value and comment */
    bool has_value = false;
};

// The value of a string card without its quotes (a doubled quote is one)
// and trailing blanks, or what is wrong with it.  A blank value is
// undefined, and gives "".
bool string_value(std::string_view field, std::string *text, std::string *wrong)
{
    field = trim_blanks(field);
    text->clear();
    if (field.empty() || field[0] == '/') {
        return true;
    }
    if (field[0] != '\'') {
        *wrong = "its value is not a quoted string";
        return false;
    }
    std::size_t i = 1;
    for (; i < field.size(); ++i) {
        if (field[i] == '\'') {
            if (i + 1 < field.size() && field[i + 1] == '\'') {
                ++i;
            } else {
                break;
            }
        }
        *text += field[i];
    }
    if (i == field.size()) {
        *wrong = "its string value has no closing quote";
        return false;
    }
    const std::string_view after = trim_blanks(field.substr(i + 1));
    if (!after.empty() && after[0] != '/') {
        *wrong = "text follows its string value";
        return false;
    }
    text->erase(text->find_last_not_of(' ') + 1);
    return true;
}

// The value field's token: up to a blank or '/', and whether only a
// comment follows it.
std::string_view token_of(std::string_view field, bool *clean)
{
    field = trim_blanks(field);
    const std::string_view token = field.substr(0, field.find_first_of(" /"));
    const std::string_view after = trim_blanks(field.substr(token.size()));
    *clean = after.empty() || after[0] == '/';
    return token;
}

bool integer_value(std::string_view token, long long *value)
{
    const bool negative = !token.empty() && token[0] == '-';
    if (!token.empty() && (token[0] == '-' || token[0] == '+')) {
        token.remove_prefix(1);
    }
    if (token.empty() || token.find_first_not_of("0123456789") != std::string_view::npos) {
        return false;
    }
    long long v = 0;
    for (const char c : token) {
        if (v > (std::numeric_limits<long long>::max() - (c - '0')) / 10) {
            return false;
        }
        v = v * 10 + (c - '0');
    }
    *value = negative ? -v : v;
    return true;
}

// A FITS real: a number whose exponent may be written with D.
bool real_value(std::string_view token)
{
    std::string text(token);
    std::replace(text.begin(), text.end(), 'D', 'E');
    double ignored = 0.0;
    return parse_finite_number(text, &ignored);
}

// The width in bytes of a binary table field of format tform (rTa: repeat,
// type letter, anything the letter allows after it), or what is wrong.
bool field_bytes(std::string_view tform, long long *bytes)
{
    tform = trim_blanks(tform);
    const std::size_t digits = std::min(tform.find_first_not_of("0123456789"), tform.size());
    long long repeat = 1;
    if (digits == tform.size() || (digits > 0 && !integer_value(tform.substr(0, digits), &repeat))) {
        return false;
    }
    const char type = tform[digits];
    static constexpr std::string_view letters = "LXBIJKAEDCMPQ";
    static constexpr long long widths[] = {1, 0, 1, 2, 4, 8, 1, 4, 8, 8, 16, 8, 16};
    const std::size_t k = letters.find(type);
    if (k == std::string_view::npos) {
        return false;
    }
    if (type == 'P' || type == 'Q') {
        // a descriptor: the element type, then optionally the largest count
        const std::string_view rest = tform.substr(digits + 1);
        if (rest.empty() || letters.substr(0, 11).find(rest[0]) == std::string_view::npos) {
            return false;
        }
    }
    if (type == 'X') {
        *bytes = repeat / 8 + (repeat % 8 != 0 ? 1 : 0);
        return true;
    }
    if (repeat > std::numeric_limits<long long>::max() / widths[k]) {
        return false;
    }
    *bytes = repeat * widths[k];
    return true;
}

std::string missing_tform(long long n, long long columns)
{
    const std::string column = std::to_string(n);
    return "no TFORM" + column + " keyword for column " + column + " of " + std::to_string(columns);
}

std::string bad_tform(long long n, const std::string &tform)
{
    return "TFORM" + std::to_string(n) + " " + quoted_text(tform) + " is not a binary table column format";
}

// a * b, or nothing when it overflows.
std::optional<long long> product(long long a, long long b)
{
    long long p = 0;
    if (__builtin_mul_overflow(a, b, &p)) {
        return std::nullopt;
    }
    return p;
}

// The reading of one header: its cards, checked as they come, and the
// values that place the HDU and its columns.
class HeaderReader {
public:
    HeaderReader(int number, std::string source_name) : name_(std::move(source_name)) { hdu_.number = number; }

    // Takes the next card; returns false for the END card.
    bool take(std::string_view card);
    // The checks that need the whole header; returns the data's size.
    long long finish();
    const HduHeader &hdu() const { return hdu_; }
    long long row_bytes() const { return naxis_[1]; }
    long long rows() const { return naxis_[2]; }
    [[noreturn]] void fail(const std::string &what) const
    {
        throw InputError(hdu_place(name_, hdu_.number, hdu_.extname) + ": " + what);
    }

private:
    void mandatory(const Card &card);
    void value(const Card &card, ValueType type);
    void keep(std::string_view keyword, long long number, const std::string &text);
    std::string expected_keyword() const;

    std::string name_;
    HduHeader hdu_;
    long cards_ = 0;
    long long bitpix_ = 0, naxis_count_ = -1, pcount_ = 0, gcount_ = 1, tfields_ = 0;
    bool groups_ = false, seen_pcount_ = false, seen_gcount_ = false, seen_extname_ = false;
    std::vector<long long> naxis_ = std::vector<long long>(max_fields + 1, 0);
    std::vector<std::string> tforms_ = std::vector<std::string>(max_fields + 1);
    std::vector<bool> seen_tform_ = std::vector<bool>(max_fields + 1, false);
};

// The keyword the standard puts at the current card, or "" past the
// mandatory ones.
std::string HeaderReader::expected_keyword() const
{
    const long k = cards_;
    const bool extension = hdu_.number > 0;
    if (k == 0) {
        return extension ? "XTENSION" : "SIMPLE";
    }
    if (k == 1) {
        return "BITPIX";
    }
    if (k == 2) {
        return "NAXIS";
    }
    if (k - 3 < naxis_count_) {
        return "NAXIS" + std::to_string(k - 2);
    }
    const long after = k - 3 - static_cast<long>(naxis_count_);
    const bool table = hdu_.kind == HduKind::binary_table || hdu_.kind == HduKind::ascii_table;
    if (!extension || after > (table ? 2 : 1)) {
        return "";
    }
    const char *rest[] = {"PCOUNT", "GCOUNT", "TFIELDS"};
    return rest[after];
}

bool HeaderReader::take(std::string_view card)
{
    for (std::size_t i = 0; i < card.size(); ++i) {
        const auto byte = static_cast<unsigned char>(card[i]);
        if (byte < 0x20 || byte > 0x7e) {
            constexpr const char *hex = "0123456789abcdef";
            fail("header card " + std::to_string(cards_ + 1) + " holds the byte 0x" + hex[byte >> 4] + hex[byte & 15] +
                 ": a header is printable ASCII text up to its END card");
        }
    }
    Card c;
    c.keyword = keyword_of(card);
    if (c.keyword == "END") {
        if (!expected_keyword().empty()) {
            fail("the header ends before its mandatory keyword " + expected_keyword());
        }
        return false;
    }
    c.has_value = card.substr(8, 2) == "= ";
    c.value = card.substr(value_column);
    const ValueType type = value_type(c.keyword, hdu_.kind);
    if (type != ValueType::any && !c.has_value) {
        fail("keyword " + quoted_text(c.keyword) + " has no value indicator ('= ' in columns 9 and 10)");
    }
    mandatory(c);
    if (type != ValueType::any) {
        value(c, type);
    }
    ++cards_;
    return true;
}

void HeaderReader::mandatory(const Card &card)
{
    const std::string expected = expected_keyword();
    if (!expected.empty() && card.keyword != expected) {
        fail("header card " + std::to_string(cards_ + 1) + " is " + quoted_text(card.keyword) + " where the standard puts " +
             expected);
    }
}

void HeaderReader::value(const Card &card, ValueType type)
{
    const std::string at = "keyword " + quoted_text(card.keyword) + ": ";
    if (type == ValueType::string) {
        std::string text, wrong;
        if (!string_value(card.value, &text, &wrong)) {
            fail(at + wrong);
        }
        keep(card.keyword, 0, text);
        return;
    }
    bool clean = false;
    const std::string_view token = token_of(card.value, &clean);
    long long number = 0;
    const bool ok = type == ValueType::integer ? integer_value(token, &number)
                    : type == ValueType::real  ? real_value(token)
                                               : token == "T" || token == "F";
    if (!ok || !clean) {
        const char *what = type == ValueType::integer ? "an integer" : type == ValueType::real ? "a number" : "T or F";
        fail(at + "its value " + quoted_text(trim_blanks(card.value)) + " is not " + what);
    }
    keep(card.keyword, number, std::string(token));
}

// The values that place the HDU and its columns; the first of each counts,
// as CFITSIO reads the first.
void HeaderReader::keep(std::string_view keyword, long long number, const std::string &text)
{
    const auto require = [&](bool ok, const std::string &what) {
        if (!ok) {
            fail(std::string(keyword) + " is " + std::to_string(number) + ": " + what);
        }
    };
    const long k = cards_;
    if (keyword == "SIMPLE" && k == 0 && text != "T") {
        fail("SIMPLE is F: the file does not follow the FITS standard");
    } else if (keyword == "XTENSION" && k == 0) {
        hdu_.xtension = text;
        hdu_.kind = text == "BINTABLE" || text == "A3DTABLE" || text == "3DTABLE" ? HduKind::binary_table
                    : text == "TABLE"                                              ? HduKind::ascii_table
                    : text == "IMAGE"                                              ? HduKind::image
                                                                                   : HduKind::other;
    } else if (keyword == "EXTNAME" && !seen_extname_) {
        hdu_.extname = text;
        seen_extname_ = true;
    } else if (keyword == "BITPIX" && k == 1) {
        require(number == 8 || number == 16 || number == 32 || number == 64 || number == -32 || number == -64,
                "it must be one of 8, 16, 32, 64, -32, -64");
        bitpix_ = number;
    } else if (keyword == "NAXIS" && k == 2) {
        require(number >= 0 && number <= max_fields, "it must be from 0 to 999");
        naxis_count_ = number;
    } else if (keyword.substr(0, 5) == "NAXIS" && k >= 3 && k - 3 < naxis_count_) {
        require(number >= 0, "it must be 0 or more");
        naxis_[static_cast<std::size_t>(k - 2)] = number;
    } else if (keyword == "PCOUNT" && !seen_pcount_) {
        require(number >= 0, "it must be 0 or more");
        pcount_ = number;
        seen_pcount_ = true;
    } else if (keyword == "GCOUNT" && !seen_gcount_) {
        require(number >= 0, "it must be 0 or more");
        gcount_ = number;
        seen_gcount_ = true;
    } else if (keyword == "GROUPS" && hdu_.number == 0) {
        groups_ = text == "T";
    } else if (keyword == "TFIELDS" && k == 3 + naxis_count_ + 2) {
        require(number >= 0 && number <= max_fields, "it must be from 0 to 999");
        tfields_ = number;
    } else if (keyword.substr(0, 5) == "TFORM") {
        long long n = 0;
        if (integer_value(keyword.substr(5), &n) && n >= 1 && n <= max_fields && !seen_tform_[static_cast<std::size_t>(n)]) {
            tforms_[static_cast<std::size_t>(n)] = text;
            seen_tform_[static_cast<std::size_t>(n)] = true;
        }
    }
}

long long HeaderReader::finish()
{
    const bool table = hdu_.kind == HduKind::binary_table || hdu_.kind == HduKind::ascii_table;
    const auto require = [&](bool ok, const std::string &what) {
        if (!ok) {
            fail(what);
        }
    };
    if (table) {
        require(bitpix_ == 8, "BITPIX is " + std::to_string(bitpix_) + ", where a table has 8");
        require(naxis_count_ == 2, "NAXIS is " + std::to_string(naxis_count_) + ", where a table has 2");
        require(gcount_ == 1, "GCOUNT is " + std::to_string(gcount_) + ", where a table has 1");
    } else if (hdu_.number > 0 && hdu_.kind == HduKind::image) {
        require(pcount_ == 0 && gcount_ == 1, "an image extension has PCOUNT 0 and GCOUNT 1");
    }
    if (hdu_.kind == HduKind::binary_table) {
        long long width = 0;
        for (long long n = 1; n <= tfields_; ++n) {
            const auto i = static_cast<std::size_t>(n);
            long long bytes = 0;
            if (!seen_tform_[i]) {
                fail(missing_tform(n, tfields_));
            }
            if (!field_bytes(tforms_[i], &bytes) || __builtin_add_overflow(width, bytes, &width)) {
                fail(bad_tform(n, tforms_[i]));
            }
        }
        require(width == naxis_[1], "NAXIS1 is " + std::to_string(naxis_[1]) + " bytes per row, but the columns' TFORM "
                                    "keywords make rows of " + std::to_string(width));
    }
    // |BITPIX| / 8 * GCOUNT * (PCOUNT + NAXIS1 * ... * NAXISn), the
    // random groups of a primary HDU without NAXIS1; none without axes
    const long long first = groups_ && naxis_[1] == 0 ? 2 : 1;
    std::optional<long long> elements = naxis_count_ == 0 ? 0 : 1;
    for (long long k = first; k <= naxis_count_ && elements; ++k) {
        elements = product(*elements, naxis_[static_cast<std::size_t>(k)]);
    }
    std::optional<long long> bytes;
    if (elements && !__builtin_add_overflow(*elements, pcount_, &*elements)) {
        const std::optional<long long> groups = product(*elements, gcount_);
        bytes = groups ? product(*groups, (bitpix_ < 0 ? -bitpix_ : bitpix_) / 8) : std::nullopt;
    }
    require(bytes.has_value() && *bytes <= std::numeric_limits<long long>::max() - static_cast<long long>(block_bytes),
            "its NAXISn, PCOUNT and GCOUNT keywords give a data size beyond any file");
    return *bytes;
}

std::uint64_t whole_blocks(std::uint64_t bytes) { return (bytes + block_bytes - 1) / block_bytes * block_bytes; }

} // namespace

std::string hdu_label(int number, const std::string &extname)
{
    return "HDU " + std::to_string(number) + (extname.empty() ? "" : " " + quoted_text(extname));
}

std::string hdu_place(const std::string &source_name, int number, const std::string &extname)
{
    return source_name + ": " + hdu_label(number, extname);
}

std::string hdu_choice_error(std::string_view text)
{
    constexpr std::size_t max_number_digits = 9;
    constexpr std::size_t max_extname = 68; /* a string value in one card */
    const std::string_view digits = "0123456789";
    if (text.empty()) {
        return "is empty: give an HDU number (0 the primary HDU) or an EXTNAME";
    }
    if (text.find_first_not_of(digits) == std::string_view::npos) {
        return text.size() > max_number_digits ? "is not an HDU number: it has more than 9 digits" : "";
    }
    if ((text[0] == '-' || text[0] == '+') && text.size() > 1 &&
        text.find_first_not_of(digits, 1) == std::string_view::npos) {
        return "is not an HDU number: they count up from 0, the primary HDU";
    }
    if (std::any_of(text.begin(), text.end(), [](char c) { return c < 0x20 || c > 0x7e; })) {
        return "is not an EXTNAME: it holds a character that is not printable ASCII";
    }
    return text.size() > max_extname ? "is not an EXTNAME: it is longer than 68 characters" : "";
}

// The data of the HDU whose header was read last must lie within the
// file: a table the file ends inside is named with the first row it lacks.
void FitsHeaderWalk::check_data()
{
    if (!pending_) {
        return;
    }
    pending_ = false;
    if (bytes_->has(at_)) {
        return;
    }
    const HduHeader &hdu = hdus_.back();
    if (hdu.kind == HduKind::binary_table && row_bytes_ > 0) {
        const std::uint64_t rows_there = (bytes_->size() - data_) / static_cast<std::uint64_t>(row_bytes_);
        if (rows_there < static_cast<std::uint64_t>(rows_)) {
            throw InputError(hdu_place(name_, hdu.number, hdu.extname) + ", row " + std::to_string(rows_there + 1) +
                             ": the file is truncated: it ends inside the table");
        }
    }
    throw InputError(hdu_place(name_, hdu.number, hdu.extname) + ": the file is truncated");
}

FitsHeaderWalk::FitsHeaderWalk(const FitsSource &source, std::string source_name)
    : name_(std::move(source_name)), bytes_(std::make_unique<SourceBytes>(source, name_))
{
}

FitsHeaderWalk::~FitsHeaderWalk() = default;

bool FitsHeaderWalk::next()
{
    if (broken_) {
        return false; // its fault was thrown already
    }
    broken_ = true;
    const bool more = walk_on();
    broken_ = false;
    return more;
}

bool FitsHeaderWalk::walk_on()
{
    check_data();
    if (!bytes_->has(at_ + 1)) {
        if (hdus_.empty()) {
            throw InputError(name_ + ": the file is empty");
        }
        return false;
    }
    const int number = static_cast<int>(hdus_.size());
    if (number > 0 && (!bytes_->has(at_ + block_bytes) || bytes_->block(at_, name_).substr(0, 8) != "XTENSION")) {
        throw InputError(hdu_place(name_, number - 1, hdus_.back().extname) + ": " + bytes_->left_after(at_) +
                         " not an HDU (an extension begins with an XTENSION card)");
    }
    if (number == max_hdus) {
        throw InputError(name_ + ": more than " + std::to_string(max_hdus) + " HDUs");
    }
    HeaderReader header(number, name_);
    bool open = true;
    while (open) {
        if (!bytes_->has(at_ + block_bytes)) {
            header.fail("the file ends inside its header, before an END card");
        }
        const std::string_view block = bytes_->block(at_, name_);
        at_ += block_bytes;
        for (std::size_t c = 0; c < block_bytes && open; c += card_bytes) {
            open = header.take(block.substr(c, card_bytes));
        }
    }
    data_ = at_;
    const auto data_bytes = static_cast<std::uint64_t>(header.finish());
    at_ = data_ + whole_blocks(data_bytes);
    row_bytes_ = header.row_bytes();
    rows_ = header.rows();
    pending_ = true;
    hdus_.push_back(header.hdu());
    hdus_.back().data = data_;
    return true;
}

void FitsHeaderWalk::finish()
{
    while (next()) {
    }
}

std::vector<HduHeader> read_fits_headers(const FitsSource &source, const std::string &source_name)
{
    FitsHeaderWalk walk(source, source_name);
    walk.finish();
    return walk.hdus();
}

} // namespace korval_point
