/*
 * Wraps the component's pointer-based calls for the tests and gives them reference states,
 * temporary directories and whole-file byte access. Golden loading, directory creation and writing
 * throw std::runtime_error when they fail, while evaluation hands back the component's status for
 * the test to judge.
 */
#include "mt_test_util.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace mt_test {

int eval_seconds(const char *body, double seconds, double state[6], int selector)
{
    int request = KORVAL_MT_REQUEST_STATE;
    int status = -1;
    // Selects the connection before evaluating, since the evaluation takes no selector; the choice
    // stays in force on this thread after the return.
    mt_cheby_set_pemo_conn(&selector);
    mt_eval_db_cheby(const_cast<char *>(body), &request, &seconds, state, &status);
    return status;
}

std::vector<Golden> golden_states()
{
    std::ifstream in(KORVAL_MT_TEST_GOLDEN);
    if (!in) {
        throw std::runtime_error("cannot open " KORVAL_MT_TEST_GOLDEN);
    }
    std::vector<Golden> out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        Golden g;
        fields >> g.mjd >> g.body;
        for (double &x : g.state) {
            fields >> x;
        }
        // One check covers all eight fields, because a failed extraction leaves the stream failed
        // for those after it.
        if (!fields) {
            throw std::runtime_error("bad golden line: " + line);
        }
        out.push_back(g);
    }
    return out;
}

ScratchDir::ScratchDir()
{
    const char *tmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. mkdtemp overwrites the six X's in place, so pattern then
    // holds the real name.
    std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/korval-mt-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a scratch directory");
    }
    path_ = pattern;
}

ScratchDir::~ScratchDir()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> ScratchDir::entries() const
{
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(path_)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration order is unspecified, so sorting lets tests compare against fixed lists.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<unsigned char> read_bytes(const std::string &path)
{
    // A file that cannot be opened yields an empty vector, just as an empty file does.
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void write_bytes(const std::string &path, const std::vector<unsigned char> &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

bool exists(const std::string &path)
{
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

}  // namespace mt_test
