// The small text operations that the readers share.  Names and keywords
// are ASCII, compared and folded without a locale.
#ifndef KORVAL_POINT_TEXT_H
#define KORVAL_POINT_TEXT_H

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

} // namespace korval_point

#endif
