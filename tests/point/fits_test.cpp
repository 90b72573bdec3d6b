// Tests of the FITS reader of korval::point on small tables built here
// byte by byte (80-byte cards in 2880-byte blocks, big-endian data), so
// that each fixture shows exactly the header or the data it is about.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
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

    std::string bytes() const
    {
        const long long width = static_cast<long long>(names.size()) * 8;
        std::vector<std::string> cards = {card("XTENSION", "'BINTABLE'"), card("BITPIX", 8), card("NAXIS", 2),
                                          card("NAXIS1", width), card("NAXIS2", static_cast<long long>(rows.size())),
                                          card("PCOUNT", 0), card("GCOUNT", 1),
                                          card("TFIELDS", static_cast<long long>(names.size()))};
        for (std::size_t k = 0; k < names.size(); ++k) {
            cards.push_back(card("TTYPE" + std::to_string(k + 1), quoted(names[k])));
            cards.push_back(card("TFORM" + std::to_string(k + 1), "'1D'"));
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
        std::FILE *f = std::fopen(path_.c_str(), "wb");
        EXPECT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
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
