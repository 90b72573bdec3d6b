// Writes an ephemeris database atomically: into a temporary file beside the
// destination, synced, then renamed over it.
#ifndef KORVAL_EPHEM_DATABASE_WRITER_HPP
#define KORVAL_EPHEM_DATABASE_WRITER_HPP

#include <functional>
#include <string>
#include <vector>

#include "de405_source.hpp"

namespace korval_ephem {

// Writes the bodies and the metadata (source names where they came from)
// to destination.  A destination that exists must be a regular file or a
// symbolic link to one, which then keeps pointing at the new file; the new
// file keeps the old one's mode, and its owner and group as far as the
// process may.  Throws std::runtime_error on failure; the destination is
// then as it was, and no temporary file is left behind.  SIGINT, SIGTERM
// and SIGHUP during the write remove the temporary file and end the
// program; a SIGKILL can leave the temporary file (destination + ".XXXXXX")
// but never a partial destination.  written, when given, is told the count
// of sub-intervals written after each one.
void write_database(const std::string &destination, const std::string &source,
                    const std::vector<BodySeries> &bodies, const std::function<void(long)> &written = {});

}  // namespace korval_ephem

#endif
