/*
 * Runs `export --watch` as a child process and follows it through the lines it prints to its error
 * output. Each test starts from a workspace of two pictures and waits for the starting lines
 * before it changes a file, so that the change meets a running watch. The line count is
 * cumulative: a normal start gives 2, and each later export adds 1. The strip is decoded only
 * after the awaited line, as an earlier look could find the old one.
 */
#include "CliTestSupport.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <thread>

namespace glyphmason::cli::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr imaging::Rgb red{255, 0, 0};
constexpr imaging::Rgb blue{0, 0, 255};
constexpr imaging::Rgb green{0, 200, 0};

// Long enough for a loaded machine running the sanitizers' builds; a working watch answers in
// milliseconds.
constexpr auto patience = 20s;

// Counts line ends, so a last line still without its '\n' does not count.
std::size_t lineCount(const std::string& text) {
    return std::size_t(std::count(text.begin(), text.end(), '\n'));
}

class CliWatch : public ::testing::Test {
protected:
    glyphmason::testing::TempDir folder;

    void SetUp() override {
        fs::create_directory(folder.file("icons"));
        writePicture(folder.file("icons/open.png"), 16, 16, [](int, int) { return red; });
        writePicture(folder.file("icons/save.png"), 16, 16, [](int, int) { return blue; });
        // open.png is named first and so becomes the first cell, which firstCell() reads. A
        // failure here keeps the test body from running.
        ASSERT_EQ(runCli({"new", "set.jex", "icons/open.png", "icons/save.png"}, folder.path()).status, 0);
    }

    // The colour of the first cell's centre in the strip.
    imaging::Rgb firstCell() { return decodePicture(folder.file("tb.png")).pixel(12, 12); }
};

TEST_F(CliWatch, ExportsAgainAfterEachChangeAndStopsOnInterrupt) {
    RunningCli watch({"export", "set.jex", "-o", "tb.png", "--watch"}, folder.path());
    ASSERT_TRUE(watch.waitForLines(2, patience)) << watch.err();
    const std::string started = watch.err();
    // Only the beginning is compared, because the time that follows differs from run to run.
    EXPECT_TRUE(started.starts_with("glyphmason-cli: exported tb.png, 1 file written in ")) << started;
    // The workspace and its two pictures make 3.
    EXPECT_NE(started.find("\nglyphmason-cli: watching 3 files; Ctrl+C stops\n"), std::string::npos)
        << started;
    EXPECT_EQ(firstCell(), red);

    // Written in place.
    writePicture(folder.file("icons/open.png"), 16, 16, [](int, int) { return green; });
    ASSERT_TRUE(watch.waitForLines(3, patience)) << watch.err();
    EXPECT_EQ(firstCell(), green);

    // Saved as editors save: a new file renamed over the old one.
    writePicture(folder.file("icons/open.new.png"), 16, 16, [](int, int) { return blue; });
    // The path now leads to a different file, so a watch held on the old file alone would miss
    // this change and later ones.
    fs::rename(folder.file("icons/open.new.png"), folder.file("icons/open.png"));
    ASSERT_TRUE(watch.waitForLines(4, patience)) << watch.err();
    EXPECT_EQ(firstCell(), blue);

    // A file beside the pictures that the workspace does not name changes nothing.
    writePicture(folder.file("icons/other.png"), 16, 16, [](int, int) { return red; });
    // An export that must not happen cannot be waited for, so it is given time to show itself.
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(lineCount(watch.err()), 4u) << watch.err();

    watch.signal(SIGINT);
    const CliResult stopped = watch.wait();
    EXPECT_EQ(stopped.status, 0);
    EXPECT_EQ(stopped.out, "");
    // The last message is still an export report, which shows that the interrupt prints nothing of
    // its own.
    const std::string lastLine = stopped.err.substr(stopped.err.rfind("glyphmason-cli: "));
    EXPECT_TRUE(lastLine.starts_with("glyphmason-cli: exported tb.png, 1 file written in ")) << stopped.err;
}

TEST_F(CliWatch, ChangesCloseTogetherMakeOneExport) {
    RunningCli watch({"export", "set.jex", "-o", "tb.png", "--watch"}, folder.path());
    ASSERT_TRUE(watch.waitForLines(2, patience)) << watch.err();
    // Made beforehand, so that the three changes are three renames in a row.
    writePicture(folder.file("open-green.png"), 16, 16, [](int, int) { return green; });
    writePicture(folder.file("save-green.png"), 16, 16, [](int, int) { return green; });
    writePicture(folder.file("open-blue.png"), 16, 16, [](int, int) { return blue; });
    fs::rename(folder.file("open-green.png"), folder.file("icons/open.png"));
    fs::rename(folder.file("save-green.png"), folder.file("icons/save.png"));
    // The second change to open.png. Blue in the strip shows that the single export used the final
    // state and not the green one before it.
    fs::rename(folder.file("open-blue.png"), folder.file("icons/open.png"));
    ASSERT_TRUE(watch.waitForLines(3, patience)) << watch.err();
    std::this_thread::sleep_for(300ms);
    // 2 lines from the start and 1 for all three renames.
    EXPECT_EQ(lineCount(watch.err()), 3u) << watch.err();
    EXPECT_EQ(firstCell(), blue);
}

TEST_F(CliWatch, AnInterruptDuringAnExportLetsItFinishAndLeavesNoPartialFile) {
    // Four sizes in three states make 12 strips and a manifest, which gives the signal a longer
    // export to fall into.
    RunningCli watch({"export", "set.jex", "-o", "tb.png", "--sizes", "16,24,32,48", "--disabled", "--hot",
                      "--manifest", "tb.json", "--watch"},
                     folder.path());
    ASSERT_TRUE(watch.waitForLines(2, patience)) << watch.err();
    const auto before = filesIn(folder.path());
    writePicture(folder.file("icons/open.png"), 16, 16, [](int, int) { return green; });
    // Past the quiet before the export, while it may be under way.
    std::this_thread::sleep_for(60ms);
    watch.signal(SIGINT);
    const CliResult stopped = watch.wait();
    EXPECT_EQ(stopped.status, 0) << stopped.err;
    // Shows leftovers under new names. A strip cut short would keep its name, so each one is
    // decoded below as well.
    EXPECT_EQ(filesIn(folder.path()), before);
    for (const char* size : {"16", "24", "32", "48"}) {
        for (const char* state : {"", "-disabled", "-hot"}) {
            EXPECT_NO_THROW(
                static_cast<void>(decodePicture(folder.file(std::string("tb-") + size + state + ".png"))))
                << size << state;
        }
    }
}

TEST_F(CliWatch, AWorkspaceThatCannotBeReadIsWatchedUntilItCan) {
    RunningCli watch({"export", "broken.jex", "-o", "tb.png", "--watch"}, folder.path());
    // A failed start prints the cause and the failure on separate lines, so it takes 3 lines
    // instead of 2, and the next export makes 4.
    ASSERT_TRUE(watch.waitForLines(3, patience)) << watch.err();
    EXPECT_NE(
        watch.err().find("glyphmason-cli: broken.jex: no such file\nglyphmason-cli: export failed: tb.png"),
        std::string::npos)
        << watch.err();
    fs::copy_file(folder.file("set.jex"), folder.file("broken.jex"));
    ASSERT_TRUE(watch.waitForLines(4, patience)) << watch.err();
    EXPECT_EQ(firstCell(), red);
    // SIGTERM ends the watch with status 0, just as SIGINT does.
    watch.signal(SIGTERM);
    EXPECT_EQ(watch.wait().status, 0);
}

} // namespace
} // namespace glyphmason::cli::testing
