// Fuzzes the CSV reader of korval-point and the attitude stage with
// arbitrary text.  Bad text may only throw InputError; every row that is
// accepted must come with a finite date and a finite attitude matrix.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "korval_point.h"

namespace {

bool finite(const korval_point::Record &r, const KORVAL_MATRIX &c2s)
{
    bool ok = std::isfinite(r.day + r.fraction);
    for (const double (&row)[3] : c2s.mtx) {
        for (double x : row) {
            ok = ok && std::isfinite(x);
        }
    }
    return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char *>(data), size));
    try {
        korval_point::CsvReader reader(in, "fuzz.csv");
        korval_point::Record r;
        while (reader.next(&r)) {
            try {
                if (!finite(r, korval_point::attitude_matrix(reader.layout().form, r.values))) {
                    std::abort();
                }
            } catch (const korval_point::InputError &) {
            }
        }
    } catch (const korval_point::InputError &) {
    }
    return 0;
}
