// Every in-place contract in one table: for each operation, the arguments
// that its contract lets the output share, and the check that writing the
// output into each of them gives the bits of the out-of-place call.  A scan
// of the public headers makes sure that every contract which allows in-place
// use has its row here.
#include "test_util.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace korval_test;

// An operation's arguments of the output's record type, in order; every one
// of them may be the same record as the output.  Other arguments are bound
// in the call.
template <class Record>
struct InPlace {
    const char *operation;
    std::vector<Record> arguments;
    std::function<void(const std::vector<Record *> &, Record *)> call;
};

const KORVAL_VECTOR p = unit(10, 20);
const KORVAL_VECTOR q = unit(35, -22);
const KORVAL_VECTOR velocity = vec(-12000, 29000, 7000);
const KORVAL_VECTOR small_axis = vec(1e-3, -2e-3, 4e-4);
const double factor = -2.5;
const int no = 0;
const int yes = 1;

const std::vector<InPlace<KORVAL_VECTOR>> vector_contracts = {
    {"KORVAL_add_vectors", {p, q}, [](auto &a, auto *out) { KORVAL_add_vectors(a[0], a[1], out); }},
    {"KORVAL_subtract_vectors", {p, q}, [](auto &a, auto *out) { KORVAL_subtract_vectors(a[0], a[1], out); }},
    {"KORVAL_scalar_product", {p}, [](auto &a, auto *out) { KORVAL_scalar_product(&factor, a[0], out); }},
    {"KORVAL_directional_vector", {p, q},
     [](auto &a, auto *out) { KORVAL_directional_vector(a[0], a[1], out); }},
    {"KORVAL_rotate_vector_about_axis", {p, small_axis},
     [](auto &a, auto *out) { KORVAL_rotate_vector_about_axis(a[0], a[1], out); }},
    {"KORVAL_calc_net_vel", {velocity, vec(3000, -1000, 500), vec(-900, 200, 100)},
     [](auto &a, auto *out) { KORVAL_calc_net_vel(a[0], a[1], a[2], out); }},
    {"KORVAL_full_velocity_aberration", {p, velocity},
     [](auto &a, auto *out) { KORVAL_full_velocity_aberration(a[0], a[1], out); }},
    {"KORVAL_remove_diff_vel_aberr", {q, p, velocity},
     [](auto &a, auto *out) { KORVAL_remove_diff_vel_aberr(a[0], a[1], a[2], out); }},
};

const std::vector<InPlace<KORVAL_MATRIX>> matrix_contracts = {
    {"KORVAL_transpose_matrix", {attitude(10, 20, 30)},
     [](auto &a, auto *out) { KORVAL_transpose_matrix(a[0], out); }},
    {"KORVAL_matrix_multiply", {attitude(10, 20, 30), attitude(-40, 50, 60)},
     [](auto &a, auto *out) { KORVAL_matrix_multiply(a[0], &no, a[1], &no, out); }},
    {"KORVAL_matrix_multiply", {attitude(10, 20, 30), attitude(-40, 50, 60)},
     [](auto &a, auto *out) { KORVAL_matrix_multiply(a[0], &no, a[1], &yes, out); }},
    {"KORVAL_matrix_multiply", {attitude(10, 20, 30), attitude(-40, 50, 60)},
     [](auto &a, auto *out) { KORVAL_matrix_multiply(a[0], &yes, a[1], &no, out); }},
    {"KORVAL_matrix_multiply", {attitude(10, 20, 30), attitude(-40, 50, 60)},
     [](auto &a, auto *out) { KORVAL_matrix_multiply(a[0], &yes, a[1], &yes, out); }},
    {"KORVAL_remove_vel_aberr_matrix", {attitude(200, -30, 75)},
     [](auto &a, auto *out) { KORVAL_remove_vel_aberr_matrix(a[0], &velocity, out); }},
};

template <class Record>
std::vector<Record *> addresses(std::vector<Record> &records)
{
    std::vector<Record *> out;
    out.reserve(records.size());
    for (auto &r : records) {
        out.push_back(&r);
    }
    return out;
}

template <class Record>
void check_in_place(const std::vector<InPlace<Record>> &contracts, Record fill)
{
    for (const auto &c : contracts) {
        std::vector<Record> records = c.arguments;
        Record expected = fill;
        c.call(addresses(records), &expected);
        for (std::size_t i = 0; i < c.arguments.size(); ++i) {
            records = c.arguments;
            const std::vector<Record *> arguments = addresses(records);
            c.call(arguments, arguments[i]);
            EXPECT_TRUE(same_bits(records[i], expected)) << c.operation << ", output into argument " << i;
        }
    }
}

TEST(InPlaceContracts, OutputIntoEachArgumentItMayShareGivesTheSameBits)
{
    KORVAL_VECTOR fill_vector;
    KORVAL_initialize_vector(nan_value, &fill_vector);
    check_in_place(vector_contracts, fill_vector);
    check_in_place(matrix_contracts, filled(nan_value));
}

// The operations whose contract in a header says that the output may be the
// same record as an input.
std::set<std::string> in_place_in_headers()
{
    std::set<std::string> names;
    const std::regex contract(R"(/\*((?:[^*]|\*[^/])*)\*/\s*KORVAL_API\s[^(]*\b(KORVAL_\w+)\()");
    for (const char *path : {KORVAL_GENERAL_HEADER, KORVAL_SPECIAL_HEADER}) {
        std::ifstream in(path);
        EXPECT_TRUE(in) << path;
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        for (std::sregex_iterator m(text.begin(), text.end(), contract), end; m != end; ++m) {
            if ((*m)[1].str().find("same record") != std::string::npos) {
                names.insert((*m)[2].str());
            }
        }
    }
    return names;
}

TEST(InPlaceContracts, EveryContractThatAllowsItHasARow)
{
    std::set<std::string> rows;
    for (const auto &c : vector_contracts) {
        rows.insert(c.operation);
    }
    for (const auto &c : matrix_contracts) {
        rows.insert(c.operation);
    }
    const std::set<std::string> headers = in_place_in_headers();
    EXPECT_EQ(headers.size(), 11u);
    EXPECT_EQ(rows, headers);
}

}  // namespace
