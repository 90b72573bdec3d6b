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

std::unique_ptr<PointingWriter> make_csv_writer(std::FILE *out, const Layout &layout, bool quaternion);
std::unique_ptr<PointingWriter> make_fits_writer(std::FILE *out, const Layout &layout, const FitsSource &input,
                                                 const WriteOptions &options);

} // namespace korval_point

#endif
