// The driver of a row's road on several threads: batches of rows read in
// order, corrected in parallel, written in order.  korval-point and the
// Python package both run their rows through it.
#ifndef KORVAL_POINT_DRIVER_H
#define KORVAL_POINT_DRIVER_H

#include <functional>

#include "korval_point_velocities.h"

namespace korval_point {

struct RowsOptions {
    unsigned threads = 1;     /* the calling thread and threads - 1 workers        */
    bool quaternion = false;  /* the output has the corrected quaternion           */
    bool text = true;         /* the writer takes CSV text (PointingWriter::csv_text)  */
};

/* What correct_rows tells as it writes, in the order of the input: the
 * line of the first row whose UTC date lies past ERFA's leap-second table,
 * and the count of rows written after each batch. */
struct RowsEvents {
    std::function<void(long line)> dubious;
    std::function<void(long rows)> written;
};

/* The threads to use when none are asked for: one per processor. */
unsigned default_threads();

/* The most threads a run may be asked for. */
inline constexpr unsigned max_threads = 1024;

/*
 * Reads every row of reader in batches, passes each row through the stages
 * time, attitude, velocities and correct on options.threads threads (the
 * calling one among them), and hands the rows to writer in the order of
 * the input: the output is the same, byte for byte, for every count of
 * threads.  At most 2 threads + 2 batches are in flight, so memory is
 * bounded whatever the length of the input.  A bad row stops the run: the rows before it are written, and
 * the error of the first bad row in the input's order is thrown (an
 * InputError naming the row), as on one thread.
 */
void correct_rows(PointingReader &reader, PointingWriter &writer, const Orbit &orbit,
                  const RowsOptions &options, const RowsEvents &events);

} // namespace korval_point

#endif
