// Tests of the FITS reader of korval::point on small tables built here
// byte by byte (80-byte cards in 2880-byte blocks, big-endian data), so
// that each fixture shows exactly the header or the data it is about.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "korval_point.h"

namespace kp = korval_point;
namespace fs = std::filesystem;

namespace {

constexpr std::size_t block = 2880;
constexpr std::size_t card_bytes = 80;

// A whole header card, padded.
std::string card(std::string text)
{
    text.resize(card_bytes, ' ');
    return text;
}

// The keyword in columns 1-8, "= " and the value as given (a string value
// with its quotes).
std::string card(const std::string &keyword, const std::string &value)
{
    return card(keyword + std::string(8 - std::min<std::size_t>(8, keyword.size()), ' ') + "= " + value);
}

std::string card(const std::string &keyword, long long value) { return card(keyword, std::to_string(value)); }

std::string quoted(const std::string &text) { return "'" + text + "'"; }

// Cards, END and blanks up to a whole block.
std::string header(const std::vector<std::string> &cards, bool end = true)
{
    std::string h;
    for (const std::string &c : cards) {
        h += c;
    }
    if (end) {
        h += card("END");
    }
    h.resize((h.size() + block - 1) / block * block, ' ');
    return h;
}

// Bytes padded with zeros to a whole block.
std::string padded(std::string data)
{
    data.resize((data.size() + block - 1) / block * block, '\0');
    return data;
}

void put_double(std::string *out, double v)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    for (int shift = 56; shift >= 0; shift -= 8) {
        out->push_back(static_cast<char>((bits >> shift) & 0xff));
    }
}

std::string primary() { return header({card("SIMPLE", "T"), card("BITPIX", 8), card("NAXIS", 0), card("EXTEND", "T")}); }

// A binary table of doubles, one per named column (TFORM "1D" unless
// forms says otherwise), with rows[r][c] its values and extra cards after
// the column keywords.
struct Table {
    std::vector<std::string> names = {"TIME", "RA", "DEC", "PA"};
    std::vector<std::vector<double>> rows = {{0.0, 10.0, 20.0, 30.0}, {60.0, 11.0, 21.0, 31.0}};
    std::vector<std::string> extra = {card("TIMESYS", "'TT'"), card("MJDREF", "60676.0")};
    std::string extname;
    std::vector<std::string> empty_columns; /* after the others: name, TFORM of zero width, ... */

    std::string bytes() const
    {
        const long long width = static_cast<long long>(names.size()) * 8;
        const auto fields = static_cast<long long>(names.size()) + static_cast<long long>(empty_columns.size() / 2);
        std::vector<std::string> cards = {card("XTENSION", "'BINTABLE'"), card("BITPIX", 8), card("NAXIS", 2),
                                          card("NAXIS1", width), card("NAXIS2", static_cast<long long>(rows.size())),
                                          card("PCOUNT", 0), card("GCOUNT", 1),
                                          card("TFIELDS", fields)};
        for (std::size_t k = 0; k < names.size(); ++k) {
            cards.push_back(card("TTYPE" + std::to_string(k + 1), quoted(names[k])));
            cards.push_back(card("TFORM" + std::to_string(k + 1), "'1D'"));
        }
        for (std::size_t k = 0; k < empty_columns.size(); k += 2) {
            const std::string n = std::to_string(names.size() + k / 2 + 1);
            cards.push_back(card("TTYPE" + n, quoted(empty_columns[k])));
            cards.push_back(card("TFORM" + n, quoted(empty_columns[k + 1])));
        }
        if (!extname.empty()) {
            cards.push_back(card("EXTNAME", quoted(extname)));
        }
        cards.insert(cards.end(), extra.begin(), extra.end());
        std::string data;
        for (const auto &row : rows) {
            for (const double v : row) {
                put_double(&data, v);
            }
        }
        return header(cards) + padded(data);
    }
};

// A file under the test's temporary directory, removed at the end.
class TempFile {
public:
    TempFile(const std::string &name, const std::string &bytes)
        : path_(fs::temp_directory_path() / ("korval-fits-test-" + std::to_string(::getpid()) + "-" + name))
    {
        std::ofstream(path_, std::ios::binary) << bytes;
    }
    ~TempFile() { fs::remove(path_); }
    TempFile(const TempFile &) = delete;
    TempFile &operator=(const TempFile &) = delete;
    std::string path() const { return path_.string(); }

private:
    fs::path path_;
};

std::size_t open_fds() { return static_cast<std::size_t>(std::distance(fs::directory_iterator("/proc/self/fd"), {})); }

// The reader's message for the file at path or, with in_memory, for its
// bytes; "(no error)" when it opens.
std::string message_of(const std::string &bytes, bool in_memory, const std::string &path = "")
{
    kp::FitsSource source;
    if (in_memory) {
        source.image = std::make_shared<const std::string>(bytes);
    } else {
        source.path = path;
    }
    try {
        const auto reader = kp::open_fits_pointings(source, "t.fits", {});
        kp::Record r;
        while (reader->next(&r)) {
        }
    } catch (const kp::InputError &e) {
        return e.what();
    }
    return "(no error)";
}

} // namespace

// Every refusal closes the file it opened: a host that opens many refused
// tables keeps its descriptors (and, under LeakSanitizer, its memory).
TEST(FitsReader, RefusedTablesLeaveNoFileOpen)
{
    Table no_dec;
    no_dec.names = {"TIME", "RA", "DE", "PA"};
    Table no_timesys;
    no_timesys.extra = {card("MJDREF", "60676.0")};
    Table bad_row;
    bad_row.rows[1][1] = std::numeric_limits<double>::quiet_NaN();
    const std::string files[] = {no_dec.bytes(), no_timesys.bytes(), primary(), primary() + bad_row.bytes(),
                                 (primary() + no_dec.bytes()).substr(0, block + 100)};
    for (std::size_t k = 0; k < std::size(files); ++k) {
        const TempFile file("refused" + std::to_string(k), files[k]);
        const std::size_t before = open_fds();
        for (int i = 0; i < 300; ++i) {
            ASSERT_NE(message_of(files[k], i % 2 == 0, file.path()), "(no error)") << k;
        }
        EXPECT_EQ(open_fds(), before) << k;
    }
}

namespace {

// fits with its first card of keyword from byte from on replaced by the
// card with_card.
std::string replaced(std::string fits, const std::string &keyword, const std::string &with_card, std::size_t from = 0)
{
    const std::string key = card(keyword).substr(0, 8);
    for (std::size_t at = from; at + card_bytes <= fits.size(); at += card_bytes) {
        if (fits.compare(at, 8, key) == 0) {
            return fits.replace(at, card_bytes, with_card);
        }
    }
    ADD_FAILURE() << "no card " << keyword;
    return fits;
}

std::string with_extra(std::vector<std::string> cards, const std::string &name = "")
{
    Table t;
    t.extra.insert(t.extra.end(), cards.begin(), cards.end());
    t.extname = name;
    return primary() + t.bytes();
}

} // namespace

// Each header fault is refused, from a file and from memory, with a message
// that names the HDU (by astropy's number and EXTNAME) and the keyword or
// card, before CFITSIO parses the header.  The long unquoted TTYPE made
// CFITSIO 4.2.0 overflow a buffer; the others made it count the HDU as the
// end of the file ("none of its 1 HDUs is a binary table").
TEST(FitsReader, MalformedHeadersAreRefusedNamingHduAndKeyword)
{
    const std::string good = with_extra({}, "ATT");
    const std::string long_unquoted = card("TTYPE2  = " + std::string(70, 'X'));
    const struct {
        std::string bytes;
        const char *expected;
    } cases[] = {
        {replaced(good, "TTYPE2", long_unquoted), "t.fits: HDU 1: keyword 'TTYPE2': its value is not a quoted string"},
        {replaced(good, "TTYPE2", card("TTYPE02 = " + std::string(68, 'X'))), "t.fits: HDU 1: keyword 'TTYPE02': its value is"},
        {replaced(good, "TTYPE1", card("TTYPE1  = 'TIME")), "t.fits: HDU 1: keyword 'TTYPE1': its string value has no closing quote"},
        {with_extra({card("TUNIT1  = 's' extra")}, "ATT"), "t.fits: HDU 1 'ATT': keyword 'TUNIT1': text follows its string value"},
        {with_extra({card("TDIM2   = (1,1)")}), "t.fits: HDU 1: keyword 'TDIM2': its value is not a quoted string"},
        {with_extra({card("TSCAL2  = 1.0.0")}), "t.fits: HDU 1: keyword 'TSCAL2': its value '1.0.0' is not a number"},
        {with_extra({card("TNULL2  = 'x'")}), "t.fits: HDU 1: keyword 'TNULL2': its value '\\x27x\\x27' is not an integer"},
        {with_extra({card("EXTNAME   'ATT'")}), "t.fits: HDU 1: keyword 'EXTNAME' has no value indicator"},
        {replaced(good, "NAXIS2", card("NAXIS2", -3)), "t.fits: HDU 1: NAXIS2 is -3: it must be 0 or more"},
        {replaced(good, "NAXIS1", card("NAXIS1", 40)),
         "t.fits: HDU 1 'ATT': NAXIS1 is 40 bytes per row, but the columns' TFORM keywords make rows of 32"},
        {replaced(good, "TFORM2", card("TFORM2", "'-1'")), "t.fits: HDU 1 'ATT': TFORM2 '-1' is not a binary table column format"},
        {replaced(good, "TFORM4", card("TFORM9", "'1D'")), "t.fits: HDU 1 'ATT': no TFORM4 keyword for column 4 of 4"},
        {replaced(good, "BITPIX", card("BITPIX", 7)), "t.fits: HDU 0: BITPIX is 7: it must be one of 8, 16"},
        {replaced(good, "TFIELDS", card("TFIELDS", 1000)), "t.fits: HDU 1: TFIELDS is 1000: it must be from 0 to 999"},
        {replaced(replaced(replaced(good, "NAXIS2", card("NAXISQ", 2)), "NAXIS1", card("NAXIS2", 2)), "NAXISQ",
                  card("NAXIS1", 32)),
         "t.fits: HDU 1: header card 4 is 'NAXIS2' where the standard puts NAXIS1"},
        {replaced(good, "GCOUNT", card("GCOUNT", 2)), "t.fits: HDU 1 'ATT': GCOUNT is 2, where a table has 1"},
        {replaced(good, "TTYPE3", card("TTYPE3  = 'D\xe9" "C'")),
         "t.fits: HDU 1: header card 13 holds the byte 0xe9: a header is printable ASCII text up to its END card"},
        {replaced(good, "END", card(""), block),
         "t.fits: HDU 1 'ATT': header card 37 holds the byte 0x00: a header is printable ASCII text up to its END card"},
        {replaced(good, "END", card(""), block).substr(0, 2 * block), "t.fits: HDU 1 'ATT': the file ends inside its header"},
        {good + std::string(block, ' '), "t.fits: HDU 1 'ATT': the 2880 bytes after it are not an HDU (an extension begins"},
        {good + "x", "t.fits: HDU 1 'ATT': the 1 byte after it is not an HDU"},
        {good.substr(0, good.size() - 1), "t.fits: HDU 1 'ATT': the file is truncated"},
        {good.substr(0, 2 * block + 40), "t.fits: HDU 1 'ATT', row 2: the file is truncated: it ends inside the table"},
        {replaced(good, "SIMPLE", card("SIMPLE", "F")), "t.fits: HDU 0: SIMPLE is F"},
        {replaced(good, "EXTEND", card("EXTEND", "1")), "t.fits: HDU 0: keyword 'EXTEND': its value '1' is not T or F"},
        {replaced(good, "XTENSION", card("XTENSION", "BINTABLE")), "t.fits: HDU 1: keyword 'XTENSION': its value is not a quoted"},
        {good.substr(block), "t.fits: HDU 0: header card 1 is 'XTENSION' where the standard puts SIMPLE"},
    };
    for (const auto &c : cases) {
        const TempFile file("header", c.bytes);
        for (const bool in_memory : {false, true}) {
            const std::string m = message_of(c.bytes, in_memory, file.path());
            EXPECT_EQ(m.rfind(c.expected, 0), 0u) << c.expected << "\n -> " << m;
        }
    }
    // the fault's neighbours that are right: a name of 68 characters with a
    // doubled quote, other string keywords, a blank (undefined) TUNIT
    const std::string name68 = "TIME" + std::string(62, 'x') + "''";
    Table t;
    t.names[0] = name68;
    t.extra.push_back(card("TUNIT1  =                      / undefined"));
    t.extra.push_back(card("TDISP2  = 'F10.4'   / comment"));
    kp::ReadOptions options;
    options.columns[static_cast<int>(kp::Role::time)] = "TIME" + std::string(62, 'x') + "'";
    kp::FitsSource source;
    source.image = std::make_shared<const std::string>(primary() + t.bytes());
    const auto reader = kp::open_fits_pointings(source, "t.fits", options);
    kp::Record r;
    for (int row = 0; row < 2; ++row) {
        ASSERT_TRUE(reader->next(&r));
    }
    EXPECT_FALSE(reader->next(&r));
    EXPECT_EQ(r.fraction, 60.0 / 86400.0);
}

// A zero-width column ('0A', '0D') holds no values, and is kept.
TEST(FitsReader, ZeroWidthColumnsAreKept)
{
    Table t;
    t.empty_columns = {"NOTE", "0A", "NONE", "0D"};
    kp::FitsSource source;
    source.image = std::make_shared<const std::string>(primary() + t.bytes());
    const auto reader = kp::open_fits_pointings(source, "t.fits", {});
    const std::vector<kp::KeptColumn> &kept = reader->layout().kept;
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].name + kept[0].type + std::to_string(kept[0].repeat), "NOTEA0");
    EXPECT_EQ(kept[1].name + kept[1].type + std::to_string(kept[1].repeat), "NONED0");
    kp::Record r;
    for (int row = 0; row < 2; ++row) {
        ASSERT_TRUE(reader->next(&r));
        EXPECT_EQ(r.values[1], 20.0 + row);
    }
    EXPECT_FALSE(reader->next(&r));
}
