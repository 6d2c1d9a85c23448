/*
 * Drives a progress reporter with a hand-moved clock and compares the exact text it writes to a
 * string stream. A test announces a stage and its counts, moves the time on between them, and
 * checks the stream after finish.
 */
#include "cli/Progress.h"

#include <gtest/gtest.h>

#include <sstream>

namespace glyphmason::cli {
namespace {

using namespace std::chrono_literals;

class ProgressTest : public ::testing::Test {
protected:
    std::chrono::steady_clock::time_point now{};
    // Captures this and reads now at the moment of the call, so adding to now in a test is what
    // makes time pass for the reporter.
    Progress::Clock clock = [this] { return now; };
    std::ostringstream stream;
};

TEST_F(ProgressTest, StaysSilentDuringTheFirstSecond) {
    Progress progress(stream, true, clock);
    progress.stage("loading pictures", 10);
    now += 900ms;
    progress.advance(9);
    progress.finish();
    EXPECT_EQ(stream.str(), "");
}

TEST_F(ProgressTest, ShowsStageAndCountOnOneLineOnceASecondHasPassed) {
    Progress progress(stream, true, clock);
    progress.stage("loading pictures", 10);
    // Once 1100 ms have passed, 4/10 is drawn; 10 ms later step 5 is dropped, while 10 of 10 is
    // drawn after another 10 ms.
    now += 1100ms;
    progress.advance(4);
    now += 10ms;
    progress.advance(5); // too soon to redraw
    now += 10ms;
    progress.advance(10); // the last step is always shown
    progress.stage("composing the strip");
    progress.finish();
    EXPECT_EQ(stream.str(), "\r\x1b[Kglyphmason-cli: loading pictures 4/10"
                            "\r\x1b[Kglyphmason-cli: loading pictures 10/10"
                            "\r\x1b[Kglyphmason-cli: composing the strip\n");
}

TEST_F(ProgressTest, ShowsNothingWhenNotATerminal) {
    Progress progress(stream, false, clock);
    now += 5s;
    progress.stage("loading the workspace");
    progress.advance(3);
    progress.finish();
    EXPECT_EQ(stream.str(), "");
}

} // namespace
} // namespace glyphmason::cli
