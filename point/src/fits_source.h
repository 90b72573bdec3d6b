// A FITS input opened with CFITSIO, by the reader and by the writer that
// copies it.
#ifndef KORVAL_POINT_FITS_SOURCE_H
#define KORVAL_POINT_FITS_SOURCE_H

#include <cstddef>
#include <memory>

#include <fitsio.h>

#include "korval_point.h"

namespace korval_point {

/* A CFITSIO file closed when its owner goes, on every path. */
struct FitsCloser {
    void operator()(fitsfile *fits) const noexcept
    {
        int ignored = 0;
        fits_close_file(fits, &ignored);
    }
};
using FitsFile = std::unique_ptr<fitsfile, FitsCloser>;

/* Opens source read-only, without extended file-name syntax: its image as
 * a memory file, whose address and size CFITSIO keeps in *memory and *size
 * (so they must outlive the file), or its path as a disk file.  Returns
 * null with *status set on failure. */
fitsfile *open_fits_source(const FitsSource &source, void **memory, std::size_t *size, int *status);

} // namespace korval_point

#endif
