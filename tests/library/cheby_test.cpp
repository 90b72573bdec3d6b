// The Chebyshev adapter against a test double of the moving-target
// component, defined here as a host program would.
#include "test_util.h"

#include <string>
#include <vector>

namespace {

using namespace korval_test;

// One entry into the double. Both functions share this record, so target and seconds keep their
// null and zero values for a set_conn call.
struct Call {
    std::string function;
    // The address is kept as well as the number, which lets a test tell whether two calls were
    // given the same int.
    int *connection_or_request = nullptr;
    int value = 0;
    const char *target = nullptr;
    double seconds = 0.0;
};

// What the double records and what it answers.
struct Component {
    std::vector<Call> calls;
    // Position, then velocity. The position has length 5, so it normalises to (0.6, 0, 0.8).
    double state[6] = {3, 0, 4, 0.5, -0.25, 0.125};
    int status = 0;
    int write_connection = 0;  // non-zero: store it into the selector
} component;

}  // namespace

// Has C linkage and stands outside the unnamed namespace, since the adapter's call could not be
// linked to it otherwise.
extern "C" void mt_cheby_set_pemo_conn(int *connection)
{
    // Recorded before the selector is overwritten, so value is what the adapter passed in, not
    // what the double stored.
    component.calls.push_back({"set_conn", connection, *connection, nullptr, 0.0});
    if (component.write_connection != 0) {
        *connection = component.write_connection;
    }
}

extern "C" void mt_eval_db_cheby(char *target, int *request, double *seconds, double *state, int *status)
{
    component.calls.push_back({"eval", request, *request, target, *seconds});
    // The state is filled in even when the status reports an error, so a test can see that the
    // adapter discards it.
    for (int i = 0; i < 6; ++i) {
        state[i] = component.state[i];
    }
    *status = component.status;
}

namespace {

class ChebyAdapter : public ::testing::Test {
protected:
    // Resets the double only. The adapter's own two ints outlive a test, so a test that changes
    // one has to put it back.
    void SetUp() override { component = Component{}; }
};

TEST_F(ChebyAdapter, PersistentIntsStartAtThreeAndOneAtStableAddresses)
{
    KORVAL_VECTOR pos;
    KORVAL_VECTOR vel;
    ASSERT_EQ(KORVAL_cheby(50000.0, "SUN", &pos, &vel), 0);
    ASSERT_EQ(KORVAL_cheby(50001.0, "MOON", &pos, &vel), 0);
    // Each request makes two calls, the selector first and the evaluation second; the assertion
    // also guards the indexing below.
    ASSERT_EQ(component.calls.size(), 4u);
    EXPECT_EQ(component.calls[0].function, "set_conn");
    EXPECT_EQ(component.calls[1].function, "eval");
    EXPECT_EQ(component.calls[2].function, "set_conn");
    EXPECT_EQ(component.calls[3].function, "eval");
    EXPECT_EQ(component.calls[0].value, 3);
    EXPECT_EQ(component.calls[1].value, 1);
    EXPECT_EQ(component.calls[0].connection_or_request, component.calls[2].connection_or_request);
    EXPECT_EQ(component.calls[1].connection_or_request, component.calls[3].connection_or_request);
    EXPECT_NE(component.calls[0].connection_or_request, component.calls[1].connection_or_request);
}

TEST_F(ChebyAdapter, PassesSecondsSinceMjd44239AndTheTargetUnchanged)
{
    static const char target[] = "SUN";
    // 1.5 days are 129600 s, and 44000.25 lies 238.75 days before the origin, giving -20628000 s.
    // These values are exact in double, so bits can be compared.
    const double cases[][2] = {{44239.0, 0.0}, {44240.5, 1.5 * 86400.0}, {44000.25, 86400.0 * (44000.25 - 44239.0)}};
    KORVAL_VECTOR pos;
    KORVAL_VECTOR vel;
    for (const auto &c : cases) {
        // Without this, index 1 would keep pointing at the evaluation of the first case.
        component.calls.clear();
        ASSERT_EQ(KORVAL_cheby(c[0], target, &pos, &vel), 0);
        ASSERT_EQ(component.calls.size(), 2u);
        EXPECT_TRUE(same_bits(component.calls[1].seconds, c[1])) << c[0];
        // Compares the pointers, not the text: the adapter has to hand on the caller's own string
        // and not a copy.
        EXPECT_EQ(component.calls[1].target, target);
    }
    EXPECT_LT(component.calls[1].seconds, 0.0);
}

TEST_F(ChebyAdapter, ScalesVelocityAndNormalisesPosition)
{
    KORVAL_VECTOR pos;
    KORVAL_VECTOR vel;
    ASSERT_EQ(KORVAL_cheby(50000.0, "MOON", &pos, &vel), 0);
    EXPECT_TRUE(near(pos, vec(0.6, 0, 0.8), 2.3e-16));
    EXPECT_TRUE(same_bits(vel, vec(500, -250, 125)));

    const double zero_state[6] = {0, 0, 0, 1, 2, 3};
    std::copy(zero_state, zero_state + 6, component.state);
    ASSERT_EQ(KORVAL_cheby(50000.0, "MOON", &pos, &vel), 0);
    // A zero position has no direction; it must come out as zero and not as the NaN of a division
    // by zero, while the velocity is scaled by 1000 as usual.
    EXPECT_TRUE(same_bits(pos, vec(0, 0, 0)));
    EXPECT_TRUE(same_bits(vel, vec(1000, 2000, 3000)));
}

TEST_F(ChebyAdapter, ErrorStatusLeavesOutputsUntouched)
{
    component.status = 5;
    KORVAL_VECTOR pos = vec(7, 8, 9);
    KORVAL_VECTOR vel = vec(-1, -2, -3);
    // The component's status 5 is reported as 1, not passed through.
    EXPECT_EQ(KORVAL_cheby(50000.0, "PLUTO", &pos, &vel), 1);
    EXPECT_TRUE(same_bits(pos, vec(7, 8, 9)));
    EXPECT_TRUE(same_bits(vel, vec(-1, -2, -3)));
    ASSERT_EQ(component.calls.size(), 2u);  // both calls were still made
}

TEST_F(ChebyAdapter, ValueWrittenIntoTheSelectorIsSeenNextCall)
{
    KORVAL_VECTOR pos;
    KORVAL_VECTOR vel;
    component.write_connection = 7;
    ASSERT_EQ(KORVAL_cheby(50000.0, "SUN", &pos, &vel), 0);
    // The double no longer writes, so a 7 in the second request can only be the value stored
    // during the first.
    component.write_connection = 0;
    ASSERT_EQ(KORVAL_cheby(50000.0, "SUN", &pos, &vel), 0);
    EXPECT_EQ(component.calls[0].value, 3);
    EXPECT_EQ(component.calls[2].value, 7);
    *component.calls[2].connection_or_request = 3;  // restore for later tests
}

}  // namespace
