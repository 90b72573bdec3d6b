// The write stage for CSV: the header, then the corrected rows formatted on
// the threads that corrected them and written as they come in order.  The
// kept values of a FITS table are formatted here from the row's bytes, as a
// CSV holds them.
#include "fits_values.h"
#include "text.h"
#include "writers.h"

#include <algorithm>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <fitsio.h>

namespace korval_point {

const OutputColumn output_columns[6] = {
    {"mjd", "MJD", 1, 'D', "d", Value::mjd},
    {"ra", "RA_CORR", 1, 'D', "deg", Value::ra},
    {"dec", "DEC_CORR", 1, 'D', "deg", Value::dec},
    {"pa", "PA_CORR", 1, 'D', "deg", Value::pa},
    {"correction_arcsec", "ABERR", 1, 'D', "arcsec", Value::correction_arcsec},
    {"q", "Q_CORR", 4, 'D', "", Value::q1},
};

namespace {

constexpr long max_csv_elements = 1000; /* of a kept FITS column in a CSV output */

template <typename T>
void append_number(std::string *out, T v)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, v).ptr;
    out->append(text, end);
}

// A text field, in double quotes when it holds a comma, a quote or a line
// end (its quotes doubled).
void append_text_field(std::string *out, std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        *out += text;
        return;
    }
    *out += '"';
    for (const char c : text) {
        *out += c;
        if (c == '"') {
            *out += '"';
        }
    }
    *out += '"';
}

// A text column's characters, as CFITSIO gives them: up to the first NUL,
// without trailing blanks.
std::string_view text_cell(const KeptColumn &c, std::string_view row)
{
    std::string_view text = row.substr(c.offset, static_cast<std::size_t>(c.repeat));
    text = text.substr(0, text.find('\0'));
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(0, last == std::string_view::npos ? 0 : last + 1);
}

// An integer element raw of c: scaled by TSCALn and TZEROn; exact when the
// scale is one and the zero a whole number (the unsigned conventions);
// empty for TNULLn.
void append_integer(std::string *out, const KeptColumn &c, std::int64_t raw)
{
    if (c.has_null && raw == c.null) {
        return;
    }
    constexpr double two63 = 9223372036854775808.0;
    if (c.scale == 1.0 && c.zero == two63) { // unsigned 64-bit integers
        append_number(out, static_cast<std::uint64_t>(raw) ^ std::uint64_t{1} << 63);
        return;
    }
    long long sum = 0;
    if (c.scale == 1.0 && c.zero == std::trunc(c.zero) && std::fabs(c.zero) < two63 &&
        !__builtin_add_overflow(raw, static_cast<long long>(c.zero), &sum)) {
        append_number(out, sum);
        return;
    }
    append_shortest_text(out, c.zero + c.scale * static_cast<double>(raw));
}

// A real element of c, empty when NaN (a FITS null).
template <typename Real>
void append_real(std::string *out, const KeptColumn &c, Real raw)
{
    if (std::isnan(raw)) {
        return;
    }
    if (c.scale == 1.0 && c.zero == 0.0) {
        if constexpr (sizeof(Real) == 4) {
            append_number(out, raw);
        } else {
            append_shortest_text(out, raw);
        }
        return;
    }
    append_shortest_text(out, c.zero + c.scale * static_cast<double>(raw));
}

// The element k of c in row, after a ','.
void append_element(std::string *out, const KeptColumn &c, std::string_view row, std::size_t k)
{
    *out += ',';
    const char *p = row.data() + c.offset;
    switch (c.type) {
    case 'L':
        *out += p[k] == 'T' || (p[k] != 'F' && p[k] != '\0') ? 'T' : 'F';
        return;
    case 'B': case 'I': case 'J': case 'K':
        append_integer(out, c, integer_element(c, row.data(), k));
        return;
    case 'E':
        append_real(out, c, bits_as<float>(big_endian<4>(p + 4 * k)));
        return;
    default: /* D */
        append_real(out, c, bits_as<double>(big_endian<8>(p + 8 * k)));
        return;
    }
}

// The kept values of a row of layout that a CSV holds, each after a ','.
void append_kept(std::string *out, const Layout &layout, std::string_view kept)
{
    if (!layout.is_fits()) {
        *out += kept;
        return;
    }
    for (const KeptColumn &c : layout.kept) {
        if (!c.in_csv()) {
            continue;
        }
        if (c.type == 'A') {
            *out += ',';
            append_text_field(out, text_cell(c, kept));
            continue;
        }
        for (std::size_t k = 0; k < static_cast<std::size_t>(c.repeat); ++k) {
            append_element(out, c, kept, k);
        }
    }
}

// A kept FITS column of more elements than a CSV row should spread over
// its fields is refused, naming it.
void refuse_wide_columns(const Layout &layout)
{
    for (const KeptColumn &c : layout.kept) {
        if (layout.is_fits() && c.in_csv() && c.type != 'A' && c.repeat > max_csv_elements) {
            throw InputError(where(layout) + ": column " + quoted_text(c.name) + " has " + std::to_string(c.repeat) +
                             " elements per row, more than the " + std::to_string(max_csv_elements) +
                             " a CSV output gives a column (a FITS output keeps it whole)");
        }
    }
}

class CsvWriter : public PointingWriter {
public:
    CsvWriter(std::FILE *out, const Layout &layout, bool quaternion)
        : out_(out), layout_(layout), columns_(columns_written(quaternion))
    {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < columns_; ++i) {
            const OutputColumn &c = output_columns[i];
            for (int k = 1; k <= c.repeat; ++k) {
                names.push_back(c.csv_name + (c.repeat == 1 ? std::string() : std::to_string(k)));
            }
        }
        refuse_wide_columns(layout);
        const std::vector<std::string> kept = distinct_names(names, csv_names(layout), false);
        names.insert(names.end(), kept.begin(), kept.end());
        std::string header;
        for (const std::string &name : names) {
            header += (header.empty() ? "" : ",") + name;
        }
        header += '\n';
        (void)std::fwrite(header.data(), 1, header.size(), out_); // errors are caught at the output's commit
    }

    void format(const Record *records, const CorrectedPointing *corrected, std::size_t count,
                std::string *out) const override
    {
        for (std::size_t r = 0; r < count; ++r) {
            for (std::size_t i = 0; i < columns_; ++i) {
                const OutputColumn &col = output_columns[i];
                for (int k = 0; k < col.repeat; ++k) {
                    if (i != 0) {
                        *out += ',';
                    }
                    append_shortest_text(out, corrected[r].values[static_cast<int>(col.first) + k]);
                }
            }
            append_kept(out, layout_, records[r].kept);
            *out += '\n';
        }
    }

    void write(std::string_view formatted, std::size_t /*rows*/) override
    {
        (void)std::fwrite(formatted.data(), 1, formatted.size(), out_); // errors are caught at the output's commit
    }

    void finish() override {}

private:
    std::FILE *out_;
    Layout layout_;
    std::size_t columns_;
};

} // namespace

std::size_t columns_written(bool quaternion)
{
    return quaternion ? quaternion_column + 1 : quaternion_column;
}

std::vector<std::string> csv_names(const Layout &layout)
{
    std::vector<std::string> names;
    for (const KeptColumn &c : layout.kept) {
        if (!c.in_csv()) {
            continue;
        }
        const long elements = c.type == 'A' ? 1 : c.repeat;
        for (long e = 1; e <= elements; ++e) {
            names.push_back(elements == 1 ? c.name : c.name + "_" + std::to_string(e));
        }
    }
    return names;
}

std::vector<std::string> distinct_names(std::vector<std::string> taken, const std::vector<std::string> &kept,
                                        bool fold_case)
{
    const auto held = [&taken, fold_case](const std::string &name) {
        return std::any_of(taken.begin(), taken.end(), [&name, fold_case](const std::string &t) {
            return fold_case ? same_ignoring_case(t, name) : t == name;
        });
    };
    std::vector<std::string> names;
    for (std::string name : kept) {
        while (held(name)) {
            name += kept_suffix;
        }
        taken.push_back(name);
        names.push_back(name);
    }
    return names;
}

std::unique_ptr<PointingWriter> make_csv_writer(std::FILE *out, const Layout &layout, bool quaternion)
{
    return std::make_unique<CsvWriter>(out, layout, quaternion);
}

std::unique_ptr<PointingWriter> make_writer(std::FILE *out, const Layout &layout, const FitsSource &input,
                                            const WriteOptions &options)
{
    if (options.fits) {
        return make_fits_writer(out, layout, input, options);
    }
    return make_csv_writer(out, layout, options.quaternion);
}

} // namespace korval_point
