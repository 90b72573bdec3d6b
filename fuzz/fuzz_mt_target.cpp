// Fuzzes the moving-target component with hostile body names (quotes, SQL
// text, case and prefix variants, missing terminators within the first
// bytes, empty names) against the default database, directly and through
// KORVAL_cheby.  Only "SUN" and "MOON" may ever succeed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "korval_mt.h"
#include "korval_special_public.h"
#include "mt_evaluate.h"

namespace {

// Seconds since the component's origin of a few dates inside DE405's span.
constexpr double times[] = {0.0, -6.3e8, 1.0e9};

bool is_body(const std::vector<char> &name)
{
    return std::strcmp(name.data(), "SUN") == 0 || std::strcmp(name.data(), "MOON") == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::vector<char> target = korval_fuzz::c_string(reinterpret_cast<const char *>(data), size);
    const bool body = is_body(target);
    int selector = KORVAL_MT_DEFAULT_SELECTOR;
    mt_cheby_set_pemo_conn(&selector);
    for (double seconds : times) {
        const int status = korval_fuzz::evaluate(target, seconds);
        if ((status == KORVAL_MT_OK) != body) {
            std::abort();
        }
    }
    KORVAL_VECTOR position;
    KORVAL_VECTOR velocity;
    if ((KORVAL_cheby(KORVAL_MT_EPOCH_MJD, target.data(), &position, &velocity) == 0) != body) {
        std::abort();
    }
    return 0;
}
