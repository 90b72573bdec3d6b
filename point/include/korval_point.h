/*
 * korval_point.h - the readers, writers and derivations behind korval-point.
 *
 * Everything here is free of the command line and of the moving-target
 * component, so that tests and fuzzers can drive it directly: the orbit
 * record file (TOML, one line per field of KORVAL_ORBIT_MODEL), the CSV of
 * pointings, the orbit record derived from classical elements, and the
 * attitude matrix of a pointing given as right ascension, declination and
 * position angle.
 *
 * Failure: every reader throws korval_point::InputError, whose message names
 * the source and the line ("orbit.toml:7: ..."); nothing else is thrown for
 * bad input.
 */
#ifndef KORVAL_POINT_H
#define KORVAL_POINT_H

#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>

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

/* ------------------------------------------------------------------------
 * Orbit record file
 * ------------------------------------------------------------------------ */

/* The 21 field names of KORVAL_ORBIT_MODEL in layout order. */
extern const char *const orbit_field_names[21];

/* Parses an orbit record from the TOML text, naming source_name in messages.
 * Every one of the 21 fields must appear exactly once at the top level as a
 * finite number (an integer is taken when a double holds it exactly);
 * comments are free.  Throws InputError for a TOML syntax error, an unknown,
 * duplicated, missing or non-numeric field, naming the field and its line. */
KORVAL_ORBIT_MODEL parse_orbit_record(std::string_view text, std::string_view source_name);

/* The TOML text of an orbit record: a comment block made of the lines of
 * header (each prefixed "# "), then the 21 fields in layout order, each with
 * a comment giving its meaning and unit.  Values are written with enough
 * digits to read back to the same doubles. */
std::string format_orbit_record(const KORVAL_ORBIT_MODEL &record, std::string_view header);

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
    double semi_major_axis;    /* a, metres, > 0                              */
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
 * above or non-finite. */
KORVAL_ORBIT_MODEL orbit_record_from_elements(const ClassicalElements &elements);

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

/* ------------------------------------------------------------------------
 * Correction of an attitude
 * ------------------------------------------------------------------------ */

/* A pointing read out after its correction for velocity aberration. */
struct CorrectedPointing {
    double ra;                /* right ascension of the first axis, degrees, [0, 360]  */
    double dec;               /* declination of the first axis, degrees, [-90, 90]     */
    double pa;                /* position angle of the third axis, degrees, [0, 360]   */
    double correction_arcsec; /* angle between the first axis before and after, arcsec */
};

/* c2s corrected by KORVAL_remove_vel_aberr_matrix for the observer's net
 * velocity net_vel (m/s, relative to the Sun), read out with
 * KORVAL_ra_dec_from_matrix and KORVAL_v3_pos_angle_from_north (a position
 * angle of -0.0 is given as +0.0).  The correction is
 * atan2(|x0 x x1|, x0 . x1) for the first axes x0 before and x1 after,
 * accurate also for angles far below the 1.5e-8 rad that an arc cosine
 * resolves. */
CorrectedPointing correct_pointing(const KORVAL_MATRIX &c2s, const KORVAL_VECTOR &net_vel);

/* ------------------------------------------------------------------------
 * CSV of pointings
 * ------------------------------------------------------------------------ */

enum class AttitudeForm { ra_dec_pa, quaternion };

/* One row of the CSV: its line, time and attitude matrix. */
struct Pointing {
    long line;
    double mjd;
    KORVAL_MATRIX c2s;
};

/*
 * Reads the CSV of pointings row by row.  Format: lines end in LF or CRLF;
 * empty lines and lines whose first non-blank character is '#' are skipped;
 * the first other line is the header, naming the columns mjd, ra, dec, pa
 * or mjd, q1, q2, q3 in any order, each exactly once; every further line
 * holds one plain number per column (blanks around a field are allowed,
 * quotes are not).  Angles ra, dec, pa in degrees; q1, q2, q3 the vector
 * part of the attitude quaternion, |q| <= 1.  A line longer than
 * max_line_bytes is refused.  Every error throws InputError naming the
 * source, the line and, for a field, its column.
 */
class PointingReader {
public:
    static constexpr std::size_t max_line_bytes = 1 << 20;

    /* Reads up to and including the header; throws on a bad or missing
     * header.  The stream must outlive the reader. */
    PointingReader(std::istream &in, std::string source_name);

    AttitudeForm form() const { return form_; }

    /* Reads the next row into *p; returns false at the end of the input. */
    bool next(Pointing *p);

private:
    bool next_content_line(std::string *line);
    [[noreturn]] void fail(const std::string &what) const;

    std::istream &in_;
    std::string source_;
    long line_ = 0;
    AttitudeForm form_ = AttitudeForm::ra_dec_pa;
    int order_[4] = {0, 1, 2, 3}; /* column of mjd, then of the 3 attitude values */
};

} // namespace korval_point

#endif /* KORVAL_POINT_H */
