#include "parallel/MemoryGate.h"
#include "parallel/JobCount.h"
#include "parallel/OrderedPipeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <thread>
#include <vector>

namespace glyphmason::parallel {
namespace {

class MemoryGateTest : public ::testing::Test {
protected:
    void SetUp() override { setJobLimit(8); }
    void TearDown() override { setJobLimit(0); }
};

// Results of 10 bytes each; counts how many are held at once, made or being made and not yet taken.
struct HeldCounter {
    std::atomic<int> held = 0;
    std::atomic<int> most = 0;
    void start() {
        const int now = ++held;
        int seen = most;
        while (now > seen && !most.compare_exchange_weak(seen, now)) {
        }
    }
};

TEST_F(MemoryGateTest, ResultsAheadOfTheirTurnStayWithinTheLimit) {
    // Room for three results beside those kept: kept ones are dropped here, so three at a time.
    MemoryGate gate(30);
    HeldCounter counter;
    std::vector<std::size_t> order;
    orderedPipeline(
        64,
        [&](std::size_t i) {
            counter.start();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
            gate.made(10);
            return i;
        },
        [&](std::size_t i, std::size_t result) {
            EXPECT_EQ(result, i);
            order.push_back(result);
            --counter.held;
            gate.taken(i, 10, false);
        },
        &gate);

    EXPECT_EQ(order.size(), 64u);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    // The three the limit allows, and the one whose turn is next, which always goes.
    EXPECT_LE(counter.most, 4);
    EXPECT_GE(counter.most, 2);
}

TEST_F(MemoryGateTest, KeptResultsLeaveOnlyTheTurnToGoOn) {
    MemoryGate gate(25);
    HeldCounter counter;
    std::size_t taken = 0;
    orderedPipeline(
        24,
        [&](std::size_t i) {
            counter.start();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            gate.made(10);
            return i;
        },
        [&](std::size_t i, std::size_t) {
            --counter.held;
            gate.taken(i, 10, true);
            ++taken;
        },
        &gate);

    EXPECT_EQ(taken, 24u);
    // Past the limit every task waits for its turn: one at a time beside the one being taken.
    EXPECT_LE(counter.most, 3);
}

TEST_F(MemoryGateTest, ACancelOrAFailureLetsTheWaitingTasksGo) {
    MemoryGate cancelled(0);
    std::size_t consumed = 0;
    orderedPipeline(
        100,
        [&](std::size_t i) {
            cancelled.made(1);
            return i;
        },
        [&](std::size_t i, std::size_t) {
            cancelled.taken(i, 1, true);
            return ++consumed < 3;
        },
        &cancelled);
    EXPECT_EQ(consumed, 3u);

    MemoryGate failing(0);
    EXPECT_THROW(orderedPipeline(
                     100,
                     [&](std::size_t i) {
                         if (i == 2) {
                             throw std::runtime_error("no picture");
                         }
                         failing.made(1);
                         return i;
                     },
                     [&](std::size_t i, std::size_t) { failing.taken(i, 1, true); }, &failing),
                 std::runtime_error);
}

} // namespace
} // namespace glyphmason::parallel
