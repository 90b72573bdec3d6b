/*
 * korval_point.h - the readers, writers and derivations behind korval-point.
 *
 * Everything here is free of the command line and of the moving-target
 * component, so that tests and fuzzers can drive it directly: the orbit
 * record file (TOML, one line per field of KORVAL_ORBIT_MODEL), the orbit
 * record derived from classical elements, and the stages of a row's road
 * but its velocities: read (CSV and FITS tables), time, attitude, correct
 * and write.
 *
 * Failure: bad input throws korval_point::InputError, whose message names
 * the source and the line or HDU and row ("orbit.toml:7: ...",
 * "att.fits: HDU 1 'ATTITUDE', row 5: ..."); the per-row stages after the read throw
 * it without a place, which the caller adds.  An output that cannot be
 * written throws korval_point::WriteError.
 */
#ifndef KORVAL_POINT_H
#define KORVAL_POINT_H

#include <cstddef>
#include <cstdio>
#include <exception>
#include <fstream>
#include <istream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "korval_point_time.h"
#include "korval_special_public.h"

namespace korval_point {

/* Bad input: the message starts with the source name and, where there is
 * one, the line ("pointings.csv:12: ..."). */
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/* Parses text as one finite number in plain decimal or exponent notation
 * with an optional sign ("-12.5", "+3", "1e-3"), correctly rounded and
 * independent of the locale.  Returns false, leaving *value unspecified, for
 * anything else: blanks, empty text, trailing characters, inf, nan, or a
 * value beyond the range of a double. */
bool parse_finite_number(std::string_view text, double *value);

/* The shortest decimal text that reads back as exactly v: plain digits for
 * zero and magnitudes from 1e-5 to below 1e17, an exponent otherwise. */
std::string shortest_text(double v);

/* text with every byte outside printable ASCII (controls, NUL, DEL, bytes
 * above 0x7f), the backslash and the single quote written as \xHH: one
 * plain line whatever the input held, read back by a shell in $'...'. */
std::string escaped_text(std::string_view text);

/* escaped_text of at most the first quoted_text_bytes bytes of text, in
 * single quotes, then "..." when text is longer: a field for a message. */
std::string quoted_text(std::string_view text);
constexpr std::size_t quoted_text_bytes = 80;
/* Appends shortest_text(v) to *out. */
void append_shortest_text(std::string *out, double v);

/* ------------------------------------------------------------------------
 * Orbit record file
 * ------------------------------------------------------------------------ */

/* The 21 field names of KORVAL_ORBIT_MODEL in layout order. */
extern const char *const orbit_field_names[21];

/* Parses an orbit record from the TOML text, naming source_name in messages.
 * Every one of the 21 fields must appear exactly once at the top level as a
 * finite number (an integer is taken when a double holds it exactly);
 * comments are free.  An optional key time_scale = "tdb" | "tt" | "tai" |
 * "utc" gives the scale of epoch_time and of the times the record is
 * evaluated at (TDB without it) into *scale; with scale null, only TDB is
 * accepted.  Throws InputError for a TOML syntax error, an unknown,
 * duplicated, missing or non-numeric field, or another time_scale, naming
 * the field and its line. */
KORVAL_ORBIT_MODEL parse_orbit_record(std::string_view text, std::string_view source_name,
                                      TimeScale *scale = nullptr);

/* What is wrong with the speed scale of a record, or "": the record's
 * velocity reaches |cir_vel| (1 + |eccentricity|), which must be below the
 * speed of light (and finite).  parse_orbit_record and
 * orbit_record_from_elements refuse such a record. */
std::string record_speed_problem(const KORVAL_ORBIT_MODEL &record);

/* The TOML text of an orbit record: a comment block made of the lines of
 * header (each prefixed "# "), then time_scale when scale is given, then the
 * 21 fields in layout order, each with a comment giving its meaning and
 * unit.  Values are written with enough digits to read back to the same
 * doubles.  Throws InputError, naming the field, for a field that is not
 * finite, which parse_orbit_record refuses. */
std::string format_orbit_record(const KORVAL_ORBIT_MODEL &record, std::string_view header,
                                std::optional<TimeScale> scale = std::nullopt);

/* ------------------------------------------------------------------------
 * Orbit record from classical elements
 * ------------------------------------------------------------------------ */

/* Standard gravitational parameter of the Earth (EGM96/WGS 84), m^3/s^2. */
inline constexpr double earth_gm = 3.986004418e14;
/* Second zonal harmonic of the Earth's field (EGM96), dimensionless. */
inline constexpr double earth_j2 = 1.08262668e-3;
/* Equatorial radius of the Earth (WGS 84), metres. */
inline constexpr double earth_radius = 6378137.0;

/* Classical osculating or mean elements at an epoch.  Angles in radians. */
struct ClassicalElements {
    double semi_major_axis;    /* a, metres, at least earth_radius            */
    double eccentricity;       /* e, in [0, 1)                                */
    double inclination;        /* i, radians, in [0, pi]                      */
    double ascending_node;     /* right ascension of the ascending node, rad  */
    double arg_perigee;        /* argument of perigee, radians                */
    double mean_anomaly;       /* mean anomaly at the epoch, radians          */
    double epoch_mjd;          /* Modified Julian Date of the elements        */
    double gm;                 /* gravitational parameter, m^3/s^2, > 0       */
    bool j2_drifts;            /* add the secular drifts of the Earth's J2    */
    double mean_motion_rate;   /* d^2 M / dt^2, rad/s^2 (drag decay), often 0 */
};

/* The orbit record of the elements:
 *   fd_mean_anom = n, with n = sqrt(gm / a^3), raised by the J2 secular
 *                  rate when j2_drifts is set;
 *   rt_node_rad, rt_chng_peri = the J2 secular drifts, or zero;
 *   semilat_rect = a (1 - e^2);
 *   cir_vel      = n a / sqrt(1 - e^2), which is sqrt(gm / p) for two-body
 *                  motion, so that the record's velocity is the time
 *                  derivative of its position also with the J2 mean motion;
 *   two_x_ecc    = 2 e + (5/6) e^3, ecc_sqd_x_fh = (5/2) e^2,
 *   ecc_cbd_x_ft = (13/6) e^3: the true-anomaly series
 *     nu = M + (2e - e^3/4) sin M + (5/4) e^2 sin 2M + (13/12) e^3 sin 3M
 *   rewritten exactly in the record's basis sin M, sin M cos M,
 *   sin M (cos^2 M - sin^2 M), with sin 2M = 2 sin M cos M and
 *   sin 3M = sin M + 2 sin M (cos^2 M - sin^2 M);
 *   the carried fields are zero.
 * Throws InputError (source "elements") for elements outside the ranges
 * above or non-finite, and for a record that record_speed_problem refuses. */
KORVAL_ORBIT_MODEL orbit_record_from_elements(const ClassicalElements &elements);

/* The worst case, over the mean anomaly, of what the record's true-anomaly
 * series leaves out, from its first omitted term
 *   e^4 ((103/96) sin 4M - (11/24) sin 2M),  at most 1.4083841 e^4 rad:
 * the velocity error is cir_vel times that angle (at a given true anomaly
 * the two-body velocity moves by cir_vel per radian of it), and the
 * aberration error that speed over the speed of light. */
struct SeriesError {
    double velocity;   /* m/s     */
    double aberration; /* radians */
};
SeriesError series_error(const KORVAL_ORBIT_MODEL &record);

/* The largest aberration error of the series accepted without a word, 1
 * milliarcsecond, in radians. */
inline constexpr double series_error_limit = KORVAL_ARCSEC_TO_RAD / 1000.0;


/* ------------------------------------------------------------------------
 * Read: pointings as they stand in the input, without geometry
 * ------------------------------------------------------------------------ */

/* The attitude of a row: right ascension, declination and position angle
 * (degrees); the vector part q1, q2, q3 of a unit quaternion; all four
 * components, scalar last; or, from a host's arrays, the nine elements of
 * the attitude matrix row by row. */
enum class AttitudeForm { ra_dec_pa, vector_part, quaternion, matrix };

/* The values a row of each form holds. */
inline constexpr std::size_t max_attitude_values = 9;

/* The input columns that the correction uses, in the order of their names
 * in role_names: the time (ISO 8601 text in a CSV, mission seconds in a
 * FITS table) or the MJD; the angles; one column of the four components of
 * a quaternion (FITS); or the components one by one, q4 the scalar part. */
enum class Role { time, mjd, ra, dec, pa, quaternion, q1, q2, q3, q4 };
inline constexpr int role_count = 10;

/* "time", "mjd", "ra", "dec", "pa", "quaternion", "q1", "q2", "q3", "q4". */
extern const char *const role_names[role_count];

/* What the command line says about the input: a column name per role
 * (empty: the format's default), the time scale, when given, and the
 * FITS table to read. */
struct ReadOptions {
    std::string columns[role_count];
    bool scale_given = false;
    TimeScale scale = TimeScale::tdb;
    /* FITS: the table's HDU, by its number as astropy counts (0 the primary
     * HDU, 1 the first extension) or by its EXTNAME (case-insensitive, the
     * first that matches); empty: the first binary table that has the
     * time and attitude columns.  See hdu_choice_error. */
    std::string hdu;
};

/* A column of the input that no role uses, which the outputs keep.  Of a
 * CSV input: a field, kept as its text.  Of a FITS table: a column as
 * stored, its elements big-endian from byte offset of each row's bytes. */
struct KeptColumn {
    std::string name;        /* the input's name of it                               */
    char type = 'A';         /* FITS: the TFORM letter (L X B I J K A E D C M P Q);
                                CSV: 'A'                                             */
    long repeat = 1;         /* FITS: elements per row (of A: characters)            */
    std::size_t offset = 0;  /* FITS: its first byte in the row                      */
    double scale = 1.0;      /* FITS: TSCALn                                         */
    double zero = 0.0;       /* FITS: TZEROn                                         */
    bool has_null = false;   /* FITS: an integer column with TNULLn ...              */
    long long null = 0;      /* ... of this value                                    */
    /* A CSV output holds it: not a complex, bit or variable-length column. */
    bool in_csv() const { return type != 'X' && type != 'C' && type != 'M' && type != 'P' && type != 'Q'; }
};

/* Sets options->columns from (role, column name) pairs, as --column
 * ROLE=NAME gives them, in any order.  Returns what is wrong, or "": a role
 * that is not one of role_names, an empty name, a role given twice, a name
 * given to two roles, both time and mjd, or the attitude's roles of two
 * forms (ra, dec, pa; q1 to q4; quaternion). */
std::string assign_columns(const std::vector<std::pair<std::string, std::string>> &columns, ReadOptions *options);

/* What is wrong with text as ReadOptions::hdu, or "" when it is right: a
 * number of at most 9 digits, or an EXTNAME (1 to 68 printable ASCII
 * characters, not a signed number). */
std::string hdu_choice_error(std::string_view text);

/* What every row of one input shares. */
struct Layout {
    std::string source;              /* the input's name in messages                  */
    int hdu = -1;                    /* FITS: the table's HDU as astropy counts them
                                        (0 the primary HDU, so a table's is 1 or more);
                                        CSV: -1                                        */
    std::string extname;             /* FITS: the table's EXTNAME, "" without one     */
    TimeScale scale = TimeScale::tdb;
    AttitudeForm form = AttitudeForm::ra_dec_pa;
    std::vector<KeptColumn> kept;    /* the columns no role uses, in input order      */
    std::size_t row_bytes = 0;       /* FITS: NAXIS1, the bytes of a row              */
    bool is_fits() const { return hdu >= 0; }
};

/* One row as read.  Its time is the two-part Modified Julian Date day +
 * fraction in the layout's scale (for UTC, a day holding a leap second
 * has 86401 seconds and its fraction runs over them, as in ERFA). */
struct Record {
    long line = 0;         /* CSV: the line; FITS: the row; from 1             */
    double day = 0.0;
    double fraction = 0.0;
    double values[max_attitude_values] = {}; /* ra, dec, pa | q1, q2, q3 | q1..q4 | a11..a33 */
    /* The kept values, as read: of a CSV, the text of the kept fields, each
     * after a ','; of a FITS table, the row's bytes as stored (row_bytes
     * of them), which the layout's kept columns describe.  It views the
     * batch the record was taken from (from next(), the reader), and is
     * valid until that is read again. */
    bool utc = false; /* the time is UTC whatever the layout's scale: an ISO
                         time ending in Z without a scale given */
    std::string_view kept;
};

/* "pointings.csv:12" or, for a FITS table, "att.fits: HDU 1 'ATTITUDE',
 * row 12" (its HDU by number as astropy counts them, and its EXTNAME if it
 * has one): the prefix of a message about a row. */
std::string where(const Layout &layout, long line);

/* "att.fits: HDU 1 'ATTITUDE'" for a FITS table, the source name for a
 * CSV: the prefix of a message about the whole input. */
std::string where(const Layout &layout);

/* Consecutive rows of one input as read_batch leaves them for take_row:
 * a CSV's lines as text, a FITS table's records as read. */
struct RowBatch {
    std::string text;              /* CSV: whole lines, each ended by LF        */
    std::vector<Record> records;   /* otherwise: the records, count of them     */
    std::string bytes;             /* what the records' kept values view        */
    std::size_t count = 0;         /* the lines or records held                 */
    std::size_t at = 0;            /* take_row's place in text or records       */
    long line = 0;                 /* CSV: the number of the line at `at`       */
    std::exception_ptr error;      /* what stopped the read after these rows    */
    void clear();
};

/* A source of records, read either row by row (next) or in batches
 * (read_batch, then take_row), not both. */
class PointingReader {
public:
    /* The rows and the bytes of text a batch holds at most. */
    static constexpr std::size_t batch_rows = 4096;
    static constexpr std::size_t batch_bytes = 1 << 20;

    virtual ~PointingReader() = default;
    virtual const Layout &layout() const = 0;
    /* Reads the next row into *r; returns false at the end of the input.
     * Throws InputError naming the row. */
    virtual bool next(Record *r) = 0;
    /* Reads the next rows into *batch, as many as batch_rows and
     * batch_bytes allow; returns false when none is left.  A row that
     * cannot be read ends the batch: its error is kept in the batch for
     * take_row, and no batch follows. */
    virtual bool read_batch(RowBatch *batch);
    /* Moves the next row of batch into *r, the record next() would have
     * given; returns false after the last.  Throws InputError naming the
     * row, or the batch's error after its rows.  Changes only *batch and
     * *r, so threads may take the rows of different batches at once. */
    virtual bool take_row(RowBatch *batch, Record *r) const;
    /* The rows of the whole input when the reader knows them before it has
     * read them (a FITS table's NAXIS2), else -1. */
    virtual long total_rows() const { return -1; }
};

/*
 * The CSV of pointings.  Lines end in LF or CRLF; empty lines and lines
 * whose first non-blank character is '#' are skipped; the first other line
 * is the header.  Columns are found by name, exactly: the time as mjd (a
 * Modified Julian Date) or time (ISO 8601, "2025-01-01T12:00:00.250",
 * optionally ending in 'Z', read by parse_time_text), and the attitude as
 * ra, dec, pa, or as q1, q2, q3 and optionally q4 (the scalar part; read
 * with the others as AttitudeForm::quaternion), each name once;
 * options.columns renames any of them.  Every other column is kept and
 * copied as read, and so is an ISO time column.  Every further line holds
 * one field per column; the used ones are plain numbers (blanks around them
 * allowed, quotes not).  The scale is options.scale (TDB unless given; a
 * time ending in Z is UTC, and refused under another scale given).  A line
 * longer than max_line_bytes is refused; fields and names in messages are
 * cut and escaped by quoted_text.
 */
class CsvReader : public PointingReader {
public:
    static constexpr std::size_t max_line_bytes = 1 << 20; /* longer lines are refused */

    /* Reads up to and including the header; throws on a bad or missing
     * header.  The stream must outlive the reader. */
    CsvReader(std::istream &in, std::string source_name, const ReadOptions &options = {});
    const Layout &layout() const override { return layout_; }
    bool next(Record *r) override;
    bool read_batch(RowBatch *batch) override;
    bool take_row(RowBatch *batch, Record *r) const override;

private:
    static constexpr std::size_t block_bytes = 1 << 16; /* bytes read at once, at most */

    bool next_line(std::string_view *line);
    std::size_t read_some(char *to);
    bool next_content_line(std::string_view *line);
    bool parse(std::string_view text, long line, Record *r, std::string *kept) const;
    void read_time(std::string_view text, long line, Record *r) const;
    [[noreturn]] void fail(const std::string &what) const;
    [[noreturn]] void fail_at(long line, const std::string &what) const;

    Layout layout_;
    std::istream &in_;
    std::string buffer_;         /* read, from at_ on not yet taken */
    std::size_t at_ = 0;
    std::size_t scanned_ = 0;    /* no LF from at_ up to here */
    std::size_t read_bytes_ = 1; /* asked of the stream at once: 1 up to the header,
                                    so that no more than it is waited for */
    bool ended_ = false;
    long line_ = 0;
    static constexpr std::size_t max_used = 5; /* the time and up to four attitude values */

    bool iso_time_ = false;
    std::string kept_;           /* the kept text of the row that next() gave */
    bool scale_given_ = false;
    std::size_t fields_ = 0;
    std::size_t used_ = 0;               /* the fields used: the time, then the attitude's */
    std::vector<int> role_of_;           /* per field: its place among the used, -1 kept */
    std::string used_names_[max_used];   /* the header names of the used fields */
};

class StreamSpool;

/* A FITS file to read: its bytes held in image (already uncompressed),
 * or, with image null, the regular file at path, read from the disk as it
 * is needed, so that its size does not bound the memory.  With spool, the
 * file at path is a stream's, copied there as far as it is read. */
struct FitsSource {
    std::shared_ptr<const std::string> image;
    std::string path;
    std::shared_ptr<StreamSpool> spool;
};

/* The FITS table of pointings in source: the binary table extension that
 * options.hdu names, else the first that has the time and attitude
 * columns; its columns found by name case-insensitively (defaults TIME,
 * else MJD; RA, DEC, PA; QPARAM), its times by the OGIP and FITS time
 * keywords.  Every header is checked before CFITSIO reads it (see
 * fits_header.h).  A record's kept values are its row's bytes.  Throws
 * InputError naming the HDU; when no table has the columns, the message
 * names each table and what it lacks. */
std::unique_ptr<PointingReader> open_fits_pointings(const FitsSource &source, std::string source_name,
                                                    const ReadOptions &options);

/* True when bytes begin like a FITS file ("SIMPLE  =") or a gzip stream. */
bool looks_like_fits(std::string_view bytes);
/* How many first bytes looks_like_fits needs. */
inline constexpr std::size_t format_signature_bytes = 9;

/* A stream's first bytes, taken so that its format can be told from them,
 * and then the rest of it as it comes: on a pipe too, so a CSV is never
 * held whole whatever its first bytes. */
class Rejoined : public std::streambuf {
public:
    Rejoined(std::streambuf *rest, std::size_t head_bytes);
    const std::string &head() const { return head_; }

private:
    int_type underflow() override;
    std::string head_;
    std::streambuf *rest_;
    char block_[1 << 16] = {};
};


/* Opens the file at path for reading into *in; throws InputError when it
 * cannot be opened or is a directory. */
void open_input(const std::string &path, std::ifstream *in);

/* ------------------------------------------------------------------------
 * Attitude of a pointing
 * ------------------------------------------------------------------------ */

/* The attitude matrix whose first row is the unit vector of (ra, dec) and
 * whose third axis lies at the position angle pa from celestial north,
 * measured through east, so that KORVAL_ra_dec_from_matrix and
 * KORVAL_v3_pos_angle_from_north read back ra, dec and pa (to rounding, and
 * modulo 360 for the two angles).  Degrees; dec must lie strictly between
 * -90 and 90, where north is defined.  Cleaned. */
KORVAL_MATRIX attitude_from_ra_dec_pa(double ra, double dec, double pa);

/* The attitude matrix of a record's values in form.  A four-component
 * quaternion is divided by its norm and its sign chosen so that its scalar
 * part is non-negative; its vector part then goes to
 * KORVAL_quaternion_to_matrix like q1, q2, q3.  A matrix is taken as it
 * is.  Throws InputError (without a place: the caller names the row) for a
 * declination outside (-90, 90), a q1 above 1 (the library's fill mark), a
 * vector part longer than one, or a quaternion whose norm is off 1 by more
 * than 1e-6. */
KORVAL_MATRIX attitude_matrix(AttitudeForm form, const double values[max_attitude_values]);

/* ------------------------------------------------------------------------
 * Correction of an attitude
 * ------------------------------------------------------------------------ */

/* The values of a corrected row, in this order. */
enum class Value { mjd, ra, dec, pa, correction_arcsec, q1, q2, q3, q4 };
inline constexpr int value_count = 9;

/* A pointing after its correction for velocity aberration. */
struct CorrectedPointing {
    double values[value_count]; /* indexed by Value */
    double &operator[](Value v) { return values[static_cast<int>(v)]; }
    double operator[](Value v) const { return values[static_cast<int>(v)]; }
};

/* c2s corrected by KORVAL_remove_vel_aberr_matrix for the observer's net
 * velocity net_vel (m/s, relative to the Sun), read out with
 * KORVAL_ra_dec_from_matrix (ra in [0, 360], dec in [-90, 90], degrees) and
 * KORVAL_v3_pos_angle_from_north (pa in [0, 360], a position angle of -0.0
 * given as +0.0).  The correction is atan2(|x0 x x1|, x0 . x1) in arcsec
 * for the first axes x0 before and x1 after, accurate also for angles far
 * below the 1.5e-8 rad that an arc cosine resolves.  With quaternion, q1 to
 * q4 are the corrected attitude's quaternion (scalar last, scalar part
 * non-negative); else they are zero.  The mjd value is left zero. */
CorrectedPointing correct_pointing(const KORVAL_MATRIX &c2s, const KORVAL_VECTOR &net_vel, bool quaternion);

/* The unit quaternion of the rotation matrix a, in the convention of
 * KORVAL_quaternion_to_matrix, scalar last and non-negative. */
KORVAL_QUAT quaternion_from_matrix(const KORVAL_MATRIX &a);

/* ------------------------------------------------------------------------
 * Write: the corrected rows as CSV or as a FITS table
 * ------------------------------------------------------------------------ */

/* An output that cannot be written: the message names the output. */
class WriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/* One column of the output: its CSV header name (a vector column is named
 * name1, name2, ...), its FITS name, element count, FITS type letter and
 * unit, and the first of its values. */
struct OutputColumn {
    const char *csv_name;
    const char *fits_name;
    int repeat;
    char fits_type;
    const char *unit;
    Value first;
};

/* The columns in output order: mjd (CSV, and a FITS table made from CSV),
 * ra/RA_CORR, dec/DEC_CORR, pa/PA_CORR (deg), correction_arcsec/ABERR
 * (arcsec), then with a quaternion output q1..q4/Q_CORR. */
extern const OutputColumn output_columns[6];

struct WriteOptions {
    bool fits = false;
    bool quaternion = false;
    std::string name;      /* the output in messages                      */
    std::string creator;   /* CREATOR keyword: the program and its version */
    std::string ephemeris; /* named in a HISTORY keyword                   */
    std::string file;      /* the regular file the output stream writes, if
                              any: a FITS output of a FITS input is built
                              there by CFITSIO as the rows come          */
};

/* Takes the corrected rows in order, a batch at a time.  A CSV writer
 * writes the header, then for each row the columns of output_columns (the
 * time as day + fraction), each number in the fewest digits that read back
 * exactly, then the row's kept values that a CSV holds (KeptColumn::in_csv).
 * A FITS writer makes one FITS file: for a FITS input, the input whole
 * (every HDU, keyword and column) with the correction columns appended to
 * its table; for a CSV input, a new table of MJD, the kept columns as text
 * and the correction columns; either with CREATOR, HISTORY and valid
 * CHECKSUM and DATASUM keywords in every HDU. */
class PointingWriter {
public:
    virtual ~PointingWriter() = default;
    /* Appends to *out the bytes that write() takes for the count rows
     * records[i] corrected to corrected[i].  Reads only the writer's
     * settings, so that threads may format different batches at once. */
    virtual void format(const Record *records, const CorrectedPointing *corrected, std::size_t count,
                        std::string *out) const = 0;
    /* Writes formatted, the bytes of rows rows from format(), after those
     * written before. */
    virtual void write(std::string_view formatted, std::size_t rows) = 0;
    virtual void finish() = 0;
};

/* A writer to out for the input of layout; input is the FITS input (image
 * null and path empty for a CSV input). */
std::unique_ptr<PointingWriter> make_writer(std::FILE *out, const Layout &layout, const FitsSource &input,
                                            const WriteOptions &options);

} // namespace korval_point

#endif /* KORVAL_POINT_H */
