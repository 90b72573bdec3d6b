// Fuzzes the FITS reader of korval-point with arbitrary bytes, read from
// memory: the header checks, then CFITSIO on every HDU they let through,
// the table's columns and rows, and the attitude stage, checked as
// pointing_rows.h says.  CFITSIO must never crash, overflow or leak on
// what the checks pass.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "korval_point.h"
#include "pointing_rows.h"

namespace kp = korval_point;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    kp::FitsSource source;
    source.image = std::make_shared<const std::string>(reinterpret_cast<const char *>(data), size);
    korval_fuzz::check_rows([&source](std::istringstream & /*unused*/) {
        return kp::open_fits_pointings(source, "fuzz.fits", {});
    });
    return 0;
}
