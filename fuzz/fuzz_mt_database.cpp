// Fuzzes the moving-target component with hostile database files: each
// input is written to a fresh temporary file, attached to the default
// selector and, when accepted, evaluated for the Sun and the Moon at the
// ends and the middle of its span and outside it, directly and through
// KORVAL_cheby.  Rejection must be a status; nothing on disk may change.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "korval_mt.h"
#include "korval_special_public.h"
#include "mt_evaluate.h"

namespace {

constexpr int selector = KORVAL_MT_DEFAULT_SELECTOR;

// The file the inputs are written to, removed when the fuzzer exits.
const std::string &database_path()
{
    static const std::string path = [] {
        const char *dir = std::getenv("TMPDIR");
        std::string pattern = std::string(dir != nullptr ? dir : "/tmp") + "/korval-fuzz-db-XXXXXX";
        const int fd = mkstemp(pattern.data());
        if (fd < 0) {
            std::abort();
        }
        if (close(fd) != 0 || std::atexit([] { unlink(database_path().c_str()); }) != 0) {
            std::abort();
        }
        return pattern;
    }();
    return path;
}

// Replaces the file with a new one holding the input, so that no connection
// left open on an earlier input sees its file change.
void write_input(const std::uint8_t *data, std::size_t size)
{
    const std::string &path = database_path();
    unlink(path.c_str());
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0 || write(fd, data, size) != static_cast<ssize_t>(size) || close(fd) != 0) {
        std::abort();
    }
}

std::vector<char> read_back()
{
    std::vector<char> bytes;
    const int fd = open(database_path().c_str(), O_RDONLY);
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) {
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    close(fd);
    return bytes;
}

void evaluate_span()
{
    double first_mjd;
    double last_mjd;
    if (korval_mt_span(selector, &first_mjd, &last_mjd) != KORVAL_MT_OK) {
        std::abort();
    }
    const double mjds[] = {first_mjd, 0.5 * (first_mjd + last_mjd), last_mjd, last_mjd + 1.0};
    int current = selector;
    for (const char *name : {"SUN", "MOON"}) {
        std::vector<char> target = korval_fuzz::c_string(name, std::char_traits<char>::length(name));
        for (double mjd : mjds) {
            mt_cheby_set_pemo_conn(&current);
            korval_fuzz::evaluate(target, (mjd - KORVAL_MT_EPOCH_MJD) * KORVAL_SECONDS_PER_DAY);
            KORVAL_VECTOR position;
            KORVAL_VECTOR velocity;
            KORVAL_cheby(mjd, name, &position, &velocity);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    write_input(data, size);
    const int status = korval_mt_attach(selector, database_path().c_str());
    if (status == KORVAL_MT_OK) {
        evaluate_span();
    } else if (status != KORVAL_MT_NOT_EPHEMERIS && status != KORVAL_MT_READ_FAILED && status != KORVAL_MT_WAL_DATABASE) {
        std::abort();
    }
    korval_mt_attach(selector, nullptr);
    const std::vector<char> after = read_back();
    if (after != std::vector<char>(data, data + size)) {
        std::abort();
    }
    return 0;
}
