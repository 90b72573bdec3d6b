// The public headers, korval's and its component's, as a C++ host sees them
// (-Wall -Wextra -Wpedantic -Werror): self-contained in any order, C
// linkage, plain records.
#include <korval_special_public.h>
#include <korval_mt.h>
#include <korval_general_public.h>

#include <gtest/gtest.h>

#include <type_traits>

namespace {

template <typename Record, std::size_t doubles>
constexpr bool plain_doubles()
{
    return std::is_standard_layout<Record>::value && std::is_trivially_copyable<Record>::value &&
           sizeof(Record) == doubles * sizeof(double);
}
static_assert(plain_doubles<KORVAL_VECTOR, 3>(), "KORVAL_VECTOR");
static_assert(plain_doubles<KORVAL_MATRIX, 9>(), "KORVAL_MATRIX");
static_assert(plain_doubles<KORVAL_QUAT, 4>(), "KORVAL_QUAT");
static_assert(plain_doubles<KORVAL_ORBIT_MODEL, 21>(), "KORVAL_ORBIT_MODEL");

// Function pointers of C language linkage bind to the declarations.
extern "C" typedef double separation_fn(const KORVAL_VECTOR *, const KORVAL_VECTOR *);

TEST(InterfaceCxx, CallsThroughTheCDeclarations)
{
    separation_fn *separation = &KORVAL_separation_angle;
    const KORVAL_VECTOR x{{1.0, 0.0, 0.0}};
    KORVAL_VECTOR fill{};
    KORVAL_set_fill_vector(&fill);

    EXPECT_EQ(separation(&x, &x), 0.0);
    EXPECT_EQ(KORVAL_is_valid_vector(&x), 1);
    EXPECT_EQ(KORVAL_is_valid_vector(&fill), 0);
    EXPECT_NE(korval_mt_message(KORVAL_MT_UNKNOWN_BODY), nullptr);
}

}  // namespace
