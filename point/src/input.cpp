// A correction from its input's path to an open output, as korval-point's
// correct command and the Python package's correct_file run it: the input
// opened by its first bytes, the writer of the output's format, the rows
// through the driver.
#include "korval_point_driver.h"
#include "spool.h"

#include <ext/stdio_filebuf.h>
#include <fstream>
#include <istream>

#include <sys/stat.h>
#include <unistd.h>

namespace korval_point {

struct PointingInput::Parts {
    std::ifstream file;
    // Standard input as a buffer that tells how much a read can take without
    // waiting (std::cin's, kept in step with C's stdio, does not).
    std::unique_ptr<__gnu_cxx::stdio_filebuf<char>> standard_input;
    std::unique_ptr<Rejoined> joined;
    std::istream stream{nullptr};
    std::shared_ptr<StreamSpool> spool;
    std::unique_ptr<SpoolStream> spooled;
    std::istream text{nullptr};
    FitsSource fits;
    std::unique_ptr<PointingReader> reader;
    double file_bytes = -1.0;            /* the size of a regular file, else -1            */
    std::streambuf *counted = nullptr;   /* where a CSV's bytes come from, for its progress */
    double counted_bytes = -1.0;         /* all the bytes it holds, -1 when not known        */
};

PointingInput::PointingInput(const std::string &path, const ReadOptions &options) : parts_(std::make_unique<Parts>())
{
    Parts *in = parts_.get();
    const bool from_stdin = path == "-";
    const std::string source = from_stdin ? "<stdin>" : path;
    if (from_stdin) {
        in->standard_input = std::make_unique<__gnu_cxx::stdio_filebuf<char>>(STDIN_FILENO, std::ios::in);
    } else {
        open_input(path, &in->file);
        struct stat st;
        if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
            in->file_bytes = static_cast<double>(st.st_size);
        }
    }
    std::streambuf *rest = from_stdin ? static_cast<std::streambuf *>(in->standard_input.get()) : in->file.rdbuf();
    in->joined = std::make_unique<Rejoined>(rest, format_signature_bytes);
    in->stream.rdbuf(in->joined.get());
    std::istream *csv = &in->stream;
    if (looks_like_fits(in->joined->head())) {
        const bool gzip = in->joined->head().front() == '\x1f';
        if (!from_stdin && !gzip && in->file_bytes >= 0.0) {
            in->fits.path = path;
            in->reader = open_fits_pointings(in->fits, source, options);
            return;
        }
        // A stream is copied to a temporary file as far as the reader reads
        // it, uncompressed; then it is read as a regular file is.
        in->spool = std::make_shared<StreamSpool>(in->stream, source, gzip);
        std::string head(format_signature_bytes, '\0');
        head.resize(in->spool->read_at(0, head.data(), head.size()));
        if (looks_like_fits(head) && head.front() != '\x1f') {
            in->fits.spool = in->spool;
            in->fits.path = in->spool->path();
            in->reader = open_fits_pointings(in->fits, source, options);
            return;
        }
        in->spooled = std::make_unique<SpoolStream>(*in->spool);
        in->text.rdbuf(in->spooled.get());
        csv = &in->text; // its size is known only at its end: progress without a total
    } else if (!from_stdin) {
        in->counted = in->file.rdbuf();
        in->counted_bytes = in->file_bytes;
    }
    in->reader = std::make_unique<CsvReader>(*csv, source, options);
}

PointingInput::~PointingInput() = default;

PointingReader &PointingInput::reader() { return *parts_->reader; }

const FitsSource &PointingInput::fits() const { return parts_->fits; }

double PointingInput::expected_rows(long rows_read) const
{
    const Parts &in = *parts_;
    if (in.reader->total_rows() >= 0) {
        return static_cast<double>(in.reader->total_rows());
    }
    if (in.counted == nullptr || in.counted_bytes <= 0.0) {
        return -1.0;
    }
    const std::streamoff at = in.counted->pubseekoff(0, std::ios::cur, std::ios::in);
    return at > 0 ? static_cast<double>(rows_read) * in.counted_bytes / static_cast<double>(at) : -1.0;
}

const char *point_version() { return KORVAL_POINT_VERSION; }

bool fits_output_name(const std::string &path)
{
    for (const std::string suffix : {".fits", ".fit", ".fts"}) {
        if (path.size() > suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) {
            return true;
        }
    }
    return false;
}

void correct_input(PointingInput &in, const Orbit &orbit, unsigned threads, const CorrectionOutput &output,
                   std::FILE *out, const CorrectionEvents &events)
{
    const Layout &layout = in.reader().layout();
    WriteOptions write;
    write.fits = output.fits;
    write.quaternion = output.quaternion;
    write.name = output.name;
    write.creator = std::string("korval-point ") + point_version();
    if (write.fits) {
        write.ephemeris = ephemeris_path();
    }
    write.file = output.file;
    const std::unique_ptr<PointingWriter> writer = make_writer(out, layout, in.fits(), write);
    RowsOptions rows;
    rows.threads = threads;
    rows.quaternion = write.quaternion;
    RowsEvents row_events;
    if (events.dubious) {
        row_events.dubious = [&](long line) { events.dubious(where(layout, line)); };
    }
    row_events.read = events.read;
    if (events.far) {
        row_events.far = [&](long line) { events.far(where(layout, line)); };
    }
    row_events.written = events.written;
    row_events.threads = events.threads;
    correct_rows(in.reader(), *writer, orbit, rows, row_events);
    writer->finish();
}

} // namespace korval_point
