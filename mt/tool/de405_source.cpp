#include "de405_source.hpp"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>

#include "chebyshev.hpp"
#include "little_endian.hpp"

namespace korval_ephem {

namespace {

// The table file: a 16-byte header {int32 1, int32 file size, 8 zero bytes},
// then one row per 32-day DE405 record: {int32 1, int32 1, int32 1018,
// 1018 little-endian doubles, 4 filler bytes}, the last row without its
// filler.  Double k of a row is word
// k + 3 of the DE405 record (the two date words are left out); the last two
// are zero padding.  Row r starts at MJD 36912 + 32 r (TDB).
constexpr std::size_t header_bytes = 16;
constexpr std::size_t row_bytes = 8160;
constexpr std::size_t rows = 1143;
constexpr std::size_t words = 1018;
constexpr std::size_t row_header_bytes = 12;
constexpr std::size_t filler_bytes = 4;
constexpr std::size_t file_bytes = header_bytes + rows * row_bytes - filler_bytes;
constexpr double first_mjd = 36912.0;
constexpr double record_days = 32.0;

// Largest jump allowed where two sub-intervals meet: DE405's own are below
// 1.2e-7 km and 2e-9 km/day, the rounding of the series' sums.  A coefficient
// changed by d moves a series' ends by d and their slopes by up to n^2 d per
// half sub-interval, so whatever a changed table still passes with moves a
// state by less than 1e-6 km.
constexpr double position_jump_km = 1e-6;
constexpr double velocity_jump_km_per_day = 1e-7;

// A body's block in a DE405 record: its first word (1-based, counting the
// two date words), terms per axis and sub-intervals per record.
struct Block {
    const char *what;
    std::size_t word;
    int coefficients;
    int intervals;
};

constexpr Block sun_block = {"Sun", 753, 11, 2};
constexpr Block emb_block = {"Earth-Moon barycentre", 231, 13, 2};
constexpr Block moon_block = {"Moon", 441, 13, 8};

std::int32_t int32_at(const unsigned char *p)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                                     static_cast<std::uint32_t>(p[2]) << 16 |
                                     static_cast<std::uint32_t>(p[3]) << 24);
}

[[noreturn]] void damaged(const std::string &path, const std::string &what)
{
    throw std::runtime_error(path + ": damaged DE405 table: " + what);
}

// The file's bytes, at most one more than a table holds, so that an
// endless source such as /dev/zero is refused by its size.
std::vector<unsigned char> read_file(const std::string &path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        throw std::runtime_error(path + ": is a directory, not the DE405 table");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error(path + ": cannot open the DE405 table: " + std::strerror(errno));
    }
    std::vector<unsigned char> bytes(file_bytes + 1);
    in.read(reinterpret_cast<char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) {
        throw std::runtime_error(path + ": cannot read the DE405 table");
    }
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// The rows' doubles, after checking the size, the headers, finiteness and
// padding.
std::vector<double> checked_words(const std::string &path, const std::vector<unsigned char> &bytes)
{
    if (bytes.size() != file_bytes) {
        damaged(path, (bytes.size() > file_bytes ? "more than " + std::to_string(file_bytes)
                                                 : std::to_string(bytes.size())) +
                          " bytes, " + std::to_string(file_bytes) + " expected");
    }
    const unsigned char *p = bytes.data();
    if (int32_at(p) != 1 || int32_at(p + 4) != static_cast<std::int32_t>(file_bytes) || int32_at(p + 8) != 0 ||
        int32_at(p + 12) != 0) {
        damaged(path, "bad file header");
    }
    std::vector<double> x(rows * words);
    for (std::size_t r = 0; r < rows; ++r) {
        const unsigned char *row = p + header_bytes + r * row_bytes;
        const std::string where = "row " + std::to_string(r);
        if (int32_at(row) != 1 || int32_at(row + 4) != 1 || int32_at(row + 8) != static_cast<std::int32_t>(words)) {
            damaged(path, where + ": bad row header");
        }
        for (std::size_t k = 0; k < words; ++k) {
            x[r * words + k] = korval_mt::little_endian_double(row + row_header_bytes + 8 * k);
            if (!std::isfinite(x[r * words + k])) {
                damaged(path, where + ": value " + std::to_string(k) + " is not finite");
            }
        }
        if (x[r * words + words - 2] != 0.0 || x[r * words + words - 1] != 0.0) {
            damaged(path, where + ": padding is not zero");
        }
    }
    return x;
}

// A block's series of every record in time order, padded with zero terms to
// `coefficients` terms per axis.
std::vector<double> block_series(const std::vector<double> &x, const Block &block, int coefficients)
{
    std::vector<double> out;
    out.reserve(rows * static_cast<std::size_t>(block.intervals) * 3 * static_cast<std::size_t>(coefficients));
    for (std::size_t r = 0; r < rows; ++r) {
        const double *b = &x[r * words + block.word - 3];
        for (int i = 0; i < block.intervals * 3; ++i) {
            const std::ptrdiff_t first = static_cast<std::ptrdiff_t>(i) * block.coefficients;
            out.insert(out.end(), b + first, b + first + block.coefficients);
            out.insert(out.end(), static_cast<std::size_t>(coefficients - block.coefficients), 0.0);
        }
    }
    return out;
}

// Position (km) and velocity (km/day) at the start (x = -1) or end (x = +1)
// of sub-interval i of a series.
void end_state(const std::vector<double> &series, int coefficients, double half_days, std::size_t i, double x,
               double *state)
{
    const auto n = static_cast<std::size_t>(coefficients);
    double slope[3];
    korval_mt::chebyshev_state(&series[i * 3 * n], n, coefficients, x, state, slope);
    for (int axis = 0; axis < 3; ++axis) {
        state[axis + 3] = slope[axis] / half_days;
    }
}

void check_continuity(const std::string &path, const Block &block, const std::vector<double> &series)
{
    const double half_days = 0.5 * record_days / block.intervals;
    const std::size_t intervals = rows * static_cast<std::size_t>(block.intervals);
    for (std::size_t i = 0; i + 1 < intervals; ++i) {
        double end[6];
        double start[6];
        end_state(series, block.coefficients, half_days, i, 1.0, end);
        end_state(series, block.coefficients, half_days, i + 1, -1.0, start);
        for (int k = 0; k < 6; ++k) {
            const double limit = k < 3 ? position_jump_km : velocity_jump_km_per_day;
            if (!(std::fabs(end[k] - start[k]) <= limit)) {
                damaged(path, std::string(block.what) + " jumps between its sub-intervals " + std::to_string(i) +
                                  " and " + std::to_string(i + 1) + " (row " +
                                  std::to_string(i / static_cast<std::size_t>(block.intervals)) + ")");
            }
        }
    }
}

BodySeries body(const char *name, const char *origin, const Block &block, std::vector<double> coef)
{
    return BodySeries{name, origin, first_mjd, record_days / block.intervals, block.coefficients,
                      static_cast<long long>(rows) * block.intervals, std::move(coef)};
}

}  // namespace

std::vector<BodySeries> read_de405(const std::string &path)
{
    const std::vector<double> x = checked_words(path, read_file(path));
    const std::vector<double> sun = block_series(x, sun_block, sun_block.coefficients);
    const std::vector<double> emb = block_series(x, emb_block, emb_block.coefficients);
    std::vector<double> moon = block_series(x, moon_block, moon_block.coefficients);
    check_continuity(path, sun_block, sun);
    check_continuity(path, emb_block, emb);
    check_continuity(path, moon_block, moon);
    // The Sun's and the barycentre's sub-intervals coincide, so the Sun
    // relative to the barycentre is one series per sub-interval: the Sun's
    // terms padded with zeros, minus the barycentre's.
    std::vector<double> sun_emb = block_series(x, sun_block, emb_block.coefficients);
    for (std::size_t i = 0; i < sun_emb.size(); ++i) {
        sun_emb[i] -= emb[i];
    }
    return {body("SUN", "Sun relative to the Earth-Moon barycentre", emb_block, std::move(sun_emb)),
            body("MOON", "Moon relative to the Earth", moon_block, std::move(moon))};
}

}  // namespace korval_ephem
