// The temporary file that korval-point and korval-ephem write before they
// rename it over their output: removed when the program is ended by
// SIGINT, SIGTERM or SIGHUP, and given the attributes of the file it
// replaces.
#ifndef KORVAL_TOOLS_TEMPORARY_FILE_H
#define KORVAL_TOOLS_TEMPORARY_FILE_H

#include <string>

namespace korval_tools {

/* Creates the temporary file named by pattern, a path ending in "XXXXXX"
 * as for mkstemp, and records it; from then until it is renamed or removed,
 * SIGINT, SIGTERM or SIGHUP removes it and ends the program with status
 * 128 + the signal.  One temporary file at a time.  Returns its open
 * descriptor, or -1 with errno set (ENAMETOOLONG for a pattern longer than
 * the record holds). */
int create_temporary(const std::string &pattern);

/* The recorded temporary file's path. */
const char *temporary_name();

/* Renames the recorded temporary file to target, and forgets it when that
 * succeeded, as one step against the signals.  Returns rename's result. */
int rename_temporary(const std::string &target);

/* Removes the recorded temporary file, if there is one, and forgets it. */
void remove_temporary();

/* The file that replacing path renames onto: path itself when nothing is
 * there or it is a regular file, the regular file that a symbolic link
 * leads to (so that the link stays).  Anything else is refused: returns ""
 * with *problem set to "is a directory", "is a symbolic link to nothing",
 * "is a symbolic link that loops" or "is not a regular file". */
std::string replaced_file(const std::string &path, std::string *problem);

/* Gives the file open at fd the mode of the file replaced, and its owner
 * and group as far as the process may (both as root, else the group when
 * the user is in it); when replaced does not exist, the mode of a new file
 * under the umask (0666 less it).  Returns fchmod's result. */
int take_attributes(int fd, const std::string &replaced);

} // namespace korval_tools

#endif
