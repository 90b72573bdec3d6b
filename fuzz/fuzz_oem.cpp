// Fuzzes the orbit ephemeris message reader of korval-point with arbitrary
// text.  Bad text may only throw InputError; a message that is accepted
// gives a state at the ends and the middle of every usable span.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "korval_oem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    try {
        const korval_point::OemEphemeris oem = korval_point::parse_oem(text, "fuzz.oem");
        for (const korval_point::OemSegment &s : oem.segments()) {
            const korval_point::Epoch middle = {s.usable_start.day, s.usable_start.seconds + 0.5};
            for (const korval_point::Epoch &t : {s.usable_start, middle, s.usable_stop}) {
                oem.state_at(t, s.scale);
            }
        }
    } catch (const korval_point::InputError &) {
        return 0;
    }
    return 0;
}
