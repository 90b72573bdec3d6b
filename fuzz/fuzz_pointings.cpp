// Fuzzes the CSV reader of korval-point and the attitude stage with
// arbitrary text.  Bad text may only throw InputError; every row that is
// accepted must come with a finite date and a finite attitude matrix; and
// reading in batches must give the same rows and the same error as reading
// row by row.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "korval_point.h"

namespace kp = korval_point;

namespace {

bool finite(const kp::Record &r, const KORVAL_MATRIX &c2s)
{
    bool ok = std::isfinite(r.day + r.fraction);
    for (const double (&row)[3] : c2s.mtx) {
        for (double x : row) {
            ok = ok && std::isfinite(x);
        }
    }
    return ok;
}

void check(const kp::PointingReader &reader, const kp::Record &r)
{
    try {
        if (!finite(r, kp::attitude_matrix(reader.layout().form, r.values))) {
            std::abort();
        }
    } catch (const kp::InputError &) {
    }
}

// A record's line, bits and kept text.
std::string bits(const kp::Record &r)
{
    const double numbers[6] = {r.day, r.fraction, r.values[0], r.values[1], r.values[2], r.values[3]};
    std::string out(reinterpret_cast<const char *>(numbers), sizeof numbers);
    return std::to_string(r.line) + out.append(r.kept);
}

// The records of text, then the message of the error that ended them.
std::vector<std::string> read_all(const std::string &text, bool batches)
{
    std::vector<std::string> rows;
    std::istringstream in(text);
    try {
        kp::CsvReader reader(in, "fuzz.csv");
        kp::Record r;
        kp::RowBatch batch;
        while (batches ? reader.read_batch(&batch) : reader.next(&r)) {
            while (!batches || reader.take_row(&batch, &r)) {
                check(reader, r);
                rows.push_back(bits(r));
                if (!batches) {
                    break;
                }
            }
        }
    } catch (const kp::InputError &e) {
        rows.emplace_back(e.what());
    }
    return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    if (read_all(text, false) != read_all(text, true)) {
        std::abort();
    }
    return 0;
}
