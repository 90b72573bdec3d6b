// Numbers as text, both ways, by std::from_chars and std::to_chars: correctly
// rounded, exact on the way back, and independent of the locale.
#include "korval_point.h"

#include <charconv>
#include <cmath>

namespace korval_point {

bool parse_finite_number(std::string_view text, double *value)
{
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    const char *end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, *value);
    return ec == std::errc() && ptr == end && std::isfinite(*value);
}

void append_shortest_text(std::string *out, double v)
{
    // Plain digits where they stay short ("60676.5", "1000000"), an exponent
    // for the very small and the very large ("1e-300"); either way the
    // fewest digits that read back exactly.
    const double size = std::fabs(v);
    const bool plain = size == 0.0 || (size >= 1e-5 && size < 1e17);
    char buf[64];
    const auto result =
        std::to_chars(buf, buf + sizeof buf, v, plain ? std::chars_format::fixed : std::chars_format::scientific);
    out->append(buf, result.ptr);
}

std::string shortest_text(double v)
{
    std::string text;
    append_shortest_text(&text, v);
    return text;
}

std::string escaped_text(std::string_view text)
{
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > 0x7e || c == '\\' || c == '\'') {
            out += {'\\', 'x', hex[byte >> 4], hex[byte & 15]};
        } else {
            out += c;
        }
    }
    return out;
}

std::string quoted_text(std::string_view text)
{
    return "'" + escaped_text(text.substr(0, quoted_text_bytes)) + (text.size() > quoted_text_bytes ? "'..." : "'");
}

} // namespace korval_point
