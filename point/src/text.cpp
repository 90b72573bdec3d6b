/*
 * Trims and folds text, compares it ignoring case and reads fixed-width decimal fields, all by
 * plain character ranges, so bytes outside ASCII stay as they are.
 */
#include "text.h"

#include <algorithm>

namespace korval_point {

namespace {

char upper_char(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

char lower_char(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

// The result is a view into the caller's characters, which must outlive it; all-blank text gives
// an empty view.
std::string_view trim(std::string_view s)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && blank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

std::string upper(std::string_view s)
{
    std::string u(s);
    std::transform(u.begin(), u.end(), u.begin(), upper_char);
    return u;
}

std::string lower(std::string_view s)
{
    std::string l(s);
    std::transform(l.begin(), l.end(), l.begin(), lower_char);
    return l;
}

bool same_ignoring_case(std::string_view a, std::string_view b)
{
    // The size test must come first: std::equal takes its length from a alone and would read past
    // a shorter b.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return upper_char(x) == upper_char(y); });
}

bool digits_at(std::string_view s, std::size_t at, std::size_t count, int *value)
{
    // A longer run is accepted: four digits at 0 of "20245" give 2024.
    if (at + count > s.size() || digit_run(s, at) < count) {
        return false;
    }
    int v = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        v = v * 10 + (s[i] - '0');
    }
    *value = v;
    return true;
}

// Gives 0 when at is at or past the end.
std::size_t digit_run(std::string_view s, std::size_t at)
{
    std::size_t end = at;
    while (end < s.size() && s[end] >= '0' && s[end] <= '9') {
        ++end;
    }
    return end - at;
}

} // namespace korval_point
