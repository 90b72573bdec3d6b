// Fuzzes the CSV reader of korval-point with arbitrary text.  Bad text may
// only throw InputError; every row that is accepted must come with a finite
// date and a finite attitude matrix.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "korval_point.h"

namespace {

bool finite(const korval_point::Pointing &p)
{
    bool ok = std::isfinite(p.mjd);
    for (const double (&row)[3] : p.c2s.mtx) {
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
        korval_point::PointingReader reader(in, "fuzz.csv");
        korval_point::Pointing p;
        while (reader.next(&p)) {
            if (!finite(p)) {
                std::abort();
            }
        }
    } catch (const korval_point::InputError &) {
    }
    return 0;
}
