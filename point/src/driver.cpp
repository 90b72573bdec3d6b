// The road on several threads.  The calling thread reads batches and writes
// them; it and the workers take the oldest batch not yet taken, run its rows
// through the stages and leave the output in the batch, formatted by the
// writer.  A batch is written only when every batch before it is, so
// the order of the output, and the first error reported, are those of the
// input whatever the threads' timing.  Every worker reads the ephemeris
// through the moving-target component's state of its own thread.
#include "korval_point_driver.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "korval_point_road.h"
#include "korval_point_velocities.h"

namespace korval_point {

namespace {

// A batch of rows and, once corrected, their output.
struct Batch {
    RowBatch rows;
    std::string formatted;                     /* what the writer made of the rows        */
    std::size_t done = 0;                      /* rows corrected                          */
    long dubious = 0;                          /* first row past the leap seconds, or 0   */
    long far = 0;                              /* first row far from the record's epoch   */
    std::exception_ptr error;                  /* what stopped the rows after `done`      */
    bool ready = false;                        /* corrected, guarded by the crew's lock   */
};

class Road {
public:
    Road(const PointingReader &reader, const PointingWriter &writer, const Orbit &orbit, const RowsOptions &options)
        : reader_(reader), writer_(writer), orbit_(orbit), options_(options)
    {
    }

    // Corrects the rows of b, stopping at the first that fails, and formats
    // those corrected, a few at a time: the batch keeps only their output
    // (the records view the batch's rows, which stay until it is read again).
    void correct(Batch *b) const
    {
        b->formatted.clear();
        b->done = 0;
        b->dubious = 0;
        b->far = 0;
        b->error = nullptr;
        Record records[rows_formatted_at_once];
        CorrectedPointing corrected[rows_formatted_at_once];
        std::size_t held = 0;
        try {
            while (reader_.take_row(&b->rows, &records[held])) {
                RowNotes notes;
                corrected[held] = correct_row(reader_.layout(), records[held], orbit_, options_.quaternion, &notes);
                if (notes.dubious && b->dubious == 0) {
                    b->dubious = records[held].line;
                }
                if (notes.far && b->far == 0) {
                    b->far = records[held].line;
                }
                if (++held == rows_formatted_at_once) {
                    format(b, records, corrected, &held);
                }
            }
        } catch (...) {
            b->error = std::current_exception();
        }
        try {
            format(b, records, corrected, &held);
        } catch (...) {
            b->done = 0;
            b->formatted.clear();
            b->error = std::current_exception();
        }
    }

private:
    static constexpr std::size_t rows_formatted_at_once = 64;

    void format(Batch *b, const Record *records, const CorrectedPointing *corrected, std::size_t *held) const
    {
        writer_.format(records, corrected, *held, &b->formatted);
        b->done += *held;
        *held = 0;
    }

    const PointingReader &reader_;
    const PointingWriter &writer_;
    const Orbit &orbit_;
    RowsOptions options_;
};

// Reads the next batch and tells the count of rows read so far.
bool read_batch(PointingReader &reader, RowBatch *batch, const RowsEvents &events, long *rows)
{
    if (!reader.read_batch(batch)) {
        return false;
    }
    *rows += static_cast<long>(batch->count);
    if (events.read) {
        events.read(*rows);
    }
    return true;
}

// Hands a corrected batch to the writer: its rows, then its error.
void write_batch(const Batch &b, PointingWriter &writer, const RowsEvents &events, long *rows)
{
    if (b.dubious != 0 && events.dubious) {
        events.dubious(b.dubious);
    }
    if (b.far != 0 && events.far) {
        events.far(b.far);
    }
    writer.write(b.formatted, b.done);
    *rows += static_cast<long>(b.done);
    if (events.written) {
        events.written(*rows);
    }
    if (b.error) {
        std::rethrow_exception(b.error);
    }
}

// The workers and the queue of batches they take from.  Destroying the
// crew stops and joins the workers: batches not begun are left.
class Crew {
public:
    // Starts the threads.  When one cannot start (std::system_error: the
    // system is at its limit of memory or of processes), the crew is the
    // half of those that did start, so that the rows have room to be
    // corrected; the calling thread works too, so none at all will do.
    Crew(const Road &road, unsigned threads)
    {
        const unsigned started = start(road, threads);
        if (started < threads) {
            stop();
            start(road, started / 2);
        }
    }
    ~Crew() { stop(); }
    Crew(const Crew &) = delete;
    Crew &operator=(const Crew &) = delete;

    unsigned workers() const { return static_cast<unsigned>(workers_.size()); }

    void give(Batch *b)
    {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            b->ready = false;
            todo_.push_back(b);
        }
        queued_.notify_one();
    }

    // Returns once b is corrected, correcting the batches still queued
    // meanwhile: the calling thread is one of the crew.
    void wait_for(const Batch &b, const Road &road)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!b.ready) {
            if (todo_.empty()) {
                corrected_.wait(lock);
            } else {
                take_one(road, lock);
            }
        }
    }

private:
    // Starts up to n workers; returns how many started.
    unsigned start(const Road &road, unsigned n)
    {
        workers_.reserve(n);
        for (unsigned k = 0; k < n; ++k) {
            try {
                workers_.emplace_back([this, &road] { work(road); });
            } catch (const std::system_error &) {
                break;
            }
        }
        return workers();
    }

    // Stops and joins the workers.
    void stop()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        queued_.notify_all();
        for (std::thread &t : workers_) {
            t.join();
        }
        workers_.clear();
        stopping_ = false;
    }

    void work(const Road &road)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            queued_.wait(lock, [this] { return stopping_ || !todo_.empty(); });
            if (stopping_) {
                return;
            }
            take_one(road, lock);
        }
    }

    // Corrects the oldest queued batch, unlocked meanwhile.
    void take_one(const Road &road, std::unique_lock<std::mutex> &lock)
    {
        Batch *b = todo_.front();
        todo_.pop_front();
        lock.unlock();
        road.correct(b);
        lock.lock();
        b->ready = true;
        corrected_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable queued_, corrected_;
    std::deque<Batch *> todo_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

} // namespace

unsigned default_threads()
{
    const unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : n;
}

void correct_rows(PointingReader &reader, PointingWriter &writer, const Orbit &orbit,
                  const RowsOptions &options, const RowsEvents &events)
{
    const Road road(reader, writer, orbit, options);
    long rows = 0, read = 0;
    if (options.threads <= 1) {
        Batch b;
        while (read_batch(reader, &b.rows, events, &read)) {
            road.correct(&b);
            write_batch(b, writer, events, &rows);
        }
        return;
    }
    std::vector<std::unique_ptr<Batch>> batches;
    Crew crew(road, options.threads - 1);
    const unsigned threads = crew.workers() + 1;
    if (threads < options.threads && events.threads) {
        events.threads(threads);
    }
    batches.resize(2 * static_cast<std::size_t>(threads) + 2);
    std::vector<Batch *> idle(batches.size());
    for (std::size_t k = 0; k < batches.size(); ++k) {
        batches[k] = std::make_unique<Batch>();
        idle[k] = batches[k].get();
    }
    std::deque<Batch *> flight;
    bool reading = true;
    for (;;) {
        while (reading && !idle.empty()) {
            Batch *b = idle.back();
            if (!read_batch(reader, &b->rows, events, &read)) {
                reading = false;
                break;
            }
            reading = !b->rows.error;
            idle.pop_back();
            flight.push_back(b);
            crew.give(b);
        }
        if (flight.empty()) {
            return;
        }
        Batch *oldest = flight.front();
        crew.wait_for(*oldest, road);
        flight.pop_front();
        write_batch(*oldest, writer, events, &rows);
        idle.push_back(oldest);
    }
}

} // namespace korval_point
