// The small text operations that the readers share.  Names and keywords
// are ASCII, compared and folded without a locale.
#ifndef KORVAL_POINT_TEXT_H
#define KORVAL_POINT_TEXT_H

#include <cstddef>
#include <string>
#include <string_view>

namespace korval_point {

/* s without the blanks (space, tab, carriage return) at either end. */
std::string_view trim(std::string_view s);

/* s with the ASCII letters a-z as A-Z. */
std::string upper(std::string_view s);

/* s with the ASCII letters A-Z as a-z. */
std::string lower(std::string_view s);

/* a and b are the same but for the case of ASCII letters. */
bool same_ignoring_case(std::string_view a, std::string_view b);

/* Reads the count characters of s from at as a decimal number into
 * *value; false (and *value unspecified) when they run past the end of s
 * or are not all digits 0-9. */
bool digits_at(std::string_view s, std::size_t at, std::size_t count, int *value);

/* How many of the characters of s from at are digits 0-9, in a row. */
std::size_t digit_run(std::string_view s, std::size_t at);

} // namespace korval_point

#endif
