// What the two writers share: the columns they write and how each is made.
#ifndef KORVAL_POINT_WRITERS_H
#define KORVAL_POINT_WRITERS_H

#include <cstddef>
#include <cstdio>
#include <memory>

#include "korval_point.h"

namespace korval_point {

/* The place of the quaternion's column in output_columns, the last. */
inline constexpr std::size_t quaternion_column = 5;

/* The count of output_columns written: the quaternion's is the last. */
std::size_t columns_written(bool quaternion);

/* The CSV header name of each kept value of layout that a CSV holds: a
 * FITS vector column is named NAME_1, NAME_2, ... (a text column is one). */
std::vector<std::string> csv_names(const Layout &layout);

/* The names under which the kept columns named kept are written beside the
 * output columns named taken: each as it is, but one that a name before it
 * holds already (with fold_case, in any case, as FITS compares them) takes
 * the suffix kept_suffix, as often as needed.  So an output never holds a
 * name twice and every reader finds the corrected values by their names. */
std::vector<std::string> distinct_names(std::vector<std::string> taken, const std::vector<std::string> &kept,
                                        bool fold_case);
inline constexpr const char *kept_suffix = "_input";

std::unique_ptr<PointingWriter> make_csv_writer(std::FILE *out, const Layout &layout, bool quaternion);
std::unique_ptr<PointingWriter> make_fits_writer(std::FILE *out, const Layout &layout, const FitsSource &input,
                                                 const WriteOptions &options);

} // namespace korval_point

#endif
