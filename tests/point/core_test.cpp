// Tests of korval-point's readers and derivations, called directly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "korval_point.h"
#include "two_body.h"

namespace kp = korval_point;

namespace {

// Radians per degree. Orbital elements take their angles in radians, while the attitude tests
// further down give right ascension, declination and position angle in degrees.
constexpr double deg = 0.017453292519943295;

// A low orbit with a period of about 95 minutes, in which only the eccentricity and the J2 switch
// vary. The initialiser is positional, so it depends on the member order of ClassicalElements:
// reordering members there would silently swap elements here.
kp::ClassicalElements leo(double e, bool j2)
{
    return {6.9e6, e, 28.5 * deg, 40.0 * deg, 75.0 * deg, 10.0 * deg, 60310.0, kp::earth_gm, j2, 0.0};
}

using two_body::kepler_state;

double distance(const double a[3], const double b[3])
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// Turns a refusal into text that the table-driven tests can compare. For CSV text it reads to the
// end and converts every row, so faults in the header, in a field and in the attitude values all
// surface. Input that is wrongly accepted gives "(no error)", which matches no expected prefix and
// so fails the test.
std::string message_of(const std::string &text, bool orbit)
{
    try {
        if (orbit) {
            kp::parse_orbit_record(text, "orbit.toml");
        } else {
            std::istringstream in(text);
            kp::CsvReader reader(in, "p.csv");
            kp::Record r;
            while (reader.next(&r)) {
                // The inner try covers only the attitude conversion, which sees bare numbers and
                // cannot know their line; where() supplies that prefix. Errors thrown by next() or
                // the reader's constructor reach the outer handler and are returned unchanged.
                try {
                    kp::attitude_matrix(reader.layout().form, r.values);
                } catch (const kp::InputError &e) {
                    return kp::where(reader.layout(), r.line) + ": " + e.what();
                }
            }
        }
    } catch (const kp::InputError &e) {
        return e.what();
    }
    return "(no error)";
}

} // namespace

// The series coefficients reproduce the true anomaly to third order: the
// record's state differs from the exact two-body state only by the e^4 terms
// of the series, (103/96) e^4 sin 4M - (11/24) e^4 sin 2M, at most 1.54 e^4
// in angle, hence below 2 a e^4 in position and 2 v e^4 in velocity.  A
// missing (5/6) e^3 in two_x_ecc alone would be 5.7 m at e = 0.01.
TEST(OrbitRecordFromElements, MatchesKeplerToThirdOrder)
{
    // At e = 0 the e^4 bounds vanish and only the fixed allowances of 1e-6 m and 1e-9 m/s remain.
    // At e = 0.01 the position bound is 2 * 6.9e6 * 1e-8 = 0.14 m, well below the 5.7 m of a lost
    // third-order term.
    for (const double e : {0.0, 0.001, 0.003, 0.01}) {
        const kp::ClassicalElements el = leo(e, false);
        const KORVAL_ORBIT_MODEL rec = kp::orbit_record_from_elements(el);
        EXPECT_NEAR(rec.cir_vel, std::sqrt(el.gm / rec.semilat_rect), 1e-9 * rec.cir_vel);
        const double e4 = e * e * e * e;
        // The range covers times on both sides of the epoch. A step of 0.37 h is 1332 s, which
        // does not divide the orbital period, so successive samples fall at different phases of
        // the orbit.
        for (double hours = -12.0; hours <= 36.0; hours += 0.37) {
            const double mjd = el.epoch_mjd + hours / 24.0;
            KORVAL_VECTOR pos, vel;
            KORVAL_ephemeris(mjd, &rec, &pos, &vel);
            // The elapsed time is taken back from the rounded date rather than from hours. Near
            // MJD 60310 adjacent doubles are 7.3e-12 day apart, or 0.6 microseconds; at 7.6 km/s
            // that is several millimetres, far more than the 1e-6 m allowance.
            const double t = 86400.0 * (mjd - rec.epoch_time);
            double kpos[3], kvel[3];
            // The exact solution is advanced with the record's own mean anomaly and rate, so the
            // remaining difference comes from the truncated series and not from two slightly
            // different mean motions.
            kepler_state(el, rec.mean_anomaly + rec.fd_mean_anom * t, kpos, kvel);
            EXPECT_LT(distance(pos.vec, kpos), 2.0 * el.semi_major_axis * e4 + 1e-6) << "e " << e << " h " << hours;
            EXPECT_LT(distance(vel.vec, kvel), 2.0 * rec.cir_vel * e4 + 1e-9) << "e " << e << " h " << hours;
        }
    }
}

// With the J2 drifts the record's velocity is still the derivative of its
// position: central differences over 0.1 s, divided by the time step the
// library actually sees, agree to the differences' own error, about
// |v| (n h)^2 / 6 = 4e-6 m/s.  The speed scale sqrt(gm / p) would be 7 m/s off.
TEST(OrbitRecordFromElements, J2VelocityIsDerivativeOfPosition)
{
    const KORVAL_ORBIT_MODEL rec = kp::orbit_record_from_elements(leo(0.0003, true));
    EXPECT_LT(rec.rt_node_rad, 0.0); // prograde orbit: the node regresses
    EXPECT_GT(rec.rt_chng_peri, 0.0); // below 63.4 degrees the perigee advances
    for (double hours = 0.0; hours < 24.0; hours += 1.3) {
        const double mjd = rec.epoch_time + hours / 24.0;
        const double before = mjd - 0.05 / 86400.0;
        const double after = mjd + 0.05 / 86400.0;
        // Rounding of the two dates can change the nominal 0.1 s by some 6e-7 s, or 6 parts in a
        // million. At 7.6 km/s, dividing by 0.1 would give an error near 0.05 m/s, hundreds of
        // times the 1e-4 tolerance.
        const double dt = 86400.0 * (after - rec.epoch_time) - 86400.0 * (before - rec.epoch_time);
        KORVAL_VECTOR p0, p1, v, ignored;
        KORVAL_ephemeris(before, &rec, &p0, &ignored);
        KORVAL_ephemeris(after, &rec, &p1, &ignored);
        KORVAL_ephemeris(mjd, &rec, &ignored, &v);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR((p1.vec[k] - p0.vec[k]) / dt, v.vec[k], 1e-4) << hours;
        }
    }
}

TEST(OrbitRecordFromElements, RefusesImpossibleElements)
{
    // Each case spoils one element of an otherwise valid set, and the message must contain that
    // element's name, so a refusal for some other reason does not pass. An eccentricity of 1.0 is
    // the boundary itself, and an inclination of 4.0 radians exceeds pi.
    const struct {
        void (*spoil)(kp::ClassicalElements *);
        const char *word;
    } cases[] = {
        {[](kp::ClassicalElements *el) { el->semi_major_axis = -1.0; }, "semi-major axis"},
        {[](kp::ClassicalElements *el) { el->eccentricity = 1.0; }, "eccentricity"},
        {[](kp::ClassicalElements *el) { el->inclination = 4.0; }, "inclination"},
        {[](kp::ClassicalElements *el) { el->mean_anomaly = NAN; }, "mean anomaly"},
    };
    for (const auto &c : cases) {
        kp::ClassicalElements el = leo(0.001, true);
        c.spoil(&el);
        try {
            kp::orbit_record_from_elements(el);
            ADD_FAILURE() << c.word;
        } catch (const kp::InputError &e) {
            EXPECT_NE(std::strstr(e.what(), c.word), nullptr) << e.what();
        }
    }
}

TEST(OrbitRecordFile, RoundTripsEveryBit)
{
    // Two fields are replaced by values that a careless writer would lose: the sign of a negative
    // zero, and a number so small that fixed-point digits would round it away.
    KORVAL_ORBIT_MODEL rec = kp::orbit_record_from_elements(leo(0.0003, true));
    rec.keshhorb = -0.0;
    rec.time_effect = 1e-300;
    const std::string text = kp::format_orbit_record(rec, "made by a test\n\nsecond line");
    // rfind with position 0 tests for a prefix only. The empty line in the note must become a bare
    // "#" with no trailing blank.
    EXPECT_EQ(text.rfind("# made by a test\n#\n# second line\n", 0), 0u) << text;
    const KORVAL_ORBIT_MODEL back = kp::parse_orbit_record(text, "x.toml");
    // Bytes are compared because == would treat -0.0 and 0.0 as equal. This also compares any
    // padding, so it needs a record whose members leave no gaps.
    EXPECT_EQ(std::memcmp(&rec, &back, sizeof rec), 0) << text;
}

TEST(OrbitRecordFile, ARecordThatCannotBeReadBackIsNotWritten)
{
    for (const double bad : {std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity()}) {
        KORVAL_ORBIT_MODEL rec = kp::orbit_record_from_elements(leo(0.0003, true));
        rec.sdma3sq = bad;
        try {
            (void)kp::format_orbit_record(rec, "");
            ADD_FAILURE() << bad;
        } catch (const kp::InputError &e) {
            // The whole message is compared here, not just its start. The bad value is spelled
            // through shortest_text, so the test does not fix how NaN or infinity is written.
            EXPECT_EQ(std::string(e.what()), "orbit record: field 'sdma3sq' is " + kp::shortest_text(bad) +
                                                 ", not a finite number");
        }
    }
}

TEST(OrbitRecordFile, ErrorsNameFieldAndLine)
{
    std::string good;
    for (const char *name : kp::orbit_field_names) {
        good += std::string(name) + " = 0.5 # comment\n";
    }
    // Replaces one line, counted from 1, and keeps the number of lines, so the others stay where
    // the expected messages place them. A field is removed by putting a comment in its place.
    const auto with_line = [&](int line, const std::string &replacement) {
        std::istringstream in(good);
        std::string out, l;
        for (int n = 1; std::getline(in, l); ++n) {
            out += (n == line ? replacement : l) + "\n";
        }
        return out;
    };
    // Expected texts are prefixes. Where one stops after the line number, only the location is
    // fixed and the wording is left open. A missing field has no line of its own, so its message
    // names just the file.
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {good + "speed = 1.0\n", "orbit.toml:22: unknown field 'speed'"},
        {with_line(3, "# cir_vel removed"), "orbit.toml: missing field 'cir_vel'"},
        {good + "eccentricity = 0.1\n", "orbit.toml:22: "},
        {with_line(5, "eccentricity = \"small\""), "orbit.toml:5: field 'eccentricity' is a string, not a number"},
        {with_line(5, "eccentricity = nan"), "orbit.toml:5: field 'eccentricity' is not a finite number"},
        {with_line(7, "ecc_cbd_x_ft = 1.0.2"), "orbit.toml:7: "},
        {good + "[cir_vel]\n", "orbit.toml:22: "},
        {good + "[extra]\n", "orbit.toml:22: unknown field 'extra'"},
        {with_line(1, "epoch_time = 9007199254740993"), "orbit.toml:1: field 'epoch_time' is an integer"},
    };
    // The unmodified text has to parse; otherwise the cases could be failing for a fault they all
    // share.
    EXPECT_NO_THROW(kp::parse_orbit_record(good, "orbit.toml"));
    // A whole number written without a decimal point is read as a double. The integer refused in
    // the table is 2^53 + 1, which no double can hold exactly.
    EXPECT_EQ(kp::parse_orbit_record(with_line(1, "epoch_time = 60310"), "o").epoch_time, 60310.0);
    for (const auto &c : cases) {
        const std::string m = message_of(c.text, true);
        EXPECT_EQ(m.rfind(c.expected, 0), 0u) << m;
    }
    // a field given twice is named, with the line of its second appearance
    const std::string twice = message_of(good + "eccentricity = 0.1\n", true);
    EXPECT_NE(twice.find("'eccentricity'"), std::string::npos) << twice;
}

// Reading the matrix back with the library's readouts gives the three angles.
TEST(AttitudeFromRaDecPa, ReadsBackTheSameAngles)
{
    // The cases include declinations within 0.1 degree of both poles, a right ascension just short
    // of the 360 degree wrap, and angles near zero, where a loss of small terms would show.
    const double cases[][3] = {{0.0, 0.0, 0.0},      {10.0, 20.0, 30.0},     {359.999, -45.0, 180.0},
                               {200.0, 89.9, 359.5}, {83.633, 22.0145, 90.0}, {120.0, -89.9, 270.0},
                               {0.0001, 1e-7, 1e-4}, {300.0, -30.0, 10.0}};
    for (const auto &c : cases) {
        const KORVAL_MATRIX a = kp::attitude_from_ra_dec_pa(c[0], c[1], c[2]);
        double ra, dec, pa;
        KORVAL_ra_dec_from_matrix(&a, &ra, &dec);
        KORVAL_v3_pos_angle_from_north(&a, &pa);
        EXPECT_NEAR(ra, c[0], 1e-11) << c[0];
        EXPECT_NEAR(dec, c[1], 1e-11) << c[1];
        // Position angles are compared modulo 360, so a readout of -0.5 would match 359.5: their
        // difference of -360 has remainder 0.
        EXPECT_NEAR(std::remainder(pa - c[2], 360.0), 0.0, 1e-8) << c[2];
        // orthonormal and right-handed
        KORVAL_MATRIX ata;
        const int no = 0, yes = 1;
        // The flags transpose the second factor only, so the product is the matrix times its own
        // transpose, which is the identity exactly when the rows are orthonormal.
        KORVAL_matrix_multiply(&a, &no, &a, &yes, &ata);
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                EXPECT_NEAR(ata.mtx[i][j], i == j ? 1.0 : 0.0, 1e-15);
            }
        }
        const KORVAL_VECTOR x = {{a.mtx[0][0], a.mtx[0][1], a.mtx[0][2]}};
        const KORVAL_VECTOR y = {{a.mtx[1][0], a.mtx[1][1], a.mtx[1][2]}};
        KORVAL_VECTOR z;
        // A reflection would also pass the orthonormality check; only for a proper rotation is the
        // third row the cross product of the first two.
        KORVAL_cross_product(&x, &y, &z);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(z.vec[k], a.mtx[2][k], 1e-15);
        }
    }
}

std::vector<std::string> kept_names(const kp::Layout &layout)
{
    std::vector<std::string> names;
    for (const kp::KeptColumn &c : layout.kept) {
        names.push_back(c.name);
    }
    return names;
}

TEST(CsvReader, ReadsBothFormsInAnyColumnOrderAndKeepsOtherColumns)
{
    std::istringstream in("\xEF\xBB\xBF# comment\r\n dec , mjd,flag,pa,ra, id\r\n\r\n 20 ,60310.5,x,+30,10, a b\r\n"
                          "# more\n-5,60311,,0,350,7\n");
    kp::CsvReader reader(in, "a.csv");
    EXPECT_EQ(reader.layout().form, kp::AttitudeForm::ra_dec_pa);
    // Blanks around a name are ignored when matching a role, as with " dec ", but a kept column
    // retains its name as written, hence " id".
    EXPECT_EQ(kept_names(reader.layout()), (std::vector<std::string>{"flag", " id"}));
    kp::Record r;
    ASSERT_TRUE(reader.next(&r));
    EXPECT_EQ(r.line, 4);
    // A numeric date goes whole into day and leaves fraction at zero; ISO times, tested below, are
    // split between the two.
    EXPECT_EQ(r.day, 60310.5);
    EXPECT_EQ(r.fraction, 0.0);
    EXPECT_EQ(r.values[0], 10.0);
    EXPECT_EQ(r.values[1], 20.0);
    EXPECT_EQ(r.values[2], 30.0);
    // Kept fields are copied verbatim, each preceded by a comma, ready to append to a row. An
    // empty field still leaves its comma, as in ",,7" for the second row.
    EXPECT_EQ(r.kept, ",x, a b");
    ASSERT_TRUE(reader.next(&r));
    EXPECT_EQ(r.line, 6);
    EXPECT_EQ(r.kept, ",,7");
    EXPECT_FALSE(reader.next(&r));

    std::istringstream qin("mjd,q1,q2,q3\n60310.25,0.1,-0.2,0.3\n");
    kp::CsvReader qreader(qin, "q.csv");
    EXPECT_EQ(qreader.layout().form, kp::AttitudeForm::vector_part);
    ASSERT_TRUE(qreader.next(&r));
    const KORVAL_QUAT q = {{0.1, -0.2, 0.3, 0.0}};
    KORVAL_MATRIX qm;
    KORVAL_quaternion_to_matrix(&q, &qm);
    const KORVAL_MATRIX got = kp::attitude_matrix(qreader.layout().form, r.values);
    // Bitwise equality means the vector-part form may add no rounding of its own to the library's
    // conversion.
    EXPECT_EQ(std::memcmp(&got, &qm, sizeof qm), 0);
}

// Roles renamed on the command line, ISO times in a scale.
TEST(CsvReader, ColumnsByRoleAndIsoTimes)
{
    kp::ReadOptions o;
    // Roles without an entry keep their default names, so dec and pa are still found. Once the
    // time role is given to "UTC", the mjd column is no longer a time and is kept like any other.
    o.columns[static_cast<int>(kp::Role::time)] = "UTC";
    o.columns[static_cast<int>(kp::Role::ra)] = "alpha";
    o.scale = kp::TimeScale::utc;
    std::istringstream in("UTC,alpha,dec,pa,mjd\n2016-12-31T23:59:60.5Z,1,2,3,57000\n2025-01-01T12:00:00.250,1,2,3,0\n");
    kp::CsvReader reader(in, "t.csv", o);
    EXPECT_EQ(kept_names(reader.layout()), (std::vector<std::string>{"UTC", "mjd"})); // the ISO time kept as written
    kp::Record r;
    ASSERT_TRUE(reader.next(&r));
    EXPECT_EQ(r.day, 57753.0);
    // 23:59:60.5 is 86400.5 seconds into the day. Dividing by 86400 would give a fraction above 1
    // and run into the next day.
    EXPECT_EQ(r.fraction, 86400.5 / 86401.0); // the leap second's day has 86401 s
    ASSERT_TRUE(reader.next(&r));
    EXPECT_EQ(r.day, 60676.0);
    EXPECT_EQ(r.fraction, 43200.25 / 86400.0);
}

TEST(PointingReader, ErrorsNameLineAndColumn)
{
    const struct {
        const char *text;
        const char *expected;
    } cases[] = {
        {"", "p.csv: no header line"},
        {"# only a comment\n\n", "p.csv: no header line"},
        {"mjd,ra,dec\n", "p.csv:1: missing column 'pa'"},
        {"time,mjd,ra,dec,pa\n", "p.csv:1: the header has both 'mjd' and 'time' columns"},
        {"time,ra,dec,pa\n60310,1,2,3\n", "p.csv:2: column 'time': '60310' is not an ISO 8601 date-time"},
        {"time,ra,dec,pa\n2025-02-30T00:00:00,1,2,3\n", "p.csv:2: column 'time': '2025-02-30T00:00:00' is not a valid"},
        {"time,ra,dec,pa\n2025-01-01T00:00:60,1,2,3\n",
         "p.csv:2: column 'time': '2025-01-01T00:00:60' has a second 60, a leap second, which only UTC has: a TDB "
         "minute has 60 seconds (--time-scale utc reads UTC)"},
        {"time,ra,dec,pa\n2025-01-01T00:00:1.5,1,2,3\n", "p.csv:2: column 'time': '2025-01-01T00:00:1.5' is not an ISO"},
        {"ra,dec,pa\n", "p.csv:1: missing column 'mjd' (or 'time'; another name with --column mjd=NAME or"},
        {"mjd,ra,ra,pa\n", "p.csv:1: column 'ra' appears twice (columns 2 and 3)"},
        {"mjd,ra,dec,pa,correction_arcsec\n", "p.csv:1: column 'correction_arcsec' is one that the correction writes"},
        {"mjd,ra,dec,pa,ABERR\n", "p.csv:1: column 'ABERR' is one that the correction writes"},
        {"mjd,ra,dec,q1\n", "p.csv:1: the header mixes"},
        {"mjd,q1,q2\n", "p.csv:1: missing column 'q3'"},
        {"mjd,ra,dec,pa\n60310,1,2\n", "p.csv:2: expected 4 fields, found 3"},
        {"mjd,ra,dec,pa\n60310,1,2,3,4\n", "p.csv:2: expected 4 fields, found 5"},
        {"mjd,ra,dec,pa\n\n60310,1,x2,3\n", "p.csv:3: column 'dec': 'x2' is not a finite number"},
        {"pa,dec,ra,mjd\n1,2,3,\n", "p.csv:2: column 'mjd': '' is not a finite number"},
        {"mjd,ra,dec,pa\n60310,1e999,2,3\n", "p.csv:2: column 'ra': '1e999' is not a finite number"},
        {"mjd,ra,dec,pa\n60310,nan,2,3\n", "p.csv:2: column 'ra': 'nan' is not a finite number"},
        {"mjd,ra,dec,pa\n60310,1,\"2\",3\n", "p.csv:2: column 'dec': '\"2\"' is not a finite number"},
        {"mjd,ra,dec,pa\n60310,1,2,3 4\n", "p.csv:2: column 'pa': '3 4' is not a finite number"},
        {"mjd,ra,dec,pa\n60310,1,90,3\n", "p.csv:2: the declination 90 is not strictly between -90 and 90"},
        {"mjd,ra,dec,pa\n60310,1,-91,3\n", "p.csv:2: the declination -91 is not strictly between"},
        {"mjd,q1,q2,q3\n60310,999,999,999\n", "p.csv:2: q1 above 1 is the fill mark"},
        {"mjd,q1,q2,q3\n60310,0.8,0.8,0\n", "p.csv:2: the quaternion's vector part (q1, q2, q3) is longer than one"},
        {"mjd,q1,q2,q3\n60310,1,1e-8,0\n", "p.csv:2: the quaternion's vector part"},
    };
    for (const auto &c : cases) {
        const std::string m = message_of(c.text, false);
        EXPECT_EQ(m.rfind(c.expected, 0), 0u) << c.text << " -> " << m;
    }
}

// Each of the four branches (the largest of q4 and the three vector
// components), both signs of the scalar part, and a half turn (q4 = 0).
TEST(QuaternionFromMatrix, InvertsQuaternionToMatrixWithNonNegativeScalar)
{
    const double cases[][4] = {{0.1, -0.2, 0.3, 0.927362},  {0.9, 0.1, -0.2, 0.374166}, {0.1, -0.8, 0.3, -0.5099},
                               {-0.2, 0.3, 0.9, -0.244949}, {1.0, 0.0, 0.0, 0.0},         {0.0, 0.0, 0.0, 1.0}};
    for (const auto &c : cases) {
        // The components are rounded to six digits, so they are scaled to unit length before being
        // compared at 1e-15.
        const double n = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2] + c[3] * c[3]);
        // A quaternion and its negative describe the same rotation. Dividing by -n when the scalar
        // is negative flips all the signs: (0.1, -0.8, 0.3, -0.5099) becomes about (-0.1, 0.8,
        // -0.3, 0.5099), the form expected back.
        const double s = c[3] < 0.0 ? -n : n;
        // The scalar slot is left at 0 because the conversion works from the vector part alone;
        // the comparison below expects the true scalar to be recovered from the matrix.
        const KORVAL_QUAT q = {{c[0] / s, c[1] / s, c[2] / s, 0.0}};
        KORVAL_MATRIX a;
        KORVAL_quaternion_to_matrix(&q, &a);
        const KORVAL_QUAT back = kp::quaternion_from_matrix(a);
        EXPECT_GE(back.quat[3], 0.0);
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(back.quat[k], k < 3 ? q.quat[k] : std::fabs(c[3]) / n, 1e-15) << c[0] << " " << k;
        }
    }
}

TEST(AttitudeMatrix, FourComponentQuaternionIsNormalisedWithScalarPartNonNegative)
{
    const double plus[kp::max_attitude_values] = {0.1, -0.2, 0.3, std::sqrt(0.86)};
    // The same rotation with every sign reversed and the length 8e-7 too large. It must be
    // accepted and then normalised, since an uncorrected excess of that size would show at the
    // 1e-15 tolerance below.
    const double minus[kp::max_attitude_values] = {-0.1 * (1 + 8e-7), 0.2 * (1 + 8e-7), -0.3 * (1 + 8e-7), -std::sqrt(0.86) * (1 + 8e-7)};
    const KORVAL_MATRIX a = kp::attitude_matrix(kp::AttitudeForm::quaternion, plus);
    const KORVAL_MATRIX b = kp::attitude_matrix(kp::AttitudeForm::quaternion, minus);
    const double vector[kp::max_attitude_values] = {0.1, -0.2, 0.3, 0.0};
    const KORVAL_MATRIX c = kp::attitude_matrix(kp::AttitudeForm::vector_part, vector);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            EXPECT_NEAR(a.mtx[i][j], c.mtx[i][j], 1e-15);
            EXPECT_NEAR(b.mtx[i][j], c.mtx[i][j], 1e-15);
        }
    }
    // Only the scalar is stretched, which lengthens the quaternion by 0.86 * 2e-6 = 1.7e-6. With
    // the accepted case above, this places the limit on the length error between 8e-7 and 1.7e-6.
    const double off[kp::max_attitude_values] = {0.1, -0.2, 0.3, std::sqrt(0.86) * (1 + 2e-6)};
    EXPECT_THROW(kp::attitude_matrix(kp::AttitudeForm::quaternion, off), kp::InputError);
    const double half_turn[kp::max_attitude_values] = {0.6, 0.0, 0.8 * (1 + 1e-16), 0.0};
    const KORVAL_MATRIX h = kp::attitude_matrix(kp::AttitudeForm::quaternion, half_turn);
    // With a zero scalar the vector part has length one up to rounding. A square root of one minus
    // its squared length would become NaN if rounding made that difference negative.
    EXPECT_TRUE(std::isfinite(h.mtx[0][0]) && std::isfinite(h.mtx[2][2]));
}

TEST(NumbersAsText, ShortestTextReadsBackExactly)
{
    const struct {
        double value;
        const char *text;
    } cases[] = {{60676.5, "60676.5"}, {1e6, "1000000"},     {0.1, "0.1"},
                 {1e-300, "1e-300"},   {-2.5e-6, "-2.5e-06"}, {83.6327482745754, "83.6327482745754"}};
    for (const auto &c : cases) {
        EXPECT_EQ(kp::shortest_text(c.value), c.text);
        double back;
        // This has to be an ASSERT: back is uninitialised, and comparing it after a failed parse
        // would be meaningless.
        ASSERT_TRUE(kp::parse_finite_number(kp::shortest_text(c.value), &back));
        EXPECT_EQ(back, c.value);
    }
    double x;
    // The entire text must be one finite decimal number, so surrounding blanks, hexadecimal, a
    // decimal comma, a lone or doubled sign and an overflowing exponent are all refused.
    for (const char *bad : {"", " 1", "1 ", "+", "-", "1e", "0x10", "inf", "nan", "1e400", "1,5", "++1", "+-1"}) {
        EXPECT_FALSE(kp::parse_finite_number(bad, &x)) << bad;
    }
    // A single leading plus is allowed; the "+30" position angle in the CSV test depends on it.
    EXPECT_TRUE(kp::parse_finite_number("+12.5", &x));
    EXPECT_EQ(x, 12.5);
}

// The series' error estimate against the exact two-body velocity: the
// largest error over an orbit is what the e^4 term predicts, to the e^5
// terms left out of the estimate (0.2% at e = 0.01, 4.4% at e = 0.3).
TEST(OrbitRecordFromElements, SeriesErrorEstimateMatchesKepler)
{
    for (const double e : {0.01, 0.05, 0.1, 0.3}) {
        const kp::ClassicalElements el = leo(e, false);
        const KORVAL_ORBIT_MODEL rec = kp::orbit_record_from_elements(el);
        double worst = 0.0;
        for (int k = 0; k < 4000; ++k) {
            // Samples one full period, 2 pi over the mean anomaly rate, converted from seconds to
            // days. With 4000 steps they are 0.09 degrees of mean anomaly apart, close enough to
            // catch the peak error.
            const double mjd = rec.epoch_time + k * (2.0 * 3.141592653589793 / rec.fd_mean_anom) / 4000.0 / 86400.0;
            KORVAL_VECTOR pos, vel;
            KORVAL_ephemeris(mjd, &rec, &pos, &vel);
            double kpos[3], kvel[3];
            kepler_state(el, rec.mean_anomaly + rec.fd_mean_anom * (86400.0 * (mjd - rec.epoch_time)), kpos, kvel);
            worst = std::max(worst, distance(vel.vec, kvel));
        }
        const kp::SeriesError estimate = kp::series_error(rec);
        // The last figure is in units of series_error_limit, so its "mas" label holds only while
        // that limit is one milliarcsecond.
        std::printf("e = %.2f: velocity error %.4g m/s, estimate %.4g m/s, aberration %.3g mas\n", e, worst,
                    estimate.velocity, estimate.aberration / kp::series_error_limit);
        // The relative tolerance grows with e like the omitted terms: 0.5% at e = 0.01 and 15% at
        // e = 0.3.
        EXPECT_NEAR(worst, estimate.velocity, 0.5 * e * estimate.velocity) << e;
        EXPECT_NEAR(estimate.aberration, estimate.velocity / KORVAL_SPEED_OF_LIGHT, 1e-25);
    }
}
