// Many threads at once give, bit for bit, what one thread gives, each with
// its own selected connection.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstring>
#include <malloc.h>
#include <pthread.h>
#include <thread>
#include <vector>

#include "mt_test_util.h"

namespace {

struct Call {
    const char *body;
    double seconds;
};

// Dates that jump between sub-intervals and bodies, and some that stay.
std::vector<Call> calls(unsigned seed)
{
    std::vector<Call> out;
    unsigned x = seed * 2654435761u + 1u;
    for (int i = 0; i < 3000; ++i) {
        x = x * 1664525u + 1013904223u;
        const double mjd = 36912.0 + (x >> 8) % 36576u + (x & 0xffu) / 256.0;
        out.push_back({(x >> 7) & 1u ? "SUN" : "MOON", mt_test::seconds_of(mjd)});
        out.push_back({out.back().body, out.back().seconds + 60.0});
    }
    return out;
}

std::vector<double> run(const std::vector<Call> &work, int selector, std::vector<int> &statuses)
{
    std::vector<double> states(6 * work.size());
    statuses.resize(work.size());
    for (std::size_t i = 0; i < work.size(); ++i) {
        statuses[i] = mt_test::eval_seconds(work[i].body, work[i].seconds, &states[6 * i], selector);
    }
    return states;
}

TEST(Threads, ConcurrentCallsMatchSerialCallsBitForBit)
{
    constexpr std::size_t threads = 12;
    const int spare = 11;
    ASSERT_EQ(korval_mt_attach(spare, mt_test::database_path()), KORVAL_MT_OK);
    std::vector<std::vector<Call>> work;
    std::vector<std::vector<double>> serial;
    for (std::size_t t = 0; t < threads; ++t) {
        work.push_back(calls(static_cast<unsigned>(t)));
        std::vector<int> statuses;
        serial.push_back(run(work.back(), KORVAL_MT_DEFAULT_SELECTOR, statuses));
    }
    // Threads on the default selector, on another attached one, and on one
    // without a database, all at once.
    std::vector<std::vector<double>> parallel(threads);
    std::vector<std::vector<int>> statuses(threads);
    std::vector<std::thread> pool;
    for (std::size_t t = 0; t < threads; ++t) {
        const int selector = t % 3 == 0 ? spare : t % 3 == 1 ? KORVAL_MT_DEFAULT_SELECTOR : 12;
        pool.emplace_back([&, t, selector] { parallel[t] = run(work[t], selector, statuses[t]); });
    }
    for (std::thread &th : pool) {
        th.join();
    }
    for (std::size_t t = 0; t < threads; ++t) {
        const int expected = t % 3 == 2 ? KORVAL_MT_UNKNOWN_CONNECTION : KORVAL_MT_OK;
        for (const int status : statuses[t]) {
            ASSERT_EQ(status, expected) << "thread " << t;
        }
        if (expected == KORVAL_MT_OK) {
            EXPECT_EQ(std::memcmp(parallel[t].data(), serial[t].data(), serial[t].size() * sizeof(double)), 0)
                << "thread " << t;
        }
    }
}

// A selector given another database while threads read through it: every
// call still succeeds with the same numbers, from the old file or the new.
TEST(Threads, AttachingWhileOthersReadIsSafe)
{
    mt_test::ScratchDir dir;
    const std::string copy = dir.file("copy.sqlite");
    mt_test::write_bytes(copy, mt_test::read_bytes(mt_test::database_path()));
    const int selector = 10;
    ASSERT_EQ(korval_mt_attach(selector, copy.c_str()), KORVAL_MT_OK);
    const std::vector<Call> work = calls(99);
    std::vector<int> serial_statuses;
    const std::vector<double> serial = run(work, KORVAL_MT_DEFAULT_SELECTOR, serial_statuses);
    std::vector<std::vector<double>> parallel(4);
    std::vector<std::vector<int>> statuses(4);
    std::vector<std::thread> pool;
    pool.reserve(4);
    for (std::size_t t = 0; t < 4; ++t) {
        pool.emplace_back([&, t] { parallel[t] = run(work, selector, statuses[t]); });
    }
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(korval_mt_attach(selector, i % 2 ? copy.c_str() : mt_test::database_path()), KORVAL_MT_OK);
    }
    for (std::thread &th : pool) {
        th.join();
    }
    for (std::size_t t = 0; t < 4; ++t) {
        for (const int status : statuses[t]) {
            ASSERT_EQ(status, KORVAL_MT_OK);
        }
        EXPECT_EQ(std::memcmp(parallel[t].data(), serial.data(), serial.size() * sizeof(double)), 0);
    }
    EXPECT_EQ(korval_mt_attach(selector, nullptr), KORVAL_MT_OK);
}

// A thread's selection is its own: another thread selecting a selector
// without a database does not disturb it.
TEST(Threads, SelectionBelongsToTheThread)
{
    int mine = KORVAL_MT_DEFAULT_SELECTOR;
    mt_cheby_set_pemo_conn(&mine);
    int selector = 12;
    std::thread other([&] { mt_cheby_set_pemo_conn(&selector); });
    other.join();
    double state[6];
    int request = KORVAL_MT_REQUEST_STATE;
    double seconds = 0.0;
    int status = -1;
    mt_eval_db_cheby(const_cast<char *>("SUN"), &request, &seconds, state, &status);
    EXPECT_EQ(status, KORVAL_MT_OK);
}

// Calls from a thread's exit code, in each order it may run in: a
// thread_local object made before the thread's first call, the destructor
// of a thread-specific-data key made after the component's, and such a
// destructor whose call is the thread's first.
struct ExitCalls {
    double expected[6] = {};
    std::atomic<int> served{0};

    void call()
    {
        double state[6];
        if (mt_test::eval("MOON", 51544.5, state) == KORVAL_MT_OK &&
            std::memcmp(state, expected, sizeof state) == 0) {
            ++served;
        }
    }
};
ExitCalls exit_calls;

struct CallAtExit {
    bool armed = false;
    CallAtExit() = default;
    CallAtExit(const CallAtExit &) = delete;
    CallAtExit &operator=(const CallAtExit &) = delete;
    ~CallAtExit()
    {
        if (armed) {
            exit_calls.call();
        }
    }
};
thread_local CallAtExit call_at_exit;

// Heap in use, in bytes, over every arena.
std::size_t heap_in_use()
{
    const struct mallinfo2 info = ::mallinfo2();
    return info.uordblks + info.hblkhd;
}

TEST(Threads, CallsFromThreadExitCodeAreServedAndLeaveNothing)
{
    ASSERT_EQ(mt_test::eval("MOON", 51544.5, exit_calls.expected), KORVAL_MT_OK);
    pthread_key_t key;
    ASSERT_EQ(::pthread_key_create(&key, [](void *) { exit_calls.call(); }), 0);
    const auto run_threads = [key](int count) {
        for (int i = 0; i < count; ++i) {
            std::thread([key, i] {
                if (i % 3 == 0) {
                    call_at_exit.armed = true;
                } else {
                    ::pthread_setspecific(key, &exit_calls);
                }
                if (i % 3 != 2) {
                    double state[6];
                    mt_test::eval("SUN", 51544.5, state);
                }
            }).join();
        }
    };
    run_threads(30);  // the heap's arenas and the threads' stacks settle
    exit_calls.served = 0;
    const std::size_t before = heap_in_use();
    constexpr int threads = 300;
    run_threads(threads);
    const std::size_t after = heap_in_use();
    ::pthread_key_delete(key);
    EXPECT_EQ(exit_calls.served.load(), threads);
    // A thread's cache is hundreds of bytes: leaking each would be 100 kB.
    EXPECT_LT(after, before + 16384) << before << " -> " << after << " bytes";
}

}  // namespace
