// The driver of a row's road on several threads: batches of rows read in
// order, corrected in parallel, written in order.  korval-point and the
// Python package both run their rows through it.
#ifndef KORVAL_POINT_DRIVER_H
#define KORVAL_POINT_DRIVER_H

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "korval_point_velocities.h"

namespace korval_point {

struct RowsOptions {
    unsigned threads = 1;     /* the calling thread and threads - 1 workers        */
    bool quaternion = false;  /* the output has the corrected quaternion           */
};

/* What correct_rows tells as it writes, in the order of the input: the
 * line of the first row whose UTC date lies past ERFA's leap-second table,
 * the count of rows (CSV: lines) read after each batch is read, and the
 * count of rows written after each batch; and, before the first row, that
 * fewer threads could start than were asked for.  All are called on the
 * calling thread. */
struct RowsEvents {
    std::function<void(long line)> dubious;
    std::function<void(long rows)> read;
    std::function<void(long line)> far; /* a row far from the orbit record's epoch (far_from_epoch) */
    std::function<void(long rows)> written;
    /* Fewer threads than asked could start (the system refused the rest):
     * the rows are corrected on these, the calling one among them. */
    std::function<void(unsigned threads)> threads;
};

/* The threads to use when none are asked for: one per processor. */
unsigned default_threads();

/* The most threads a run may be asked for. */
inline constexpr unsigned max_threads = 1024;

/*
 * Reads every row of reader in batches, passes each row through the stages
 * time, attitude, velocities and correct on options.threads threads (the
 * calling one among them), each batch formatted by writer on the thread
 * that corrected it, and hands the rows to writer in the order of
 * the input: the output is the same, byte for byte, for every count of
 * threads.  At most 2 threads + 2 batches are in flight, so memory is
 * bounded whatever the length of the input.  A bad row stops the run: the rows before it are written, and
 * the error of the first bad row in the input's order is thrown (an
 * InputError naming the row), as on one thread.
 */
void correct_rows(PointingReader &reader, PointingWriter &writer, const Orbit &orbit,
                  const RowsOptions &options, const RowsEvents &events);

/*
 * The input of a correction, opened from its path as korval-point opens
 * --input ("-": standard input): FITS when its first bytes say so (a FITS
 * file or a gzip stream), else CSV.  A CSV is streamed, and so is an
 * uncompressed FITS regular file, read in chunks of rows; a gzip file, and
 * standard input that may be FITS, is read whole first.  Throws
 * InputError.
 */
class PointingInput {
public:
    PointingInput(const std::string &path, const ReadOptions &options);
    ~PointingInput();
    PointingInput(const PointingInput &) = delete;
    PointingInput &operator=(const PointingInput &) = delete;

    PointingReader &reader();
    /* The FITS input (image null and path empty for a CSV). */
    const FitsSource &fits() const;
    /* The rows of the whole input, for progress: a FITS table's NAXIS2; for a
     * CSV regular file, rows_read (the rows read so far) times the file's
     * size over the bytes read from it, an estimate that is exact at the
     * end; -1 when not known (standard input, a pipe). */
    double expected_rows(long rows_read) const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

/* The version of korval::point, which is korval's. */
const char *point_version();

/* True when path names a FITS output: it ends in .fits, .fit or .fts. */
bool fits_output_name(const std::string &path);

/* What a correction writes, as korval-point's correct command writes it. */
struct CorrectionOutput {
    bool fits = false;        /* a FITS table, else CSV                            */
    bool quaternion = false;  /* with the corrected quaternion                     */
    std::string name;         /* the output in messages                            */
    std::string file;         /* the regular file that out writes, "" for none     */
};

/* What correct_input tells as it writes: the place of the first row whose
 * UTC date lies past ERFA's leap-second table ("pointings.csv:12"), and
 * the counts of rows read and written, as RowsEvents. */
struct CorrectionEvents {
    std::function<void(const std::string &place)> dubious;
    std::function<void(long rows)> read;
    std::function<void(const std::string &place)> far; /* as RowsEvents::far */
    std::function<void(long rows)> written;
    std::function<void(unsigned threads)> threads; /* as RowsEvents::threads */
};

/*
 * Corrects every row of in for the observer on orbit, on threads threads, and writes the rows to out as
 * korval-point's correct command writes them: CSV or FITS, with its
 * CREATOR and, for FITS, the ephemeris database in HISTORY.  The caller
 * opens out and makes it the output once this returns (an atomic output
 * commits it).  Throws InputError (the first bad row's, as correct_rows)
 * or WriteError.
 */
void correct_input(PointingInput &in, const Orbit &orbit, unsigned threads, const CorrectionOutput &output,
                   std::FILE *out, const CorrectionEvents &events);

} // namespace korval_point

#endif
