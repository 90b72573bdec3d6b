/*
 * Percent-encodes a path byte by byte into a file: URI, so that nothing in the path can be read as
 * URI syntax.
 */
#include "sqlite_uri.hpp"

namespace korval_mt {

namespace {

bool is_unreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '/';
}

}  // namespace

std::string readonly_uri(const std::string &path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string uri = path.empty() || path[0] != '/' ? "file:" : "file://";
    for (const char ch : path) {
        // Unsigned, so that c >> 4 stays within 0 to 15: byte 0xC3 becomes %C3.
        const auto c = static_cast<unsigned char>(ch);
        if (is_unreserved(c)) {
            uri += ch;
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 0x0f];
        }
    }
    uri += "?mode=ro";
    return uri;
}

}  // namespace korval_mt
