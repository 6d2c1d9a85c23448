/*
 * Checks that orderedPipeline hands results to its consumer in index order while the producer may
 * run on several threads, and that the job limit and the parsing of job counts behave at their
 * edges. Each pipeline test sets a limit, lets its lambdas record into locals and judges those
 * records once the call has returned. The limit outlives a single call, so it has to be put back
 * before another test runs.
 */
#include "parallel/OrderedPipeline.h"
#include "parallel/JobCount.h"
#include "parallel/ThreadPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace glyphmason::parallel {
namespace {

// Restores the run's job bound after each test.
class OrderedPipelineTest : public ::testing::Test {
protected:
    // gtest calls this even when a body left early through ASSERT or GTEST_SKIP, so a limit cannot
    // leak into the next test.
    void TearDown() override { setJobLimit(0); }
};

TEST_F(OrderedPipelineTest, ResultsArriveInOrderWhateverOrderTheyFinishIn) {
    setJobLimit(8);
    std::vector<std::size_t> seen;
    std::set<std::thread::id> producers;
    std::mutex producersMutex;
    orderedPipeline(
        200,
        [&](std::size_t i) {
            // Early items take longest, so later ones finish first.
            if (i % 16 < 4) {
                // Of each 16 items the first sleeps 800 microseconds, the fourth 200 and the last
                // twelve not at all.
                std::this_thread::sleep_for(std::chrono::microseconds(200 * (4 - i % 16)));
            }
            // Locked only after the sleep, so a slow item does not hold up the others and the
            // finishing order really gets mixed.
            const std::lock_guard lock(producersMutex);
            producers.insert(std::this_thread::get_id());
            return i * 3;
        },
        [&](std::size_t i, std::size_t value) {
            EXPECT_EQ(value, i * 3);
            // Pushed without a lock, so the test relies on consumer calls not overlapping.
            seen.push_back(i);
        });
    ASSERT_EQ(seen.size(), 200u);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i], i);
    }
    // With one processor the items run on the calling thread, so the thread checks hold only from
    // two up. There the caller itself must have produced nothing.
    if (machineJobCount() > 1) {
        EXPECT_GT(producers.size(), 1u);
        EXPECT_EQ(producers.count(std::this_thread::get_id()), 0u);
    }
}

TEST_F(OrderedPipelineTest, OneJobRunsEverythingOnTheCallingThreadInTurn) {
    setJobLimit(1);
    std::vector<int> events;
    const auto caller = std::this_thread::get_id();
    orderedPipeline(
        3,
        [&](std::size_t i) {
            EXPECT_EQ(std::this_thread::get_id(), caller);
            events.push_back(int(i));
            // A move-only result: the pipeline must pass it on without copying.
            return std::make_unique<int>(int(i));
        },
        [&](std::size_t, std::unique_ptr<int> value) { events.push_back(-*value - 1); });
    EXPECT_EQ(events, (std::vector<int>{0, -1, 1, -2, 2, -3}));
}

TEST_F(OrderedPipelineTest, HoldsOnlyAFewResultsAtOnce) {
    setJobLimit(4);
    std::atomic<int> alive{0};
    int mostAlive = 0;
    struct Tracked {
        std::atomic<int>* alive;
        explicit Tracked(std::atomic<int>* count) : alive(count) { ++*alive; }
        // The count goes over with the pointer. The emptied source no longer decrements, so one
        // result counts once however often it is moved.
        Tracked(Tracked&& other) noexcept : alive(other.alive) { other.alive = nullptr; }
        Tracked& operator=(Tracked&&) = delete;
        Tracked(const Tracked&) = delete;
        Tracked& operator=(const Tracked&) = delete;
        ~Tracked() {
            if (alive != nullptr) {
                --*alive;
            }
        }
    };
    orderedPipeline(
        1000, [&](std::size_t) { return Tracked(&alive); },
        [&](std::size_t i, Tracked) {
            if (i == 0) {
                // Give the workers time to run ahead as far as they may.
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            // The consumer's own parameter is still alive here and counts as one.
            mostAlive = std::max(mostAlive, alive.load());
        });
    EXPECT_EQ(alive.load(), 0);
    // With four jobs that is at most 17 results for 1000 items, so a pipeline that stored
    // everything first would fail.
    EXPECT_LE(mostAlive, int(jobCount()) * 4 + 1);
}

TEST_F(OrderedPipelineTest, AFailureStopsTheRunAndReachesTheCaller) {
    // One job takes the path on the calling thread, six the path through the workers.
    for (const unsigned jobs : {1u, 6u}) {
        setJobLimit(jobs);
        std::atomic<std::size_t> produced{0};
        std::vector<std::size_t> consumed;
        EXPECT_THROW(orderedPipeline(
                         10000,
                         [&](std::size_t i) {
                             ++produced;
                             if (i == 50) {
                                 throw std::runtime_error("item 50");
                             }
                             return i;
                         },
                         [&](std::size_t i, std::size_t) { consumed.push_back(i); }),
                     std::runtime_error)
            << jobs << " jobs";
        // Workers may have run past item 50 before the failure was noticed, but not through a
        // tenth of the 10000 items.
        EXPECT_LT(produced.load(), 1000u) << jobs << " jobs";
        // Item 50 has no result, so at most items 0 to 49 can be consumed; fewer are accepted too.
        ASSERT_LE(consumed.size(), 50u);
        for (std::size_t i = 0; i < consumed.size(); ++i) {
            EXPECT_EQ(consumed[i], i);
        }
    }
}

TEST_F(OrderedPipelineTest, AFailureOfTheConsumerWaitsForTheWorkers) {
    setJobLimit(6);
    // The producer holds its own reference, so a worker that outlived the call would still count
    // into live memory and be caught below.
    auto produced = std::make_shared<std::atomic<int>>(0);
    EXPECT_THROW(orderedPipeline(
                     5000, [produced](std::size_t i) { return ++*produced, i; },
                     [](std::size_t i, std::size_t) {
                         if (i == 10) {
                             throw std::logic_error("consumer");
                         }
                     }),
                 std::logic_error);
    // Once the call is back no worker produces any more.
    const int after = produced->load();
    // Gives a stray worker time to raise the count.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(produced->load(), after);
    EXPECT_LT(after, 5000);
}

TEST_F(OrderedPipelineTest, WorkStartedOnAWorkerRunsThereAndNeverWaitsForThePool) {
    if (machineJobCount() < 2) {
        GTEST_SKIP() << "one processor: nothing runs on a worker";
    }
    setJobLimit(4);
    struct InnerRun {
        bool onWorker = false;
        std::thread::id worker;
        std::vector<std::size_t> order;
        std::vector<std::thread::id> threads;
    };
    // Several items for each processor, so work spread over the pool would show up as foreign
    // thread ids.
    const std::size_t innerCount = std::size_t{machineJobCount()} * 4;
    std::vector<InnerRun> runs;
    orderedPipeline(
        2,
        [&](std::size_t) {
            InnerRun run;
            run.onWorker = ThreadPool::onWorkerThread();
            run.worker = std::this_thread::get_id();
            // The inner consumer writes into this worker's local run, which is complete when the
            // inner call returns. If inner work queued for the pool instead, workers could end up
            // waiting for each other.
            orderedPipeline(
                innerCount, [](std::size_t i) { return std::make_pair(i, std::this_thread::get_id()); },
                [&](std::size_t, std::pair<std::size_t, std::thread::id> value) {
                    run.order.push_back(value.first);
                    run.threads.push_back(value.second);
                });
            return run;
        },
        [&](std::size_t, InnerRun run) { runs.push_back(std::move(run)); });
    ASSERT_EQ(runs.size(), 2u);
    for (const InnerRun& run : runs) {
        EXPECT_TRUE(run.onWorker);
        ASSERT_EQ(run.order.size(), innerCount);
        for (std::size_t i = 0; i < innerCount; ++i) {
            EXPECT_EQ(run.order[i], i);
            EXPECT_EQ(run.threads[i], run.worker);
        }
    }
    EXPECT_FALSE(ThreadPool::onWorkerThread());
}

TEST(JobCount, ParsesWholeNumbersFromOne) {
    EXPECT_EQ(parseJobCount("1"), 1u);
    EXPECT_EQ(parseJobCount("16"), 16u);
    // Too large for 64 bits, yet clamped to 1024 rather than refused.
    EXPECT_EQ(parseJobCount("99999999999999999999"), 1024u);
    for (const char* bad : {"", "0", "-1", "2x", " 2", "two", "1.5"}) {
        EXPECT_EQ(parseJobCount(bad), std::nullopt) << bad;
    }
}

TEST(JobCount, ALimitBoundsTheMachineCount) {
    setJobLimit(1);
    EXPECT_EQ(jobCount(), 1u);
    setJobLimit(100000);
    EXPECT_EQ(jobCount(), machineJobCount());
    // Zero lifts the limit. It also cleans up, since this suite has no fixture to do so.
    setJobLimit(0);
    EXPECT_GE(jobCount(), 1u);
    EXPECT_LE(jobCount(), machineJobCount());
}

} // namespace
} // namespace glyphmason::parallel
