// Fuzzes the CSV reader of korval-point and the attitude stage with
// arbitrary text, checked as pointing_rows.h says.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "korval_point.h"
#include "pointing_rows.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    korval_fuzz::check_rows([&text](std::istringstream &in) {
        in.str(text);
        return std::make_unique<korval_point::CsvReader>(in, "fuzz.csv");
    });
    return 0;
}
