// korval-point as a user meets it: the built program run on small files, its
// rows recomputed with direct library calls, and every error path's message
// and exit status.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "korval_mt.h"
#include "korval_point.h"
#include "two_body.h"

namespace kp = korval_point;

namespace {

// What one run of the program left behind. status is the exit status, or -1 when the command did
// not end by exiting. out is empty when standard output went to something other than a regular
// file, so an empty out there says nothing about what was printed.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Reads in binary, so the NUL and 0xff bytes that some tests write come back unchanged. A file
// that cannot be opened gives the same empty string as an empty file; a test that cares about the
// difference checks with access or stat.
std::string slurp(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces whatever the file held. The stream is a temporary, closed at the end of the statement,
// so the text is flushed before the next line starts a process that reads it. The length comes
// from the string, so embedded NUL bytes are written too.
void spill(const std::string &path, const std::string &text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Splits an output row at its commas. A comma at the very end adds no field: "1,2," gives two
// numbers, not three, so callers check the size against the number of columns. The check is an
// EXPECT because the ASSERT macros cannot be used in a function that returns a value.
std::vector<double> numbers(const std::string &line)
{
    std::vector<double> v;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, ',');) {
        double x;
        EXPECT_TRUE(kp::parse_finite_number(field, &x)) << field;
        v.push_back(x);
    }
    return v;
}

// Splits text into lines without their newlines. A final newline does not start another, empty
// line: "a\nb\n" and "a\nb" both give two entries, so a CSV with a header and five rows counts as
// 6.
std::vector<std::string> lines(const std::string &text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) {
        out.push_back(l);
    }
    return out;
}

// The CSV of rows of mjd, ra, dec, pa.
template <std::size_t n> std::string ra_dec_pa_csv(const double (&rows)[n][4])
{
    // The program reads this text while the tests recompute from the doubles in rows, and
    // expect_row compares with ==. The two sides agree only when each number's text parses back to
    // the very same double, hence no fixed number of decimals here.
    std::string csv = "mjd,ra,dec,pa\n";
    for (const auto &r : rows) {
        csv += kp::shortest_text(r[0]) + "," + kp::shortest_text(r[1]) + "," + kp::shortest_text(r[2]) + "," +
               kp::shortest_text(r[3]) + "\n";
    }
    return csv;
}

// A folder of its own for each test, with an orbit record in it.
class KorvalPoint : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X's in place, so the pattern must be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/korval-point-test.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        // the same default database as the program (and a direct use of the
        // component, so that the linker keeps it for KORVAL_cheby)
        double first, last;
        ASSERT_EQ(korval_mt_span(KORVAL_MT_DEFAULT_SELECTOR, &first, &last), KORVAL_MT_OK);
        // The angles are in radians and round those of the orbit used further down: 0.4974188 is
        // 28.5 degrees. The epoch, MJD 60676, is 2025-01-01, and the rows in these tests lie close
        // to it except where distance from the epoch is what is tested.
        const kp::ClassicalElements el = {6918137.0, 0.0003, 0.4974188, 2.3955, 1.1257, 3.7132, 60676.0,
                                          kp::earth_gm, true, 0.0};
        // The same record is kept twice: in orbit_ for the test's own library calls and in
        // orbit.toml for the program. The exact comparisons in expect_row therefore also require
        // that the record's text gives back the values it was written from.
        orbit_ = kp::orbit_record_from_elements(el);
        spill(path("orbit.toml"), kp::format_orbit_record(orbit_, "test orbit"));
    }
    // Runs after a failed test as well, so nothing is left under /tmp. The quotes are enough
    // because mkdtemp fills in letters and digits only.
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

    std::string path(const std::string &name) const { return dir_ + "/" + name; }

    // Runs korval-point with the arguments (a shell word list), standard
    // input from the named file when given.
    Outcome run(const std::string &args, const std::string &input = "") const
    {
        // Standard output lands in a file called stdout inside the test's folder, next to stderr;
        // the next run overwrites both, so a test that needs earlier text must keep the Outcome.
        return run_to(args, path("stdout"), input);
    }

    // The same with standard output going to out (kept when a regular file).
    Outcome run_to(const std::string &args, const std::string &out, const std::string &input = "") const
    {
        // out must be an absolute path: the shell opens it after the cd, while stat and slurp
        // below look it up from the test's own working directory.
        const std::string err = path("stderr");
        // args goes into the command unquoted, so the shell splits it into words and expands it;
        // the test of odd output names relies on that to build a name with printf. File names in
        // args are relative to the test's folder because of the cd, and error messages quote them
        // in that short form.
        std::string cmd = "cd '" + dir_ + "' && '" KORVAL_POINT_BINARY "' " + args + " >'" + out + "' 2>'" + err + "'";
        if (!input.empty()) {
            cmd += " <'" + path(input) + "'";
        }
        const int raw = std::system(cmd.c_str());
        struct stat st;
        // A device is not read back: reading /dev/full yields NUL bytes without end, and slurp
        // would never finish.
        const bool file = stat(out.c_str(), &st) == 0 && S_ISREG(st.st_mode);
        // std::system returns a wait status, not an exit status, so it has to be unpacked before
        // it can be compared with 0, 1 or 2.
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, file ? slurp(out) : "", slurp(err)};
    }

    // The names in the test's folder that start with prefix.
    std::vector<std::string> entries(const std::string &prefix) const
    {
        // The names come in the order readdir gives them, unsorted, so callers compare with an
        // empty list or look at the size. A prefix of ".out.csv." finds the program's temporary
        // files without matching out.csv itself. A folder that cannot be opened gives an empty
        // list.
        std::vector<std::string> found;
        DIR *d = opendir(dir_.c_str());
        for (const dirent *e; d != nullptr && (e = readdir(d)) != nullptr;) {
            if (std::strncmp(e->d_name, prefix.c_str(), prefix.size()) == 0) {
                found.emplace_back(e->d_name);
            }
        }
        if (d != nullptr) {
            closedir(d);
        }
        return found;
    }

    // The row korval-point should write for a time and an attitude, from
    // the library's own operations.
    void expect_row(const std::string &row, double mjd, const KORVAL_MATRIX &c2s) const
    {
        // Follows the road the program should take: orbital velocity from the record, the Sun's
        // and Moon's velocities from the ephemeris, their net, then the attitude with that
        // velocity's aberration removed. dir only receives the positions, which are not used.
        KORVAL_VECTOR pos, vel, dir, sun, moon, net;
        KORVAL_ephemeris(mjd, &orbit_, &pos, &vel);
        ASSERT_EQ(KORVAL_cheby(mjd, "SUN", &dir, &sun), 0);
        ASSERT_EQ(KORVAL_cheby(mjd, "MOON", &dir, &moon), 0);
        KORVAL_calc_net_vel(&vel, &sun, &moon, &net);
        KORVAL_MATRIX corr;
        KORVAL_remove_vel_aberr_matrix(&c2s, &net, &corr);
        double ra, dec, pa;
        KORVAL_ra_dec_from_matrix(&corr, &ra, &dec);
        KORVAL_v3_pos_angle_from_north(&corr, &pa);
        // The first row of the matrix is the direction of the pointing, so the angle between the
        // first rows before and after is the size of the correction. Dividing by the radians in
        // one arcsecond gives the unit of the last column.
        const KORVAL_VECTOR before = {{c2s.mtx[0][0], c2s.mtx[0][1], c2s.mtx[0][2]}};
        const KORVAL_VECTOR after = {{corr.mtx[0][0], corr.mtx[0][1], corr.mtx[0][2]}};
        const double arcsec = KORVAL_separation_angle(&before, &after) / 4.84813681109536e-06;

        const std::vector<double> got = numbers(row);
        // Fatal, since the lines below index five fields.
        ASSERT_EQ(got.size(), 5u) << row;
        EXPECT_EQ(got[0], mjd);
        // Compared exactly, not within a tolerance: the program must do the same operations in the
        // same order as the calls above and print enough digits for the double to survive. A
        // change of the arithmetic on either side shows up here.
        EXPECT_EQ(got[1], ra);
        EXPECT_EQ(got[2], dec);
        // Adding 0.0 turns a negative zero into a positive one and leaves other values alone. The
        // comparison itself holds the two zeros equal.
        EXPECT_EQ(got[3], pa + 0.0);
        // the arc cosine of the library resolves 1.5e-8 rad near zero and
        // about 1e-12 rad (2e-7 arcsec) at the size of an aberration
        EXPECT_NEAR(got[4], arcsec, 1e-6);
        // The lower bound catches a row passed through uncorrected, whose separation would be 0.
        // It also means that a test's pointing must not lie almost along the net velocity, where
        // the aberration vanishes.
        EXPECT_GT(got[4], 1.0);
        // 38 km/s over 299792.458 km/s is 1.268e-4 rad, or 26.1 arcsec, so 27 leaves a little room
        // above the largest expected value.
        EXPECT_LT(got[4], 27.0); // (30 km/s + 8 km/s) / c
    }

    std::string dir_;
    // The record that SetUp also wrote to orbit.toml. A test that runs the program on another
    // orbit file cannot use expect_row, which computes with this one.
    KORVAL_ORBIT_MODEL orbit_;
};

constexpr const char *header = "mjd,ra,dec,pa,correction_arcsec";

TEST_F(KorvalPoint, CorrectsRaDecPaRowsAsTheLibraryDoes)
{
    // The rows include a position angle above 180 degrees, a declination half a degree from the
    // pole, a pointing at the origin and, last, a time before both the epoch and the rows above
    // it, so the rows are not in order of time.
    const double rows[][4] = {{60676.0, 83.633083, 22.0145, 12.0},
                              {60676.25, 10.684708, 41.26875, 305.5},
                              {60676.5, 266.416837, -29.00781, 181.25},
                              {60677.75, 359.99, -89.5, 0.0},
                              {60675.5, 0.0, 0.0, 359.99}};
    spill(path("in.csv"), ra_dec_pa_csv(rows));
    const Outcome r = run("correct --orbit orbit.toml --input in.csv --output out.csv");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, ""); // no progress outside a terminal
    const std::vector<std::string> out = lines(slurp(path("out.csv")));
    ASSERT_EQ(out.size(), 6u);
    EXPECT_EQ(out[0], header);
    for (std::size_t i = 0; i < 5; ++i) {
        expect_row(out[i + 1], rows[i][0], kp::attitude_from_ra_dec_pa(rows[i][1], rows[i][2], rows[i][3]));
    }
}

TEST_F(KorvalPoint, CorrectsQuaternionRowsFromStandardInput)
{
    // The columns are in a mixed order, so they have to be found by name: 0.6,0.05,60676.1,-0.2
    // means q1 = 0.05, q2 = -0.2, q3 = 0.6. There is no q4 column, which the expected quaternions
    // below match with a 0 in the fourth place. Neither --input nor --output is given, so the rows
    // go through standard input and output.
    spill(path("in.csv"), "q3,q1,mjd,q2\n0.6,0.05,60676.1,-0.2\n0,0,60676.2,0\n");
    const Outcome r = run("correct --orbit orbit.toml", "in.csv");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> out = lines(r.out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0], header);
    const KORVAL_QUAT q[2] = {{{0.05, -0.2, 0.6, 0.0}}, {{0.0, 0.0, 0.0, 0.0}}};
    for (int i = 0; i < 2; ++i) {
        KORVAL_MATRIX c2s;
        KORVAL_quaternion_to_matrix(&q[i], &c2s);
        expect_row(out[static_cast<std::size_t>(i) + 1], i == 0 ? 60676.1 : 60676.2, c2s);
    }
}

TEST_F(KorvalPoint, BadInputNamesFileAndLine)
{
    const struct {
        const char *csv;
        const char *message;
    } cases[] = {
        {"mjd,ra,dec,pa\n60676,1,2,3\n60676,1,abc,3\n", "in.csv:3: column 'dec': 'abc' is not a finite number"},
        {"mjd,ra,dec\n60676,1,2\n", "in.csv:1: missing column 'pa'"},
        {"time,ra,dec,pa\n60676,1,2,3\n", "in.csv:2: column 'time': '60676' is not an ISO 8601 date-time"},
        {"mjd,ra,dec,pa\n60676,1,2\n", "in.csv:2: expected 4 fields, found 3"},
        {"", "in.csv: no header line"},
        {"mjd,ra,dec,pa\n60676,1,2,3\n80000,1,2,3\n",
         "in.csv:3: MJD 80000 is outside the ephemeris, which covers MJD 36912 to 73488"},
        {"mjd,ra,dec,pa\n30000.5,1,2,3\n", "in.csv:2: MJD 30000.5 is outside the ephemeris"},
        {"mjd,q1,q2,q3\n60676,999,999,999\n", "in.csv:2: q1 above 1 is the fill mark"},
    };
    for (const auto &c : cases) {
        spill(path("in.csv"), c.csv);
        const Outcome r = run("correct --orbit orbit.toml --input in.csv --output out.csv");
        EXPECT_EQ(r.status, 1) << c.csv;
        // rfind with position 0 can only match at the very start, so a result of 0 means that the
        // text begins with the message.
        EXPECT_EQ(r.err.rfind(std::string("korval-point: ") + c.message, 0), 0u) << r.err;
        // Every case here fails and the folder started empty, so any out.csv found was left by a
        // failed run.
        EXPECT_NE(access(path("out.csv").c_str(), F_OK), 0) << "no output after a failure";
    }
}

TEST_F(KorvalPoint, BadFilesAndOptions)
{
    spill(path("in.csv"), "mjd,ra,dec,pa\n60676,1,2,3\n");
    std::string record = slurp(path("orbit.toml"));
    spill(path("unknown.toml"), record + "speed = 1.0\n");
    // Taken before the next statement edits record. The added field follows the record's last
    // line, so its number is the count of lines plus one.
    const int unknown_line = static_cast<int>(lines(record).size()) + 1;
    // "eccentricity = " is 15 characters long. Replacing them turns eccentricity = 0.0003 into
    // eccentricity = 'x' #0.0003: the value becomes a string and the old number falls into a
    // comment, so the line stays valid TOML with a value of the wrong type.
    spill(path("text.toml"), record.replace(record.find("eccentricity = "), 15, "eccentricity = 'x' #"));
    // Begins with the same words as a real SQLite file but has a comma where the format has a NUL
    // byte, so a check of the first words alone would accept it.
    spill(path("not-a-database"), "SQLite format 3, or so it says\n");
    mkdir(path("folder").c_str(), 0755);
    // These command lines are well formed, and what fails is a file or a value's range, which
    // gives status 1. The malformed command lines further down give 2.
    const struct {
        std::string args;
        int status;
        std::string message;
    } cases[] = {
        {"correct --orbit orbit.toml --input missing.csv", 1, "missing.csv: cannot open: No such file or directory"},
        {"correct --orbit missing.toml --input in.csv", 1, "missing.toml: cannot open: No such file or directory"},
        {"correct --orbit orbit.toml --input folder", 1, "folder: is a directory"},
        {"correct --orbit unknown.toml --input in.csv", 1,
         "unknown.toml:" + std::to_string(unknown_line) + ": unknown field 'speed'"},
        {"correct --orbit text.toml --input in.csv", 1, "text.toml:"},
        {"correct --orbit orbit.toml --input in.csv --output no-such-folder/out.csv", 1,
         "no-such-folder/out.csv: cannot create a file in 'no-such-folder'"},
        {"correct --orbit orbit.toml --input in.csv --output folder", 1, "folder: is a directory"},
        {"correct --orbit orbit.toml --input in.csv --ephemeris not-a-database", 1,
         "not-a-database: not an ephemeris database"},
        {"state --orbit orbit.toml --mjd 1e6", 1, "--mjd: MJD 1000000 is outside the ephemeris"},
    };
    for (const auto &c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_EQ(r.err.rfind("korval-point: " + c.message, 0), 0u) << c.args << " -> " << r.err;
    }
    // The table above checks only the file name for this case, because the line of the field
    // depends on the record's layout. The reason is looked for here.
    EXPECT_NE(run("correct --orbit text.toml --input in.csv").err.find("field 'eccentricity' is a string"),
              std::string::npos);

    const char *usage[] = {"", "correct --input in.csv", "state --orbit orbit.toml --mjd 6x", "orbit-record --epoch 1",
                           "frobnicate"};
    for (const char *args : usage) {
        const Outcome r = run(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err, "") << args;
    }
    EXPECT_NE(run("state --orbit orbit.toml --mjd 6x").err.find("--mjd: '6x' is not a finite number"),
              std::string::npos);
    // Options that parse one by one but conflict, lack a partner or carry a value of the wrong
    // form. 2016-12-31T23:59:60 is a real leap second in UTC, but TT has no leap seconds, so the
    // same text is refused on that scale.
    const char *usage_more[] = {"state --orbit orbit.toml",
                                "state --orbit orbit.toml --mjd 60676 --time 2025-01-01T00:00:00",
                                "state --orbit orbit.toml --mjd 60676 --time-scale gps",
                                "state --orbit orbit.toml --time 2025-01-01",
                                "state --orbit orbit.toml --time 2016-12-31T23:59:60 --time-scale tt",
                                "correct --orbit orbit.toml --input in.csv --column speed=x",
                                "correct --orbit orbit.toml --input in.csv --column ra",
                                "correct --orbit orbit.toml --input in.csv --output-format xml"};
    for (const char *args : usage_more) {
        const Outcome r = run(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err, "") << args;
    }
    EXPECT_EQ(run("frobnicate").err.rfind("korval-point: unknown subcommand 'frobnicate'", 0), 0u);
    EXPECT_EQ(run("state --orbit orbit.toml --time 2025-01-01T00:00:61").err,
              "korval-point: --time: '2025-01-01T00:00:61' is not a valid date and time (see korval-point state "
              "--help)\n");
}

TEST_F(KorvalPoint, VersionNamesTheLibrariesAndTheEphemeris)
{
    const Outcome r = run("--version");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> got = lines(r.out);
    ASSERT_EQ(got.size(), 5u) << r.out;
    // Only the start of each version is fixed, so a newer minor release of a library does not fail
    // the test. The slash ending the last entry requires the ephemeris to be shown as an absolute
    // path.
    const char *starts[] = {"korval-point 1.", "libkorval 1.", "CFITSIO 4.", "ERFA 2.", "default ephemeris /"};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(got[i].rfind(starts[i], 0), 0u) << got[i];
    }
    EXPECT_NE(got[4].find("de405.sqlite"), std::string::npos);
}

// A failed run leaves a good earlier output in place and no temporary file.
TEST_F(KorvalPoint, OutputIsReplacedWhole)
{
    spill(path("good.csv"), "mjd,ra,dec,pa\n60676,1,2,3\n60676.5,4,5,6\n");
    ASSERT_EQ(run("correct --orbit orbit.toml --input good.csv --output out.csv").status, 0);
    const std::string good = slurp(path("out.csv"));
    std::string rows = "mjd,ra,dec,pa\n";
    for (int i = 0; i < 2000; ++i) {
        rows += "60676,1,2,3\n";
    }
    spill(path("bad.csv"), rows + "60676,1,2,x\n");
    EXPECT_EQ(run("correct --orbit orbit.toml --input bad.csv --output out.csv").status, 1);
    EXPECT_EQ(slurp(path("out.csv")), good);
    EXPECT_EQ(entries(".out.csv."), std::vector<std::string>{});
    struct stat st;
    ASSERT_EQ(stat(path("out.csv").c_str(), &st), 0);
    // A new output must have the mode that an ordinary creation gives, for example 0644 under a
    // umask of 022. A temporary file from mkstemp has 0600, and that mode must not show on the
    // finished file. The umask can be read only by setting it, so the lambda sets 0 and at once
    // puts the old value back; the program inherits that same umask.
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~[] {
        const mode_t m = umask(0);
        umask(m);
        return m;
    }());
}

// A replaced file keeps its mode, a symbolic link keeps pointing at the
// replaced file, and a device is written in place, never replaced.
TEST_F(KorvalPoint, OutputKeepsModeLinksAndDevices)
{
    spill(path("in.csv"), "mjd,ra,dec,pa\n60676,1,2,3\n");
    spill(path("out.csv"), "old\n");
    chmod(path("out.csv").c_str(), 0640);
    // The target of a symbolic link is read relative to the link's own folder, so the bare name
    // leads to the out.csv next to it.
    ASSERT_EQ(symlink("out.csv", path("link.csv").c_str()), 0);
    ASSERT_EQ(run("correct --orbit orbit.toml --input in.csv --output link.csv").status, 0);
    struct stat st;
    // lstat examines the link itself and stat, below, the file behind it. Both are needed: a
    // rename over link.csv would leave a regular file there and the old text in out.csv.
    ASSERT_EQ(lstat(path("link.csv").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(stat(path("out.csv").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(lines(slurp(path("out.csv")))[0], header);

    const Outcome r = run("correct --orbit orbit.toml --input in.csv --output /dev/null");
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(stat("/dev/null", &st), 0);
    // For root, a rename over /dev/null would succeed and put a regular file in its place. The
    // device must still be a character device afterwards.
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST_F(KorvalPoint, StatePrintsTheVelocitiesWithUnits)
{
    const Outcome r = run("state --orbit orbit.toml --mjd 60676.5");
    ASSERT_EQ(r.status, 0) << r.err;
    KORVAL_VECTOR pos, vel, dir, sun, moon, net;
    KORVAL_ephemeris(60676.5, &orbit_, &pos, &vel);
    ASSERT_EQ(KORVAL_cheby(60676.5, "SUN", &dir, &sun), 0);
    ASSERT_EQ(KORVAL_cheby(60676.5, "MOON", &dir, &moon), 0);
    KORVAL_calc_net_vel(&vel, &sun, &moon, &net);
    const struct {
        const char *label;
        const KORVAL_VECTOR *v;
        const char *unit;
    } expected[] = {{"position", &pos, " m "},
                    {"velocity", &vel, " m/s "},
                    {"Sun velocity", &sun, " m/s "},
                    {"Moon velocity", &moon, " m/s "},
                    {"net velocity", &net, " m/s "}};
    for (const auto &e : expected) {
        // The newline in front ties the label to the start of a line; without it, "velocity "
        // would also be found inside "Sun velocity" and "net velocity". It also means that a label
        // on the very first line of the output would not be found.
        const std::size_t at = r.out.find(std::string("\n") + e.label + " ");
        ASSERT_NE(at, std::string::npos) << e.label << "\n" << r.out;
        const std::string line = r.out.substr(at + 1, r.out.find('\n', at + 1) - at - 1);
        std::istringstream in(line.substr(std::strlen(e.label)));
        double x, y, z;
        in >> x >> y >> z;
        // Half a unit of the sixth decimal, the largest error that rounding to 1e-6 can make.
        EXPECT_NEAR(x, e.v->vec[0], 5e-7) << line;
        EXPECT_NEAR(y, e.v->vec[1], 5e-7) << line;
        EXPECT_NEAR(z, e.v->vec[2], 5e-7) << line;
        EXPECT_NE(line.find(e.unit), std::string::npos) << line;
    }
}

TEST_F(KorvalPoint, OrbitRecordCommandWritesTheDerivedRecord)
{
    // Kept in one string because the record's header comment must repeat the command exactly as it
    // was given, and the check below searches for it.
    const std::string args = "orbit-record --semi-major-axis 6918137 --eccentricity 0.0003 --inclination 28.5 "
                             "--raan 137.25 --arg-perigee 64.5 --mean-anomaly 212.75 --epoch 60676 --j2 "
                             "--output leo.toml";
    const Outcome r = run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string text = slurp(path("leo.toml"));
    EXPECT_NE(text.find("#   korval-point " + args + "\n"), std::string::npos) << text;
    const double deg = 0.017453292519943295;
    const kp::ClassicalElements el = {6918137.0, 0.0003, 28.5 * deg, 137.25 * deg, 64.5 * deg, 212.75 * deg,
                                      60676.0, kp::earth_gm, true, 0.0};
    const KORVAL_ORBIT_MODEL expected = kp::orbit_record_from_elements(el);
    const KORVAL_ORBIT_MODEL got = kp::parse_orbit_record(text, "leo.toml");
    // Every field must agree to the last bit after being written as text and parsed again. The
    // conversion from degrees above must therefore round as the program's own does.
    EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0);

    const Outcome bad = run("orbit-record --semi-major-axis 6918137 --eccentricity 1.5 --inclination 28.5 --raan 0 "
                        "--arg-perigee 0 --mean-anomaly 0 --epoch 60676");
    // The option itself parses as a number, so this is a refused value with status 1 and not a
    // usage error with status 2.
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err, "korval-point: elements: the eccentricity must lie in [0, 1)\n");
}

// SIGINT, SIGTERM and SIGHUP while the output is being written remove the
// temporary file and leave the path as it was.  The input is a pipe held
// open, so the program waits with its temporary file made.
TEST_F(KorvalPoint, SignalsRemoveTheTemporaryFile)
{
    ASSERT_EQ(mkfifo(path("in.fifo").c_str(), 0600), 0);
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        // The child starts the program directly and not through a shell, so that pid is the
        // program's own and the signal reaches it. No cd happens here, hence the absolute paths.
        if (pid == 0) {
            const std::string orbit = path("orbit.toml"), in = path("in.fifo"), out = path("out.csv");
            execl(KORVAL_POINT_BINARY, "korval-point", "correct", "--orbit", orbit.c_str(), "--input", in.c_str(),
                  "--output", out.c_str(), static_cast<char *>(nullptr));
            // Reached only when execl fails. _exit skips the exit handlers and buffered output
            // that the child copied from the test process.
            _exit(127);
        }
        // Opening a FIFO for writing waits until some process has it open for reading, so from
        // here on the program is known to have opened its input.
        std::FILE *feed = std::fopen(path("in.fifo").c_str(), "w");
        ASSERT_NE(feed, nullptr);
        std::fputs("mjd,ra,dec,pa\n60676,1,2,3\n", feed);
        // The rows must leave the stdio buffer now. The pipe then stays open without an end of
        // file, and the program goes on waiting for more input.
        ASSERT_EQ(std::fflush(feed), 0);
        // Looks every 10 ms for at most 1000 tries, about 10 seconds, and stops as soon as the
        // temporary file exists. Signalling earlier could hit the program before it has anything
        // to remove.
        for (int tries = 0; tries < 1000 && entries(".out.csv.").empty(); ++tries) {
            usleep(10000);
        }
        EXPECT_EQ(entries(".out.csv.").size(), 1u) << "signal " << signal_number;
        kill(pid, signal_number);
        int raw = 0;
        // The feed is closed only after this returns: an earlier end of file could let the program
        // finish its output normally. Waiting also ensures that the clean-up is over before the
        // folder is listed.
        waitpid(pid, &raw, 0);
        (void)std::fclose(feed);
        // The program must exit by itself with the status a shell would report for the signal: 130
        // for SIGINT, 143 for SIGTERM and 129 for SIGHUP. A process killed by the signal would
        // fail WIFEXITED.
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 128 + signal_number) << "signal " << signal_number;
        EXPECT_EQ(entries(".out.csv."), std::vector<std::string>{}) << "signal " << signal_number;
        EXPECT_NE(access(path("out.csv").c_str(), F_OK), 0);
    }
}

// A CSV on a pipe is read as it comes whatever its first bytes, also when
// they could begin a FITS file: an endless one stops at the line limit
// instead of being held whole.
TEST_F(KorvalPoint, EndlessCsvOnAPipeStopsAtTheLineLimit)
{
    ASSERT_EQ(mkfifo(path("endless.fifo").c_str(), 0600), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const std::string fifo = path("endless.fifo"), orbit = path("orbit.toml"), err = path("stderr");
        // This open and the parent's open for writing wait for each other, so neither side runs
        // ahead. The FIFO then becomes standard input, which the program is told to read with "-".
        const int fd = open(fifo.c_str(), O_RDONLY);
        if (fd < 0 || dup2(fd, STDIN_FILENO) < 0 || std::freopen("/dev/null", "w", stdout) == nullptr ||
            std::freopen(err.c_str(), "w", stderr) == nullptr) {
            _exit(127);
        }
        execl(KORVAL_POINT_BINARY, "korval-point", "correct", "--orbit", orbit.c_str(), "--input", "-",
              static_cast<char *>(nullptr));
        _exit(127);
    }
    // Without this, the first write after the program stops reading would kill the test process.
    // It is set after the fork because an ignored signal stays ignored across exec, and the
    // program should start with the usual disposition.
    const auto previous = signal(SIGPIPE, SIG_IGN);
    const int feed = open(path("endless.fifo").c_str(), O_WRONLY);
    ASSERT_GE(feed, 0);
    // The second line is built from blocks of 65536 digits with no newline, so as far as the
    // program can tell it never ends.
    const std::string first_line = "SCET,mjd,ra,dec,pa\n", block(1 << 16, '1');
    std::size_t written = static_cast<std::size_t>(write(feed, first_line.data(), first_line.size()));
    // Ends when write returns -1 because the reader has gone, or at 256 MiB, so that a program
    // which swallows everything fails the test instead of running for ever.
    for (ssize_t n = 0; written < (256u << 20) && n >= 0; written += static_cast<std::size_t>(n)) {
        n = write(feed, block.data(), block.size());
    }
    // If the program were still reading, this gives it an end of file, and the waitpid below can
    // return.
    close(feed);
    (void)signal(SIGPIPE, previous);
    int raw = 0;
    waitpid(pid, &raw, 0);
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1);
    // The line limit is 1 MiB. What was written beyond it can only sit in the pipe or in the
    // program's buffers, and 16 MiB leaves ample room for that while still excluding a program
    // that holds the whole stream.
    EXPECT_LT(written, 16u << 20);
    EXPECT_EQ(slurp(path("stderr")), "korval-point: <stdin>:2: the line is longer than 1048576 bytes\n");
}

// An output that is the input or the orbit record, by any name, is refused
// before anything is read, and the file is left as it was.
TEST_F(KorvalPoint, OutputOverAnInputIsRefused)
{
    const std::string csv = "mjd,ra,dec,pa\n60676,1,2,3\n";
    spill(path("in.csv"), csv);
    // A hard link and a symbolic link give the same file two more names, so comparing path texts
    // would not notice that input and output are one file.
    ASSERT_EQ(link(path("in.csv").c_str(), path("hard.csv").c_str()), 0);
    ASSERT_EQ(symlink("in.csv", path("soft.csv").c_str()), 0);
    const std::string record = slurp(path("orbit.toml"));
    const struct {
        const char *args;
        const char *input;
        const char *message;
    } cases[] = {
        {"--input in.csv --output in.csv", "", "in.csv: is the same file as the input 'in.csv'"},
        {"--input in.csv --output hard.csv", "", "hard.csv: is the same file as the input 'in.csv'"},
        {"--input soft.csv --output ./in.csv", "", "./in.csv: is the same file as the input 'soft.csv'"},
        {"--output in.csv", "in.csv", "in.csv: is the same file as the input '-'"},
        {"--input in.csv --output orbit.toml", "", "orbit.toml: is the same file as the orbit record 'orbit.toml'"},
    };
    for (const auto &c : cases) {
        // With c.input set, the shell opens in.csv as standard input, so the program has no name
        // for it and the message calls it '-'.
        const Outcome r = run(std::string("correct --orbit orbit.toml ") + c.args, c.input);
        EXPECT_EQ(r.status, 1) << c.args;
        EXPECT_EQ(r.err, std::string("korval-point: ") + c.message + "\n") << c.args;
        EXPECT_EQ(slurp(path("in.csv")), csv) << c.args;
        EXPECT_EQ(slurp(path("orbit.toml")), record) << c.args;
    }
    // Here the shell opens in.csv for output and empties it before the program starts, so its
    // content can no longer be compared and only the status is checked. This must stay the last
    // step of the test.
    EXPECT_EQ(run_to("correct --orbit orbit.toml --input in.csv", path("in.csv")).status, 1);
}

// Endless or huge input is refused at a stated size, and a field quoted in
// a message is cut short with its odd bytes escaped.
TEST_F(KorvalPoint, InputSizeIsBounded)
{
    // The length 10 is given because the literal holds a NUL, where the usual constructor would
    // stop. With the 200 letters the field is 210 bytes, and the message shows the first 80: these
    // ten, escaped where needed, and 70 letters. The backslash and the quote are escaped too, so
    // the quoted text cannot be misread.
    std::string field = std::string("x\0\x01\x1b[2J\xff\\'", 10) + std::string(200, 'y');
    spill(path("bad.csv"), "mjd,ra,dec,pa\n60676,1," + field + ",3\n");
    // One byte past the limit, the shortest line that must be refused.
    spill(path("long.csv"), "mjd,ra,dec,pa\n" + std::string(kp::CsvReader::max_line_bytes + 1, '1') + "\n");
    spill(path("in.csv"), "mjd,ra,dec,pa\n60676,1,2,3\n");
    std::string long_record;
    while (long_record.size() <= 65536) {
        long_record += "# 3456\n";
    }
    spill(path("long.toml"), long_record);
    // /dev/zero never sends a newline, so its first line is endless; a reader that waited for the
    // end of the line before checking its size would not return.
    const struct {
        const char *args;
        std::string message;
    } cases[] = {
        {"correct --orbit orbit.toml --input /dev/zero", "/dev/zero:1: the line is longer than 1048576 bytes\n"},
        {"correct --orbit orbit.toml --input long.csv", "long.csv:2: the line is longer than 1048576 bytes\n"},
        {"correct --orbit long.toml --input in.csv", "long.toml:9363: the orbit record is longer than 65536 bytes\n"},
        {"correct --orbit orbit.toml --input bad.csv",
         "bad.csv:2: column 'dec': 'x\\x00\\x01\\x1b[2J\\xff\\x5c\\x27" + std::string(70, 'y') +
             "'... is not a finite number\n"},
    };
    for (const auto &c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, 1) << c.args;
        EXPECT_EQ(r.err, "korval-point: " + c.message) << c.args;
    }
}

// Every command checks what it writes to standard output.
TEST_F(KorvalPoint, FullStandardOutputFails)
{
    spill(path("in.csv"), "mjd,ra,dec,pa\n60676,1,2,3\n");
    // /dev/full fails writes with "No space left on device". Output is usually buffered, so the
    // error may appear only at a flush, and a command that does not check there would report
    // success.
    const char *commands[] = {"state --orbit orbit.toml --mjd 60676.5",
                              "correct --orbit orbit.toml --input in.csv",
                              ("orbit-record --semi-major-axis 6918137 --eccentricity 0 --inclination 28.5 --raan 0 "
                               "--arg-perigee 0 --mean-anomaly 0 --epoch 60676"),
                              "--version", "--help", "correct --help"};
    for (const char *args : commands) {
        const Outcome r = run_to(args, "/dev/full");
        EXPECT_EQ(r.status, 1) << args;
        // orbit-record states its series' error first
        const std::string failure = "korval-point: standard output: cannot write: No space left on device\n";
        // Guards the subtraction below, which would wrap around for a shorter text.
        ASSERT_GE(r.err.size(), failure.size()) << args;
        EXPECT_EQ(r.err.substr(r.err.size() - failure.size()), failure) << args;
        // Of these commands only orbit-record begins with 'o'. It prints one line of its own
        // before the failure; the others must print the failure and nothing else.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), args[0] == 'o' ? 2 : 1) << r.err;
    }
}

// Whatever the output's name holds, the record's header comment is valid
// TOML and gives the name back as a shell reads it.
TEST_F(KorvalPoint, OrbitRecordHeaderSurvivesOddNames)
{
    // The names hold a byte that is not UTF-8, a control character with a newline and a quote, and
    // a space with a quote. Written raw, the newline would end the TOML comment and leave the rest
    // of the name as a broken line.
    const struct {
        const char *printf_name; /* the name, as printf(1) format */
        const char *shell_word;  /* as written into the header */
    } cases[] = {
        {"bad\\377.toml", "$'bad\\xff.toml'"},
        {"a\\001b\\nc'd.toml", "$'a\\x01b\\x0ac\\x27d.toml'"},
        {"it's here.toml", "'it'\\''s here.toml'"},
    };
    for (const auto &c : cases) {
        // The shell's printf turns the escapes into real bytes, and the double quotes around
        // $(...) keep the result one word despite spaces and newlines. A name ending in a newline
        // could not be tested this way, since the shell strips trailing newlines from such output.
        const Outcome r = run(std::string("orbit-record --semi-major-axis 6918137 --eccentricity 0 --inclination 28.5 "
                                          "--raan 0 --arg-perigee 0 --mean-anomaly 0 --epoch 60676 --output "
                                          "\"$(printf \"") + c.printf_name + "\")\"");
        ASSERT_EQ(r.status, 0) << r.err;
        std::string name;
        // Decodes the same format here to find the file. \n is a newline, and any other backslash
        // must be followed by exactly three octal digits: \377 is read as 255, the byte 0xff, and
        // p then skips those three digits.
        for (const char *p = c.printf_name; *p != '\0'; ++p) {
            if (*p == '\\' && p[1] == 'n') {
                name += '\n', ++p;
            } else if (*p == '\\') {
                name += static_cast<char>(std::strtol(std::string(p + 1, 3).c_str(), nullptr, 8)), p += 3;
            } else {
                name += *p;
            }
        }
        const std::string text = slurp(path(name));
        EXPECT_NO_THROW(kp::parse_orbit_record(text, "odd")) << text;
        EXPECT_NE(text.find(std::string("--output ") + c.shell_word + "\n"), std::string::npos) << text;
    }
}

// A link that leads nowhere is refused; a replaced file keeps its owner
// and group where the process may change them (as root); another hard link
// to the old file keeps the old text.
TEST_F(KorvalPoint, OutputLinksAndOwners)
{
    spill(path("in.csv"), "mjd,ra,dec,pa\n60676,1,2,3\n");
    // Neither link leads to a file: one names something that does not exist and the other names
    // itself. Opening the first for writing in the ordinary way would create nowhere.csv, which is
    // checked after the loop.
    ASSERT_EQ(symlink("nowhere.csv", path("dangling.csv").c_str()), 0);
    ASSERT_EQ(symlink("loop.csv", path("loop.csv").c_str()), 0);
    const struct {
        const char *output;
        const char *message;
    } refused[] = {{"dangling.csv", "dangling.csv: is a symbolic link to nothing\n"},
                   {"loop.csv", "loop.csv: is a symbolic link that loops\n"}};
    for (const auto &c : refused) {
        const Outcome r = run(std::string("correct --orbit orbit.toml --input in.csv --output ") + c.output);
        EXPECT_EQ(r.status, 1) << c.output;
        EXPECT_EQ(r.err, std::string("korval-point: ") + c.message);
        struct stat st;
        ASSERT_EQ(lstat(path(c.output).c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << c.output;
    }
    EXPECT_NE(access(path("nowhere.csv").c_str(), F_OK), 0);

    spill(path("out.csv"), "old\n");
    // A second name for the old file. If the program wrote into the file in place, other.csv would
    // show the new rows; replacing it through a rename leaves the old text there.
    ASSERT_EQ(link(path("out.csv").c_str(), path("other.csv").c_str()), 0);
    const bool root = geteuid() == 0;
    if (root) {
        // Only a privileged process can give a file away. Ids other than root's are needed because
        // a new file made by root would otherwise match without its owner being carried over.
        // Without root, the comparisons below hold for a file the user owns anyway.
        ASSERT_EQ(chown(path("out.csv").c_str(), 4321, 8765), 0);
    }
    struct stat before, after;
    ASSERT_EQ(stat(path("out.csv").c_str(), &before), 0);
    ASSERT_EQ(run("correct --orbit orbit.toml --input in.csv --output out.csv").status, 0);
    ASSERT_EQ(stat(path("out.csv").c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(slurp(path("other.csv")), "old\n");
    EXPECT_EQ(lines(slurp(path("out.csv")))[0], header);
}

// An ephemeris message of two-body states in TDB, written by the test's own
// propagator: the corrected rows match rows corrected with the exact
// two-body velocity, computed here, to far below the output's resolution.
TEST_F(KorvalPoint, CorrectsWithAnEphemerisMessage)
{
    const double deg = 0.017453292519943295;
    // The false stands where the --j2 orbit has true: the states come from pure two-body motion,
    // so the elements must not drift.
    const kp::ClassicalElements el = {6918137.0, 0.0003, 28.5 * deg, 137.25 * deg, 64.5 * deg, 212.75 * deg,
                                      60676.0, kp::earth_gm, false, 0.0};
    // One state each minute for two hours, 00:00 to 02:00, the span that the state command reports
    // below.
    spill(path("orbit.oem"), two_body::header() + two_body::segment(el, "TIME_SYSTEM = TDB\n",
                                                                    two_body::grid(60676, 0.0, 7200.0, 60.0)));
    // The first row falls on the first state, the second 1066.66 s later between the states at
    // 1020 s and 1080 s, and the third at 4320 s, again on a state. Only the second needs real
    // interpolation.
    const double rows[][4] = {{60676.0, 83.633083, 22.0145, 12.0},
                              {60676.0123456, 10.684708, 41.26875, 305.5},
                              {60676.05, 266.416837, -29.00781, 181.25}};
    spill(path("in.csv"), ra_dec_pa_csv(rows));
    const Outcome r = run("correct --orbit orbit.oem --input in.csv --output out.csv");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> out = lines(slurp(path("out.csv")));
    ASSERT_EQ(out.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i) {
        double pos[3];
        KORVAL_VECTOR vel, dir, sun, moon, net;
        two_body::state_at(el, 86400.0 * (rows[i][0] - 60676.0), pos, vel.vec);
        ASSERT_EQ(KORVAL_cheby(rows[i][0], "SUN", &dir, &sun), 0);
        ASSERT_EQ(KORVAL_cheby(rows[i][0], "MOON", &dir, &moon), 0);
        KORVAL_calc_net_vel(&vel, &sun, &moon, &net);
        const kp::CorrectedPointing c =
            kp::correct_pointing(kp::attitude_from_ra_dec_pa(rows[i][1], rows[i][2], rows[i][3]), net, false);
        const std::vector<double> got = numbers(out[i + 1]);
        ASSERT_EQ(got.size(), 5u);
        EXPECT_EQ(got[0], rows[i][0]);
        // A tolerance is used here, unlike in expect_row, because the program interpolates between
        // states while the test evaluates the motion at the exact time.
        EXPECT_NEAR(got[1], c[kp::Value::ra], 1e-12) << out[i + 1];
        EXPECT_NEAR(got[2], c[kp::Value::dec], 1e-12) << out[i + 1];
        EXPECT_NEAR(got[3], c[kp::Value::pa], 1e-12) << out[i + 1];
        EXPECT_NEAR(got[4], c[kp::Value::correction_arcsec], 1e-9) << out[i + 1];
    }
    const Outcome state = run("state --orbit orbit.oem --mjd 60676.01");
    ASSERT_EQ(state.status, 0) << state.err;
    EXPECT_NE(state.out.find("ephemeris      orbit.oem (1 segment, usable from 2025-01-01T00:00:00.000000 TDB to "
                             "2025-01-01T02:00:00.000000 TDB)"),
              std::string::npos)
        << state.out;

    // a UTC message (states on TAI, 37 s ahead in 2025) asked at a UTC time:
    // the velocity printed is the propagator's at 00:30:37 TAI
    std::vector<two_body::Epoch> utc;
    // Each state is computed at tai seconds but labelled 37 s earlier, as UTC: the first is
    // labelled 00:00:00 and holds the motion at 37 s. The program has to add the offset back to
    // find the right state.
    for (double tai = 37.0; tai <= 37.0 + 3600.0; tai += 60.0) {
        utc.push_back({two_body::calendar_text(60676, tai - 37.0), tai});
    }
    spill(path("utc.oem"), two_body::header() + two_body::segment(el, "TIME_SYSTEM = UTC\n", utc));
    const Outcome at_utc = run("state --orbit utc.oem --time 2025-01-01T00:30:00 --time-scale utc");
    ASSERT_EQ(at_utc.status, 0) << at_utc.err;
    double pos[3], vel[3];
    // 00:30:00 UTC is 1800 s into the day, plus 37 s gives 1837. Ignoring the offset would move
    // the observatory 37 s along its orbit, far outside the tolerance below.
    two_body::state_at(el, 1837.0, pos, vel);
    const std::size_t at = at_utc.out.find("\nvelocity ");
    ASSERT_NE(at, std::string::npos) << at_utc.out;
    // "\nvelocity " is 10 characters long, so the three components start right after it.
    std::istringstream printed(at_utc.out.substr(at + 10));
    for (const double v : vel) {
        double x = 0.0;
        printed >> x;
        EXPECT_NEAR(x, v, 1.5e-6) << at_utc.out; /* printed to 1e-6 m/s */
    }

    spill(path("late.csv"), "mjd,ra,dec,pa\n60676.05,1,2,3\n60676.5,1,2,3\n");
    const Outcome late = run("correct --orbit orbit.oem --input late.csv --output out.csv");
    EXPECT_EQ(late.status, 1);
    EXPECT_EQ(late.err.rfind("korval-point: late.csv:3: the time is outside orbit.oem, usable from", 0), 0u)
        << late.err;
    spill(path("bad.oem"), "CCSDS_OEM_VERS = 2.0\nCREATION_DATE = 2025-01-01T00:00:00\nORIGINATOR = X\n"
                           "META_START\nCENTER_NAME = MARS\n");
    EXPECT_EQ(run("state --orbit bad.oem --mjd 60676").err, "korval-point: bad.oem:4: META_START has no META_STOP\n");
}

// Too eccentric for the series: orbit-record says so and refuses without
// --allow-eccentric; correct warns once for such a record.
TEST_F(KorvalPoint, EccentricRecordsAreRefusedOrWarned)
{
    const std::string args = "orbit-record --semi-major-axis 8000000 --eccentricity 0.12 --inclination 28.5 "
                             "--raan 0 --arg-perigee 0 --mean-anomaly 0 --epoch 60676 --output ecc.toml";
    const Outcome refused = run(args);
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("korval-point: e = 0.12: the series of this record is off by up to 2.08 m/s of "
                               "velocity, 1.43 mas of aberration (its e^4 term)\n"),
              std::string::npos)
        << refused.err;
    EXPECT_NE(refused.err.find("korval-point: elements: e = 0.12 is too eccentric for the series"), std::string::npos);
    // The option lifts the refusal and the record is written, and the rest of the test needs that
    // file.
    ASSERT_EQ(run(args + " --allow-eccentric").status, 0);
    spill(path("in.csv"), "mjd,ra,dec,pa\n60676,1,2,3\n60676.1,1,2,3\n");
    const Outcome warned = run("correct --orbit ecc.toml --input in.csv --output out.csv");
    EXPECT_EQ(warned.status, 0);
    // Two rows are read but the whole of standard error is this one line, so the warning belongs
    // to the record and not to each row.
    EXPECT_EQ(warned.err, "korval-point: warning: ecc.toml: e = 0.12: the mean-element series may be off by 2.08 "
                          "m/s, 1.43 mas of aberration\n");
    // The other side of the limit: e = 0.1 is accepted without the option, while 0.12 is not.
    EXPECT_EQ(run("orbit-record --semi-major-axis 8000000 --eccentricity 0.1 --inclination 28.5 --raan 0 "
                  "--arg-perigee 0 --mean-anomaly 0 --epoch 60676 --output ok.toml")
                  .status,
              0);
}

} // namespace

namespace {

// The first n fields of a CSV line.
std::string first_fields(const std::string &line, int n)
{
    // at moves from comma to comma: in "a,b,c" with n = 2 it stops at index 3 and the result is
    // "a,b". A line with fewer commas is returned whole. The search starts one past at, so a comma
    // at index 0 is missed and the first field must not be empty.
    std::size_t at = 0;
    for (int k = 0; k < n && at != std::string::npos; ++k) {
        at = line.find(',', at + 1);
    }
    return line.substr(0, at);
}

} // namespace

// Every role remapped at once, the options in every order, past decoy
// columns under the default names: the rows are those of the plain file,
// and the decoys are kept as they were, under names of their own where
// the output holds theirs already.
TEST_F(KorvalPoint, EveryRoleRemappedInAnyOrder)
{
    spill(path("plain.csv"), "mjd,ra,dec,pa\n60676.25,83.6,22.0,12\n60676.5,10.7,-41.3,305.5\n");
    ASSERT_EQ(run("correct --orbit orbit.toml --input plain.csv --output plain.out").status, 0);
    const std::vector<std::string> plain = lines(slurp(path("plain.out")));
    // The real values sit under T, A, D and P, and the columns with the default names hold decoys:
    // 1, 2, 3 and 60000 in the first row. The output carries the decoys in their input order, pa,
    // dec, ra, mjd, with _input added because it has ra, dec, pa and mjd columns of its own.
    spill(path("decoys.csv"), "pa,T,dec,ra,P,mjd,A,D\n1,60676.25,2,3,12,60000,83.6,22.0\n"
                              "4,60676.5,5,6,305.5,60001,10.7,-41.3\n");
    // Must start in sorted order: next_permutation returns false when it wraps round to the sorted
    // order, so any other start would skip some orders. The count of 24, 4 x 3 x 2 x 1, checks
    // this.
    std::vector<std::string> options = {"--column dec=D", "--column mjd=T", "--column pa=P", "--column ra=A"};
    int orders = 0;
    do {
        std::string args = "correct --orbit orbit.toml --input decoys.csv --output out.csv";
        for (const std::string &o : options) {
            args += " " + o;
        }
        const Outcome r = run(args);
        ASSERT_EQ(r.status, 0) << args << ": " << r.err;
        const std::vector<std::string> out = lines(slurp(path("out.csv")));
        ASSERT_EQ(out.size(), 3u);
        EXPECT_EQ(out[0], std::string(header) + ",pa_input,dec_input,ra_input,mjd_input") << args;
        EXPECT_EQ(out[1], plain[1] + ",1,2,3,60000") << args;
        EXPECT_EQ(out[2], plain[2] + ",4,5,6,60001") << args;
        ++orders;
    } while (std::next_permutation(options.begin(), options.end()));
    EXPECT_EQ(orders, 24);

    // the quaternion's four components and an ISO time, past q1..q4 and
    // mjd decoys, in a few orders
    spill(path("q.csv"), "mjd,q1,q2,q3,q4\n60676.25,0.1,-0.2,0.3,0.927362\n");
    ASSERT_EQ(run("correct --orbit orbit.toml --input q.csv --output q.out").status, 0);
    const std::string q_row = lines(slurp(path("q.out")))[1];
    // The same pointing as in q.csv, since 06:00 on 2025-01-01 is MJD 60676.25. The decoys are 9,
    // above the fill mark for q1, and an mjd of 1, outside the ephemeris, so using one of them by
    // mistake makes the run fail.
    spill(path("qd.csv"), "q4,b,q1,mjd,a,q2,when,d,q3,c\n9,-0.2,9,1,0.1,9,2025-01-01T06:00:00,0.927362,9,0.3\n");
    std::vector<std::string> q_options = {"--column q1=a", "--column q2=b", "--column q3=c", "--column q4=d",
                                          "--column time=when"};
    for (int turn = 0; turn < 5; ++turn) {
        std::string args = "correct --orbit orbit.toml --input qd.csv --output out.csv";
        for (const std::string &o : q_options) {
            args += " " + o;
        }
        const Outcome r = run(args);
        ASSERT_EQ(r.status, 0) << args << ": " << r.err;
        const std::vector<std::string> out = lines(slurp(path("out.csv")));
        ASSERT_EQ(out.size(), 2u);
        // Only the five columns of the result are compared, as the decoy columns follow them in
        // this output.
        EXPECT_EQ(first_fields(out[1], 5), first_fields(q_row, 5)) << args;
        // Moving the start by 2 among five options reaches each of the five rotations once,
        // because 2 and 5 have no common factor.
        std::rotate(q_options.begin(), q_options.begin() + 2, q_options.end());
    }
}

// A role named twice, a column given to two roles, both times or two forms
// of the attitude: a usage error, before anything is read or written.
TEST_F(KorvalPoint, InconsistentColumnsAreUsageErrors)
{
    // The extra column gives the options a second existing name, so these cases fail for their
    // inconsistency and not for a missing column.
    spill(path("in.csv"), "mjd,ra,dec,pa,roll\n60676,1,2,3,4\n");
    ASSERT_EQ(run("correct --orbit orbit.toml --input in.csv --output out.csv").status, 0);
    const std::string before = slurp(path("out.csv"));
    const std::string c = "korval-point: --column: ";
    const struct {
        const char *options;
        std::string message;
    } cases[] = {
        {"--column pa=roll --column dec=dec --column pa=pa",
         c + "the role pa is named twice, as 'roll' and 'pa'"},
        {"--column dec=roll --column pa=roll", c + "the column 'roll' is given to two roles, dec and pa"},
        {"--column mjd=mjd --column time=roll", c + "time and mjd both name the time: give one"},
        {"--column ra=ra --column q1=roll",
         c + "the attitude is named in two forms (ra, dec, pa and q1, q2, q3, q4): give one"},
        {"--column roll=pa", c + "'roll' is not a role: the roles are time, mjd, ra, dec, pa, quaternion, q1, q2, "
                                 "q3 and q4"},
        {"--column pa=", c + "the column of pa has no name"},
    };
    for (const auto &k : cases) {
        const Outcome r = run(std::string("correct --orbit orbit.toml --input in.csv --output out.csv ") + k.options);
        EXPECT_EQ(r.status, 2) << k.options;
        EXPECT_EQ(r.err, k.message + " (see korval-point correct --help)\n") << k.options;
        // out.csv was written by a good run first, so this shows that the refused command neither
        // emptied nor replaced it.
        EXPECT_EQ(slurp(path("out.csv")), before) << k.options;
    }
    // a named role whose column is another role's default
    const Outcome r = run("correct --orbit orbit.toml --input in.csv --output out.csv --column ra=dec");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "korval-point: in.csv:1: column 'dec' would serve both ra and dec: name each role's column "
                     "with --column\n");
    EXPECT_EQ(slurp(path("out.csv")), before);
}

// Every message of the option parser names the program; --version answers
// on every subcommand, before the required options are checked.
TEST_F(KorvalPoint, OptionParserMessagesAndVersion)
{
    const std::string version = run("--version").out;
    ASSERT_EQ(version.rfind("korval-point 1.", 0), 0u);
    // x.csv does not exist and --orbit is missing, yet the version must still be printed with
    // status 0.
    for (const char *args : {"correct --version", "state --version", "orbit-record --version",
                             "correct --input x.csv --version"}) {
        const Outcome r = run(args);
        EXPECT_EQ(r.status, 0) << args << ": " << r.err;
        EXPECT_EQ(r.out, version) << args;
    }
    // The files named here do not exist. The exact messages show that the command line is judged
    // before any file is opened. Threads are checked against a range at parsing, so 0 is a usage
    // error.
    const struct {
        const char *args;
        const char *message;
    } cases[] = {
        {"", "korval-point: A subcommand is required (see korval-point --help)\n"},
        {"correct --input x.csv", "korval-point: --orbit is required (see korval-point correct --help)\n"},
        {"correct --orbit o --threads 0",
         "korval-point: --threads: Value 0 not in range 1 to 1024 (see korval-point correct --help)\n"},
        {"state --orbit o --mjd 1 --frob", "korval-point: The following argument was not expected: --frob (see "
                                           "korval-point state --help)\n"},
        {"frob", "korval-point: unknown subcommand 'frob' (the subcommands are correct, state and orbit-record; see "
                 "korval-point --help)\n"},
    };
    for (const auto &c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_EQ(r.err, c.message) << c.args;
    }
    const std::string state_help = run("state --help").out;
    EXPECT_NE(state_help.find("time scale of --mjd or --time (default: tdb; a --time ending in Z: utc)"), std::string::npos) << state_help;
    EXPECT_EQ(state_help.find("TIMESYS"), std::string::npos) << state_help;
}

// An output that is the ephemeris database in use, by any name (a link, a
// relative path, the default database), is refused and the database kept.
TEST_F(KorvalPoint, OutputOverTheEphemerisIsRefused)
{
    spill(path("in.csv"), "mjd,ra,dec,pa\n60676,1,2,3\n");
    char db[PATH_MAX];
    ASSERT_EQ(korval_mt_path(KORVAL_MT_DEFAULT_SELECTOR, db, sizeof db), KORVAL_MT_OK);
    // The test works on a copy in its own folder, so a program that failed to refuse would damage
    // the copy and not the database that the other tests use.
    spill(path("eph.sqlite"), slurp(db));
    const std::string bytes = slurp(path("eph.sqlite"));
    ASSERT_EQ(symlink("eph.sqlite", path("link.sqlite").c_str()), 0);
    mkdir(path("sub").c_str(), 0755);
    const std::string elements = "orbit-record --semi-major-axis 6918137 --eccentricity 0 --inclination 28.5 --raan 0 "
                                 "--arg-perigee 0 --mean-anomaly 0 --epoch 60676";
    // The variable has to stand directly before the program, after the cd, and run() has no place
    // for it, so these commands are put together here and standard error goes to the usual file.
    const std::string as_default =
        "cd '" + dir_ + "' && KORVAL_EPHEMERIS='" + path("eph.sqlite") + "' '" KORVAL_POINT_BINARY "' ";
    const std::string to_stderr = " 2>'" + path("stderr") + "'";
    const struct {
        std::string args;
        std::string message;
    } cases[] = {
        {"correct --orbit orbit.toml --input in.csv --ephemeris eph.sqlite --output eph.sqlite",
         "eph.sqlite: is the same file as the ephemeris 'eph.sqlite'"},
        {"correct --orbit orbit.toml --input in.csv --ephemeris link.sqlite --output sub/../eph.sqlite",
         "sub/../eph.sqlite: is the same file as the ephemeris 'link.sqlite'"},
        {"correct --orbit orbit.toml --input in.csv --ephemeris ./eph.sqlite --output link.sqlite",
         "link.sqlite: is the same file as the ephemeris './eph.sqlite'"},
    };
    for (const auto &c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, 1) << c.args;
        EXPECT_EQ(r.err, "korval-point: " + c.message + "\n") << c.args;
        EXPECT_EQ(slurp(path("eph.sqlite")), bytes) << c.args;
    }
    // the default database, named by $KORVAL_EPHEMERIS
    for (const std::string &args : {std::string("correct --orbit orbit.toml --input in.csv --output link.sqlite"),
                                    elements + " --output link.sqlite"}) {
        std::string cmd = as_default;
        cmd += args;
        cmd += to_stderr;
        const int raw = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1) << args;
        // No --ephemeris was given, so the message must call it the default ephemeris and show the
        // path from the environment, not the link's name.
        EXPECT_EQ(slurp(path("stderr")),
                  "korval-point: link.sqlite: is the same file as the default ephemeris '" + path("eph.sqlite") + "'\n");
        EXPECT_EQ(slurp(path("eph.sqlite")), bytes) << args;
    }
}

// Threads that the system refuses to start (here for want of address space)
// leave the run to those that started: the same bytes as on one thread, a
// warning, no temporary file left.  The rows are enough for a batch on each
// thread that starts, so all of them allocate at once.
TEST_F(KorvalPoint, ThreadsThatCannotStartLeaveTheWorkToTheOthers)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's shadow memory does not fit a small address space";
#endif
    std::string csv = "mjd,ra,dec,pa\n";
    // The counter becomes the decimals of the day: 5 gives 60676.5 and 399999 gives 60676.399999.
    // The times jump about, but all stay within one day of the epoch, so no warning about distant
    // rows mixes with the one checked below.
    for (int i = 0; i < 400000; ++i) {
        csv += "60676." + std::to_string(i) + ",1,2,3\n";
    }
    spill(path("in.csv"), csv);
    // The run on one thread, without a limit, is the reference for the bytes of the limited runs.
    ASSERT_EQ(run("correct --orbit orbit.toml --input in.csv --output one.csv --threads 1").status, 0);
    // ulimit -v counts in units of 1024 bytes. With the common 8 MiB stack, 1024 threads would
    // need 8 GiB of address space, over five times the largest limit here, so some must fail to
    // start. The limit is set in the shell that starts the program and does not touch the test
    // process.
    for (const char *kilobytes : {"300000", "800000", "1500000"}) {
        const std::string cmd = "cd '" + dir_ + "' && ulimit -v " + kilobytes + " && '" KORVAL_POINT_BINARY
                                "' correct --orbit orbit.toml --input in.csv --output many.csv --threads 1024 2>'" +
                                path("stderr") + "'";
        const int raw = std::system(cmd.c_str());
        const std::string err = slurp(path("stderr"));
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << kilobytes << ": " << err;
        EXPECT_EQ(err.rfind("korval-point: warning: only ", 0), 0u) << err;
        // The number that started is not compared, since it depends on the system and on the
        // limit.
        EXPECT_NE(err.find(" of the 1024 threads asked for could start; the rows are corrected on those\n"),
                  std::string::npos)
            << err;
        // The rows must come out in the input's order with identical digits, however many threads
        // shared the work.
        EXPECT_EQ(slurp(path("many.csv")), slurp(path("one.csv"))) << kilobytes;
        EXPECT_EQ(entries(".many.csv."), std::vector<std::string>{});
    }
}

// --orbit given a file of another kind says what it looks like and what an
// orbit is; an ephemeris message may begin with COMMENT lines.
TEST_F(KorvalPoint, OrbitFilesOfOtherKindsAreNamed)
{
    spill(path("in.csv"), "mjd,ra,dec,pa\n60676,1,2,3\n");
    // 30 characters and 2850 spaces make 2880 bytes, one FITS block, so the file starts as a real
    // one does.
    spill(path("table.fits"), "SIMPLE  =                    T" + std::string(2850, ' '));
    // The lengths in this and the next two files are given by hand because the literals contain
    // NUL bytes, at which the plain constructor would cut them off.
    spill(path("record.gz"), std::string("\x1f\x8b\x08\x00", 4) + std::string(20, '\0'));
    // Starts like a line of an orbit record, so the bytes after the newline are what marks it as
    // binary.
    spill(path("nul.bin"), std::string("epoch_time = 1\n\0\x01\x02", 18));
    spill(path("eph.sqlite"), std::string("SQLite format 3\0", 16) + std::string(100, '\x01'));
    // The comment comes first, but the expected message quotes the header as the first line, so
    // comment lines must be skipped before the file is judged.
    spill(path("rows.csv"), "# pointings\nmjd,ra,dec,pa\n60676,1,2,3\n");
    const std::string orbit = ", not an orbit: an orbit is an orbit record (TOML lines 'field = number') or an "
                              "orbit ephemeris message (CCSDS OEM, from CCSDS_OEM_VERS)\n";
    const struct {
        const char *file;
        std::string kind;
    } cases[] = {
        {"table.fits", "a FITS file (pointings go to --input)"},
        {"record.gz", "gzip-compressed data"},
        {"nul.bin", "binary data"},
        {"eph.sqlite", "an SQLite database (an ephemeris database of the Sun and the Moon goes to --ephemeris)"},
        {"rows.csv", "a CSV (its first line is 'mjd,ra,dec,pa'; pointings go to --input)"},
    };
    ASSERT_EQ(run("correct --orbit orbit.toml --input in.csv --output out.csv").status, 0);
    const std::string before = slurp(path("out.csv"));
    for (const auto &c : cases) {
        for (const std::string &command : {std::string("state --mjd 60676 --orbit "),
                                           std::string("correct --input in.csv --output out.csv --orbit ")}) {
            const Outcome r = run(command + c.file);
            EXPECT_EQ(r.status, 1) << c.file;
            EXPECT_EQ(r.err, std::string("korval-point: ") + c.file + ": is " + c.kind + orbit) << c.file;
            EXPECT_EQ(slurp(path("out.csv")), before) << c.file;
        }
    }

    const double deg = 0.017453292519943295;
    const kp::ClassicalElements el = {6918137.0, 0.0003, 28.5 * deg, 137.25 * deg, 64.5 * deg, 212.75 * deg,
                                      60676.0, kp::earth_gm, false, 0.0};
    const std::string oem = two_body::header() + two_body::segment(el, "TIME_SYSTEM = TDB\n",
                                                                   two_body::grid(60676, 0.0, 7200.0, 60.0));
    spill(path("plain.oem"), oem);
    // A blank line, a bare COMMENT, an indented one and one followed by a tab all stand before the
    // version line. The corrected rows must not differ from those of the plain message by a single
    // byte.
    spill(path("commented.oem"), "\nCOMMENT written by a test\nCOMMENT\n  COMMENT\tof two-body states\n" + oem);
    ASSERT_EQ(run("correct --orbit plain.oem --input in.csv --output plain.csv").status, 0);
    const Outcome r = run("correct --orbit commented.oem --input in.csv --output commented.csv");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(slurp(path("commented.csv")), slurp(path("plain.csv")));
}

namespace {

// text with the line that starts with key replaced by line.
std::string with_line(std::string text, const std::string &key, const std::string &line)
{
    // Looks for a newline followed by key, so the line must exist and must not be the first of the
    // text. key is matched as a prefix and the first match is taken. The newline at the end of the
    // line is kept, so the numbers of the other lines do not change.
    const std::size_t at = text.find("\n" + key) + 1;
    return text.replace(at, text.find('\n', at) - at, line);
}

// The number of the line of text that starts with key.
int line_of(const std::string &text, const std::string &key)
{
    // Counts the newlines before the one that precedes the line, then adds that one and 1 for
    // counting from 1. In "a\nb\nkey" one newline comes earlier, giving 1 + 2 = 3. key must be
    // present and not on the first line.
    return static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(text.find("\n" + key)), '\n')) +
           2;
}

} // namespace

// Values no observatory has are refused, naming the field, the line or the
// row, and the earlier output is kept: a semi-major axis in km, a record,
// an ephemeris state or a net velocity at or above c, a record that makes
// the road overflow.
TEST_F(KorvalPoint, ValuesNoObservatoryHasAreRefused)
{
    spill(path("in.csv"), "mjd,ra,dec,pa\n60676,1,2,3\n60676.01,1,2,3\n");
    ASSERT_EQ(run("correct --orbit orbit.toml --input in.csv --output out.csv").status, 0);
    const std::string before = slurp(path("out.csv"));
    const std::string record = slurp(path("orbit.toml"));
    const int speed_line = line_of(record, "cir_vel");
    // With the record's eccentricity of 0.0003 the largest speed is 299792458 x 1.0003 =
    // 299882395.7374 m/s, the figure in the expected message. The record is refused as it is read,
    // with its own line named.
    spill(path("at-c.toml"), with_line(record, "cir_vel", "cir_vel = 299792458"));
    // the perigee's drift moves the observatory at its radius times 50 rad/s
    spill(path("near-c.toml"), with_line(record, "rt_chng_peri", "rt_chng_peri = 50"));
    // This value passes the reading of the record, and the overflow shows only when a velocity is
    // computed, so the error names the first row of the CSV.
    spill(path("huge.toml"), with_line(record, "semilat_rect", "semilat_rect = 1e300"));
    const double deg = 0.017453292519943295;
    const kp::ClassicalElements el = {6918137.0, 0.0003, 28.5 * deg, 137.25 * deg, 64.5 * deg, 212.75 * deg,
                                      60676.0, kp::earth_gm, false, 0.0};
    const std::string oem = two_body::header() + two_body::segment(el, "TIME_SYSTEM = TDB\n",
                                                                   two_body::grid(60676, 0.0, 7200.0, 60.0));
    // The states are 60 s apart from midnight, so this is the third one.
    const std::string third = "2025-01-01T00:02:00";
    const int state_line = line_of(oem, third);
    // The message gives km and km/s. 1e200 squared is beyond a double, so a plain sum of squares
    // would yield infinity, but the expected text gives the true length, 1e+200. The next file has
    // exactly the speed of light, which must be refused as well: the limit itself is not allowed.
    spill(path("fast.oem"), with_line(oem, third, third + " 7000 0 0 0 1e200 0"));
    spill(path("c.oem"), with_line(oem, third, third + " 7000 0 0 299792.458 0 0"));
    const std::string elements = "orbit-record --eccentricity 0 --inclination 28.5 --raan 0 --arg-perigee 0 "
                                 "--mean-anomaly 0 --epoch 60676 --output out.csv ";
    const struct {
        std::string args;
        std::string message;
    } cases[] = {
        {elements + "--semi-major-axis 6928",
         "elements: the semi-major axis 6928 m is below the Earth's equatorial radius (6378137 m): the unit is "
         "metres"},
        {elements + "--semi-major-axis 7e6 --gm 1e30",
         "elements: the record's speed reaches 377964473009.22723 m/s (cir_vel (1 + e)), not below the speed of "
         "light"},
        {"correct --orbit at-c.toml --input in.csv --output out.csv",
         "at-c.toml:" + std::to_string(speed_line) + ": field 'cir_vel': the record's speed reaches 299882395.7374 "
         "m/s (cir_vel (1 + e)), not below the speed of light"},
        {"correct --orbit near-c.toml --input in.csv --output out.csv", "in.csv:2: the observer's net velocity 3"},
        {"correct --orbit huge.toml --input in.csv --output out.csv",
         "in.csv:2: the observer's net velocity is not finite (the orbit record's velocity there: check its fields)"},
        {"correct --orbit fast.oem --input in.csv --output out.csv",
         "fast.oem:" + std::to_string(state_line) + ": the velocity's length 1e+200 km/s is not below the speed of "
         "light"},
        {"correct --orbit c.oem --input in.csv --output out.csv",
         "c.oem:" + std::to_string(state_line) + ": the velocity's length 299792.458 km/s is not below the speed "
         "of light"},
        {"state --orbit near-c.toml --mjd 60676", "--mjd: the observer's net velocity 3"},
    };
    for (const auto &c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, 1) << c.args;
        EXPECT_EQ(r.err.rfind("korval-point: " + c.message, 0), 0u) << c.args << ": " << r.err;
        // One line in all: the refusal must not be followed by a second message for the second row
        // or preceded by a warning.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(slurp(path("out.csv")), before) << c.args;
    }
}

// A row more than 30 days from the record's epoch is warned of once, at
// the first such row; an ephemeris of states has no epoch to be far from.
TEST_F(KorvalPoint, RowsFarFromTheEpochAreWarnedOfOnce)
{
    // 60706 and 60646 lie exactly 30 days after and before the epoch, 60676, and must not be
    // warned of: the limit itself is still inside.
    spill(path("near.csv"), "mjd,ra,dec,pa\n60676,1,2,3\n60706,1,2,3\n60646,1,2,3\n");
    spill(path("far.csv"), "mjd,ra,dec,pa\n60676,1,2,3\n60706.5,1,2,3\n60645,1,2,3\n60706.5,1,2,3\n");
    const Outcome near = run("correct --orbit orbit.toml --input near.csv --output out.csv");
    EXPECT_EQ(near.status, 0);
    EXPECT_EQ(near.err, "");
    const Outcome far = run("correct --orbit orbit.toml --input far.csv --output out.csv --threads 3");
    EXPECT_EQ(far.status, 0);
    EXPECT_EQ(far.err, "korval-point: warning: far.csv:3: the time lies more than 30 days from the epoch of the orbit "
                       "record orbit.toml (MJD 60676), where its mean elements may not hold\n");
    // 76 days before the epoch. The warning names --mjd in place of a file and line, and the
    // command still succeeds.
    const Outcome state = run("state --orbit orbit.toml --mjd 60600");
    EXPECT_EQ(state.status, 0);
    EXPECT_EQ(state.err, "korval-point: warning: --mjd: the time lies more than 30 days from the epoch of the orbit "
                         "record orbit.toml (MJD 60676), where its mean elements may not hold\n");
}
