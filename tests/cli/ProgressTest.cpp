/*
 * Checks when Progress writes its status line, which control characters it uses, and how
 * progressStyle picks a style. No test sleeps: Progress reads the time through the fixture's
 * clock, and a test moves `now` forward between calls. The output goes to a string stream, so the
 * expected texts spell out each carriage return and erase sequence.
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
    // Captures the fixture, not a time, so a change to `now` is seen by a Progress that already
    // exists.
    Progress::Clock clock = [this] { return now; };
    std::ostringstream stream;
};

TEST_F(ProgressTest, StaysSilentDuringTheFirstSecond) {
    Progress progress(stream, ProgressStyle::Erasing, clock);
    progress.stage("loading pictures", 10);
    now += 900ms;
    progress.advance(9);
    // Finishing a line that was never shown must not write a newline either.
    progress.finish();
    EXPECT_EQ(stream.str(), "");
}

TEST_F(ProgressTest, ShowsStageAndCountOnOneLineOnceASecondHasPassed) {
    Progress progress(stream, ProgressStyle::Erasing, clock);
    progress.stage("loading pictures", 10);
    now += 1100ms;
    progress.advance(4);
    now += 10ms;
    progress.advance(5); // too soon to redraw
    now += 10ms;
    progress.advance(10); // the last step is always shown
    // A new stage is drawn at once, though no time has passed since 10/10, and without a total it
    // shows no count.
    progress.stage("composing the strip");
    progress.finish();
    EXPECT_EQ(stream.str(), "\r\x1b[Kglyphmason-cli: loading pictures 4/10"
                            "\r\x1b[Kglyphmason-cli: loading pictures 10/10"
                            "\r\x1b[Kglyphmason-cli: composing the strip\n");
}

TEST_F(ProgressTest, ShowsNothingWhenNotATerminal) {
    Progress progress(stream, ProgressStyle::None, clock);
    // Well past the first second, so the silence can only come from the style.
    now += 5s;
    progress.stage("loading the workspace");
    progress.advance(3);
    progress.finish();
    EXPECT_EQ(stream.str(), "");
}

TEST_F(ProgressTest, WithoutEscapesSpacesCoverTheLongerLineBefore) {
    Progress progress(stream, ProgressStyle::Plain, clock);
    now += 2s;
    progress.stage("loading the workspace", 10);
    progress.stage("composing");
    progress.finish();
    // "loading the workspace 0/10" has 26 characters and "composing" 9, so 17 spaces wipe the
    // rest.
    EXPECT_EQ(stream.str(), "\rglyphmason-cli: loading the workspace 0/10"
                            "\rglyphmason-cli: composing                 \n");
}

TEST(ProgressStyleTest, FollowsTheTerminalAndWhatIsAsked) {
    struct Case {
        ProgressWhen when;
        bool isTerminal;
        std::string_view term;
        bool noColour;
        ProgressStyle style;
    };
    // Under Auto, no terminal, an empty name or "dumb" gives None; Always falls back to Plain for
    // no terminal or "dumb". The no-colour flag turns Erasing into Plain under both.
    const Case cases[] = {
        {ProgressWhen::Auto, true, "xterm-256color", false, ProgressStyle::Erasing},
        {ProgressWhen::Auto, true, "xterm", true, ProgressStyle::Plain},
        {ProgressWhen::Auto, true, "dumb", false, ProgressStyle::None},
        {ProgressWhen::Auto, true, "", false, ProgressStyle::None},
        {ProgressWhen::Auto, false, "xterm", false, ProgressStyle::None},
        {ProgressWhen::Never, true, "xterm", false, ProgressStyle::None},
        {ProgressWhen::Always, false, "xterm", false, ProgressStyle::Plain},
        {ProgressWhen::Always, true, "dumb", false, ProgressStyle::Plain},
        {ProgressWhen::Always, true, "xterm", true, ProgressStyle::Plain},
        {ProgressWhen::Always, true, "xterm", false, ProgressStyle::Erasing},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(progressStyle(each.when, each.isTerminal, each.term, each.noColour), each.style)
            << int(each.when) << " " << each.isTerminal << " '" << each.term << "' " << each.noColour;
    }
}

} // namespace
} // namespace glyphmason::cli
