// What the pointing fuzzers check of the rows a reader gives: bad input may
// only throw InputError; every row that is accepted comes with a finite
// date and a finite attitude matrix (or the attitude stage's InputError);
// and reading in batches gives the same rows and the same error as reading
// row by row.
#ifndef KORVAL_FUZZ_POINTING_ROWS_H
#define KORVAL_FUZZ_POINTING_ROWS_H

#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "korval_point.h"

namespace korval_fuzz {

namespace kp = korval_point;

inline bool finite(const kp::Record &r, const KORVAL_MATRIX &c2s)
{
    bool ok = std::isfinite(r.day + r.fraction);
    for (const double (&row)[3] : c2s.mtx) {
        for (double x : row) {
            ok = ok && std::isfinite(x);
        }
    }
    return ok;
}

inline void check(const kp::PointingReader &reader, const kp::Record &r)
{
    try {
        if (!finite(r, kp::attitude_matrix(reader.layout().form, r.values))) {
            std::abort();
        }
    } catch (const kp::InputError &) {
    }
}

// A record's line, bits and kept values.
inline std::string bits(const kp::Record &r)
{
    const double numbers[6] = {r.day, r.fraction, r.values[0], r.values[1], r.values[2], r.values[3]};
    std::string out(reinterpret_cast<const char *>(numbers), sizeof numbers);
    return std::to_string(r.line) + out.append(r.kept);
}

// The records of the reader that open(stream) makes (a stream it may read
// from, which outlives the reader), then the message of the error that
// ended them.
template <class Open>
std::vector<std::string> read_all(const Open &open, bool batches)
{
    std::vector<std::string> rows;
    std::istringstream in;
    try {
        const std::unique_ptr<kp::PointingReader> reader = open(in);
        kp::Record r;
        kp::RowBatch batch;
        while (batches ? reader->read_batch(&batch) : reader->next(&r)) {
            while (!batches || reader->take_row(&batch, &r)) {
                check(*reader, r);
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

// Aborts unless the rows read one by one and in batches agree.
template <class Open>
void check_rows(const Open &open)
{
    if (read_all(open, false) != read_all(open, true)) {
        std::abort();
    }
}

} // namespace korval_fuzz

#endif
