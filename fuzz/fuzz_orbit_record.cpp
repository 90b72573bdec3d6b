// Fuzzes the orbit record reader of korval-point with arbitrary text.  Bad
// text may only throw InputError; a record that is accepted must survive a
// round trip through the writer and the reader to the same bits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "korval_point.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    KORVAL_ORBIT_MODEL record;
    try {
        record = korval_point::parse_orbit_record(text, "fuzz.toml");
    } catch (const korval_point::InputError &) {
        return 0;
    }
    const std::string written = korval_point::format_orbit_record(record, "round trip");
    const KORVAL_ORBIT_MODEL again = korval_point::parse_orbit_record(written, "written.toml");
    if (std::memcmp(&record, &again, sizeof record) != 0) {
        std::abort();
    }
    return 0;
}
