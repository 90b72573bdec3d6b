// The read-only SQLite URI of a file path.
#ifndef KORVAL_MT_SQLITE_URI_HPP
#define KORVAL_MT_SQLITE_URI_HPP

#include <string>

namespace korval_mt {

// "file:" + path, every byte other than A-Z a-z 0-9 - . _ ~ / written as
// %XX, + "?mode=ro": SQLite then opens exactly that file and, whatever the
// path holds ('?', '#', '%', "mode=rwc"), never creates or writes it.  An
// absolute path gets an empty authority ("file://" + path).
std::string readonly_uri(const std::string &path);

}  // namespace korval_mt

#endif
