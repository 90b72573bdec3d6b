// korval-ephem: refuses damaged DE405 tables with a clear message, never
// leaves a partial database at the destination, and describes and queries
// the databases it writes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cmath>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <utility>
#include <unistd.h>

#include "mt_test_util.h"

extern char **environ;

namespace {

struct ToolRun {
    int exit_code;    // -1 when ended by a signal
    std::string out;  // standard output and standard error
};

// Starts korval-ephem with args, its output going to log.
pid_t start(const std::vector<std::string> &args, const std::string &log)
{
    std::vector<std::string> all = {KORVAL_EPHEM_TOOL};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char *> argv;
    argv.reserve(all.size() + 1);
    for (std::string &a : all) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

ToolRun finish(pid_t pid, const std::string &log)
{
    int wstatus = 0;
    ::waitpid(pid, &wstatus, 0);
    const std::vector<unsigned char> bytes = mt_test::read_bytes(log);
    ::unlink(log.c_str());
    return {WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1, std::string(bytes.begin(), bytes.end())};
}

ToolRun run(const std::vector<std::string> &args)
{
    mt_test::ScratchDir logs;
    const std::string log = logs.file("log");
    const pid_t pid = start(args, log);
    EXPECT_GT(pid, 0);
    return finish(pid, log);
}

// A damage done to a copy of the DE405 table.
struct Damage {
    const char *what;
    const char *message;  // expected in the tool's output
    void (*apply)(std::vector<unsigned char> &table);
};

// The first byte of value k (0-based, of 1018) of row r.
std::size_t value_offset(std::size_t r, std::size_t k) { return 16 + 8160 * r + 12 + 8 * k; }

void put_double(std::vector<unsigned char> &table, std::size_t at, double value)
{
    std::memcpy(&table[at], &value, sizeof value);
}

const Damage damages[] = {
    {"truncated", "bytes", [](std::vector<unsigned char> &t) { t.resize(t.size() / 3); }},
    {"one byte longer", "bytes", [](std::vector<unsigned char> &t) { t.push_back(0); }},
    {"file header", "bad file header", [](std::vector<unsigned char> &t) { t[4] ^= 0x01; }},
    {"row header", "row 500: bad row header", [](std::vector<unsigned char> &t) { t[16 + 8160 * 500 + 8] = 7; }},
    {"NaN", "row 20: value 600 is not finite",
     [](std::vector<unsigned char> &t) { put_double(t, value_offset(20, 600), std::nan("")); }},
    {"padding", "row 1142: padding is not zero",
     [](std::vector<unsigned char> &t) { put_double(t, value_offset(1142, 1017), 1.0); }},
    // The Moon's first x term (word 441) of row 700 moved by 1 m.
    {"Moon jump", "Moon jumps",
     [](std::vector<unsigned char> &t) {
         double c;
         std::memcpy(&c, &t[value_offset(700, 438)], sizeof c);
         put_double(t, value_offset(700, 438), c + 0.001);
     }},
    // A Sun term (word 760) of row 90 moved by 10 cm.
    {"Sun jump", "Sun jumps",
     [](std::vector<unsigned char> &t) {
         double c;
         std::memcpy(&c, &t[value_offset(90, 757)], sizeof c);
         put_double(t, value_offset(90, 757), c + 0.0001);
     }},
};

TEST(Import, RefusesDamagedTablesAndLeavesTheDestinationAlone)
{
    mt_test::ScratchDir dir;
    const std::vector<unsigned char> table = mt_test::read_bytes(mt_test::de405_source());
    const std::string destination = dir.file("de405.sqlite");
    const std::vector<unsigned char> old = {'o', 'l', 'd'};
    const std::string source = dir.file("table.f0i");
    for (const Damage &d : damages) {
        std::vector<unsigned char> damaged = table;
        d.apply(damaged);
        mt_test::write_bytes(source, damaged);
        mt_test::write_bytes(destination, old);
        const ToolRun r = run({"import", "--source", source, destination});
        EXPECT_EQ(r.exit_code, 1) << d.what;
        EXPECT_NE(r.out.find(d.message), std::string::npos) << d.what << ": " << r.out;
        EXPECT_TRUE(mt_test::read_bytes(destination) == old) << d.what;
        EXPECT_EQ(dir.entries(), (std::vector<std::string>{"de405.sqlite", "table.f0i"})) << d.what;
    }
    const ToolRun missing = run({"import", "--source", dir.file("nothing"), destination});
    EXPECT_EQ(missing.exit_code, 1);
    EXPECT_NE(missing.out.find("cannot open"), std::string::npos) << missing.out;
    const ToolRun no_directory = run({"import", dir.file("no/such/dir/de405.sqlite")});
    EXPECT_EQ(no_directory.exit_code, 1);
    EXPECT_NE(no_directory.out.find("temporary file"), std::string::npos) << no_directory.out;
}

// The build's database is what the tool writes: the same bytes every time.
TEST(Import, WritesTheBuildDatabaseReproducibly)
{
    mt_test::ScratchDir dir;
    const std::string destination = dir.file("de405.sqlite");
    const ToolRun r = run({"import", "--source", mt_test::de405_source(), destination});
    ASSERT_EQ(r.exit_code, 0) << r.out;
    EXPECT_TRUE(mt_test::read_bytes(destination) == mt_test::read_bytes(mt_test::database_path()));
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"de405.sqlite"});
}

// Interrupted at many points of its work, the import leaves either the old
// destination or a complete database; a SIGTERM also removes its temporary
// file.  The waits only spread the interruptions over the run.
TEST(Import, InterruptionNeverLeavesAPartialDestination)
{
    mt_test::ScratchDir dir;
    mt_test::ScratchDir logs;
    const std::string destination = dir.file("de405.sqlite");
    const std::vector<unsigned char> old = {'o', 'l', 'd'};
    int completed = 0;
    for (const int signal_number : {SIGTERM, SIGINT, SIGKILL}) {
        for (const int wait_ms : {0, 2, 5, 10, 20, 40, 60, 90, 130, 200}) {
            mt_test::write_bytes(destination, old);
            const pid_t pid = start({"import", "--source", mt_test::de405_source(), destination}, logs.file("log"));
            ASSERT_GT(pid, 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(wait_ms));
            ::kill(pid, signal_number);
            finish(pid, logs.file("log"));
            const std::vector<unsigned char> now = mt_test::read_bytes(destination);
            if (now != old) {
                ++completed;
                EXPECT_EQ(korval_mt_attach(9, destination.c_str()), KORVAL_MT_OK)
                    << "signal " << signal_number << " after " << wait_ms << " ms";
            }
            if (signal_number != SIGKILL) {
                EXPECT_EQ(dir.entries(), std::vector<std::string>{"de405.sqlite"})
                    << "signal " << signal_number << " after " << wait_ms << " ms";
            }
        }
    }
    std::printf("%d of 30 interrupted imports had completed\n", completed);
}

TEST(Import, StateAndInfoDescribeTheDatabase)
{
    const ToolRun state = run({"state", "--database", mt_test::database_path(), "MOON", "51544.5"});
    EXPECT_EQ(state.exit_code, 0) << state.out;
    EXPECT_NE(state.out.find("MOON at MJD 51544.5"), std::string::npos) << state.out;
    EXPECT_NE(state.out.find("-291608.388457"), std::string::npos) << state.out;
    const ToolRun outside = run({"state", "--database", mt_test::database_path(), "SUN", "30000"});
    EXPECT_EQ(outside.exit_code, 1);
    EXPECT_NE(outside.out.find("covers MJD 36912.0 to 73488.0"), std::string::npos) << outside.out;
    // The time asked for is named in the fewest digits that read back, a
    // negative one written as CLI11 would take it for an option too.
    for (const auto &[mjd, named] : {std::pair{"1e300", "MJD 1e+300: "}, std::pair{"73488.0000001", "MJD 73488.0000001: "},
                                     std::pair{"-.5", "MJD -0.5: "}}) {
        const ToolRun far = run({"state", "--database", mt_test::database_path(), "SUN", mjd});
        EXPECT_EQ(far.exit_code, 1) << mjd;
        EXPECT_EQ(far.out.rfind(std::string("korval-ephem: ") + named, 0), 0u) << far.out;
    }
    const ToolRun unknown = run({"state", "--database", mt_test::database_path(), "PLUTO", "51544.5"});
    EXPECT_EQ(unknown.exit_code, 1);
    EXPECT_NE(unknown.out.find(korval_mt_message(KORVAL_MT_UNKNOWN_BODY)), std::string::npos) << unknown.out;
    const ToolRun info = run({"info", mt_test::database_path()});
    EXPECT_EQ(info.exit_code, 0) << info.out;
    for (const char *expected : {"MJD 36912.0 to 73488.0", "US Government material not subject to copyright",
                                 "TDB", "SUN\tSun relative to the Earth-Moon barycentre", "MOON\tMoon relative to"}) {
        EXPECT_NE(info.out.find(expected), std::string::npos) << expected << " in\n" << info.out;
    }
    const ToolRun bad = run({"info", KORVAL_EPHEM_TOOL});
    EXPECT_EQ(bad.exit_code, 1);
    EXPECT_NE(bad.out.find(korval_mt_message(KORVAL_MT_NOT_EPHEMERIS)), std::string::npos) << bad.out;
}

double value_at(const std::vector<unsigned char> &table, std::size_t r, std::size_t k)
{
    double c;
    std::memcpy(&c, &table[value_offset(r, k)], sizeof c);
    return c;
}

double with_bit_flipped(double c, int bit)
{
    std::uint64_t u;
    std::memcpy(&u, &c, sizeof u);
    u ^= std::uint64_t{1} << bit;
    std::memcpy(&c, &u, sizeof c);
    return c;
}

// A scaled table keeps every join between sub-intervals and is caught by
// the known-answer check; a coefficient changed by a few micrometres breaks
// a join.  Row 228, sub-interval 1 of the Sun holds MJD 44239, a date of the
// check; value 783 is its constant x term, 1179551.79 km, whose mantissa
// bits 13 to 15 are worth 1.9e-6 to 7.6e-6 km, and bit 8 6e-8 km, which
// moves no state by as much as the check's 1e-6 km and is imported.
TEST(Import, ScaledAndAlteredTablesAreRefused)
{
    mt_test::ScratchDir dir;
    const std::vector<unsigned char> table = mt_test::read_bytes(mt_test::de405_source());
    struct Case {
        std::string what;
        std::vector<unsigned char> table;
        std::string fault;   // "" when the import succeeds
    };
    std::vector<Case> cases;
    std::vector<unsigned char> scaled = table;
    for (std::size_t r = 0; r < 1143; ++r) {
        for (std::size_t k = 0; k < 1018; ++k) {
            put_double(scaled, value_offset(r, k), value_at(table, r, k) * 1.001);
        }
    }
    cases.push_back({"scaled by 1.001", scaled, ": known-answer check: SUN at MJD "});
    const std::string broken_join = ": damaged DE405 table: Sun jumps between its sub-intervals 456 and 457 (row 228)";
    for (const int bit : {8, 13, 14, 15}) {
        std::vector<unsigned char> flipped = table;
        put_double(flipped, value_offset(228, 783), with_bit_flipped(value_at(table, 228, 783), bit));
        cases.push_back({"bit " + std::to_string(bit) + " flipped", flipped, bit == 8 ? "" : broken_join});
    }
    const std::string destination = dir.file("de405.sqlite");
    const std::string source = dir.file("table.f0i");
    const std::vector<unsigned char> old = {'o', 'l', 'd'};
    for (const Case &c : cases) {
        mt_test::write_bytes(source, c.table);
        mt_test::write_bytes(destination, old);
        const ToolRun r = run({"import", "--source", source, destination});
        EXPECT_EQ(dir.entries(), (std::vector<std::string>{"de405.sqlite", "table.f0i"})) << c.what;
        if (c.fault.empty()) {
            EXPECT_EQ(r.exit_code, 0) << c.what << ": " << r.out;
            continue;
        }
        EXPECT_EQ(r.exit_code, 1) << c.what;
        EXPECT_NE(r.out.find(source + c.fault), std::string::npos) << c.what << ": " << r.out;
        EXPECT_TRUE(mt_test::read_bytes(destination) == old) << c.what;
    }
}

// The tool run by the shell with args (shell words and redirections),
// after the shell commands before; its status and standard error.
ToolRun run_shell(const std::string &args, const std::string &before = "")
{
    mt_test::ScratchDir logs;
    const std::string log = logs.file("log");
    const int raw = std::system((before + "'" KORVAL_EPHEM_TOOL "' " + args + " 2>'" + log + "'").c_str());
    const std::vector<unsigned char> bytes = mt_test::read_bytes(log);
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, std::string(bytes.begin(), bytes.end())};
}

// What the import writes over: a regular file keeps its mode, a link keeps
// pointing at its file; a pipe, a directory or a link to nothing is refused
// and left as it was.
TEST(Import, DestinationMustBeARegularFile)
{
    mt_test::ScratchDir dir;
    const std::string source = mt_test::de405_source();
    const std::string file = dir.file("db.sqlite"), link = dir.file("link.sqlite");
    mt_test::write_bytes(file, {'o', 'l', 'd'});
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    ASSERT_EQ(::symlink("db.sqlite", link.c_str()), 0);
    const ToolRun r = run({"import", "--source", source, link});
    ASSERT_EQ(r.exit_code, 0) << r.out;
    struct stat st;
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(korval_mt_attach(9, file.c_str()), KORVAL_MT_OK);

    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(dir.file("folder").c_str(), 0700), 0);
    ASSERT_EQ(::symlink("nothing", dir.file("dangling").c_str()), 0);
    const struct {
        const char *name;
        const char *message;
    } refused[] = {{"fifo", "fifo: is not a regular file"},
                   {"folder", "folder: is a directory"},
                   {"dangling", "dangling: is a symbolic link to nothing"}};
    for (const auto &c : refused) {
        const ToolRun bad = run({"import", "--source", source, dir.file(c.name)});
        EXPECT_EQ(bad.exit_code, 1) << c.name;
        EXPECT_NE(bad.out.find(std::string("/") + c.message), std::string::npos) << bad.out;
        ASSERT_EQ(::lstat(dir.file(c.name).c_str(), &st), 0);
        EXPECT_FALSE(S_ISREG(st.st_mode)) << c.name;
    }
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"dangling", "db.sqlite", "fifo", "folder", "link.sqlite"}));
}

// Exit status 2 for a bad command line, 1 for bad input or output, each
// with a message that names what failed.
TEST(Import, ExitStatusesAndMessages)
{
    mt_test::ScratchDir dir;
    const std::string db = mt_test::database_path();
    const struct {
        std::string args;
        int status;
        std::string message;
    } cases[] = {
        {"", 2, ""},
        {"frobnicate", 2, ""},
        {"import", 2, ""},
        {"state SUN 6x", 2, "6x"},
        {"state SUN", 2, ""},
        {"import --source /dev/zero '" + dir.file("a.sqlite") + "'", 1,
         "/dev/zero: damaged DE405 table: more than 9326892 bytes"},
        {"import --source '" + dir.path() + "' '" + dir.file("a.sqlite") + "'", 1,
         dir.path() + ": is a directory, not the DE405 table"},
        {"state --database '" + db + "' SUN 51544.5 >/dev/full", 1,
         "standard output: cannot write: No space left on device"},
        {"info '" + db + "' >/dev/full", 1, "standard output: cannot write: No space left on device"},
        {"--help >/dev/full", 1, "standard output: cannot write: No space left on device"},
        {"state --help >/dev/full", 1, "standard output: cannot write: No space left on device"},
    };
    for (const auto &c : cases) {
        const ToolRun r = run_shell(c.args);
        EXPECT_EQ(r.exit_code, c.status) << c.args << ": " << r.out;
        EXPECT_NE(r.out, "") << c.args;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << ": " << r.out;
    }
    // A file size limit below the database's size fills the disk, as the
    // tool sees it; the message names the destination.
    const std::string full = dir.file("full.sqlite");
    const ToolRun r = run_shell("import '" + full + "'", "ulimit -f 1024; trap '' XFSZ; ");
    EXPECT_EQ(r.exit_code, 1) << r.out;
    EXPECT_EQ(r.out.rfind("korval-ephem: " + full + ": ", 0), 0u) << r.out;
    EXPECT_EQ(r.out.find(".sqlite."), std::string::npos) << r.out;
    EXPECT_EQ(dir.entries(), std::vector<std::string>{});
}

}  // namespace

namespace {

// Every message of the option parser names the program; --version answers
// on the program and on each subcommand, before its required arguments.
TEST(Tool, OptionParserMessagesAndVersion)
{
    const ToolRun version = run({"--version"});
    ASSERT_EQ(version.exit_code, 0) << version.out;
    EXPECT_EQ(version.out.rfind("korval-ephem 1.", 0), 0u) << version.out;
    EXPECT_NE(version.out.find("\nSQLite 3."), std::string::npos) << version.out;
    EXPECT_NE(version.out.find("\ndefault ephemeris /"), std::string::npos) << version.out;
    for (const char *sub : {"import", "state", "info"}) {
        const ToolRun r = run({sub, "--version"});
        EXPECT_EQ(r.exit_code, 0) << sub << ": " << r.out;
        EXPECT_EQ(r.out, version.out) << sub;
    }
    const struct {
        std::vector<std::string> args;
        const char *message;
    } cases[] = {
        {{}, "korval-ephem: A subcommand is required (see korval-ephem --help)\n"},
        {{"state", "SUN"}, "korval-ephem: mjd is required (see korval-ephem state --help)\n"},
        {{"state", "SUN", "6x"}, "korval-ephem: Could not convert: mjd = 6x (see korval-ephem state --help)\n"},
        {{"state", "SUN", "nan"}, "korval-ephem: mjd: 'nan' is not a finite number (see korval-ephem state --help)\n"},
        {{"state", "SUN", "-inf"}, "korval-ephem: mjd: '-inf' is not a finite number (see korval-ephem state --help)\n"},
        {{"frob"}, "korval-ephem: unknown subcommand 'frob' (the subcommands are import, state and info; see "
                   "korval-ephem --help)\n"},
    };
    for (const auto &c : cases) {
        const ToolRun r = run(c.args);
        EXPECT_EQ(r.exit_code, 2) << c.message;
        EXPECT_EQ(r.out, c.message);
    }
}

}  // namespace
