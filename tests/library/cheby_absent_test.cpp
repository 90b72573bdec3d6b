// A host that provides no moving-target component links and loads; asking
// for a body's state then fails cleanly.
#include "test_util.h"

namespace {

using namespace korval_test;

TEST(ChebyWithoutComponent, ReturnsOneAndWritesNothing)
{
    KORVAL_VECTOR pos = vec(1, 2, 3);
    KORVAL_VECTOR vel = vec(4, 5, 6);
    EXPECT_EQ(KORVAL_cheby(51544.5, "SUN", &pos, &vel), 1);
    EXPECT_TRUE(same_bits(pos, vec(1, 2, 3)));
    EXPECT_TRUE(same_bits(vel, vec(4, 5, 6)));
}

}  // namespace
