/*
 * Runs the command line where some output cannot be written, then checks the exit status, the
 * exact error text and the files left behind. Each case of the table gets its own temporary folder
 * holding two pictures and a read-only subfolder with copies of them. The subfolder is locked
 * after it is filled and unlocked right after the run. A separate test moves a workspace together
 * with its pictures and expects a warning, not a failure.
 */
#include "CliTestSupport.h"

#include "support/TempDir.h"
#include "workspace/WorkspaceFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace glyphmason::cli::testing {
namespace {

namespace fs = std::filesystem;
using imaging::Rgb;

constexpr Rgb red{255, 0, 0};

// Every file a run was asked to write and did not is named with the system's cause, and the run
// fails; what could be written is.
TEST(CliUnwrittenFiles, EachIsNamedWithItsCauseAndTheRunFails) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        // A function, because a message may hold the full path of a folder that exists only once
        // the loop has made it.
        std::function<std::string(const fs::path& folder)> err;
        std::set<std::string> written; // files of the working folder afterwards
    };
    const std::vector<Case> cases{
        {"topng into a read-only folder",
         {"topng", "ro/p.png"},
         [](const fs::path& folder) {
             return "glyphmason-cli: " + (folder / "ro/16-16-p.png").string() +
                    ": To PNG failed: Permission denied\n";
         },
         {"p.png", "ro", "t.png"}},
        {"import into a read-only folder",
         {"import", "ro/t.png", "--key", "FF0000"},
         [](const fs::path& folder) {
             // The 32 x 16 strip holds two cells, so two files fail. Both are reported: the first
             // failure does not end the import.
             return "glyphmason-cli: " + (folder / "ro/t-001.png").string() +
                    ": Import failed: Permission denied\nglyphmason-cli: " +
                    (folder / "ro/t-002.png").string() + ": Import failed: Permission denied\n";
         },
         {"p.png", "ro", "t.png"}},
        {"export into a read-only folder",
         {"export", "p.png", "-o", "ro/s.png"},
         [](const fs::path&) {
             return std::string("glyphmason-cli: ro/s.png: Export failed: Permission denied\n");
         },
         {"p.png", "ro", "t.png"}},
        {"export whose cell files cannot all be written",
         {"export", "p.png", "t.png", "-o", "s.png", "--cells"},
         [](const fs::path&) {
             // A directory already bears this cell file's name. The strip and the other cell file
             // are still written, as the set below shows.
             return std::string("glyphmason-cli: CMD_P.png: Export failed: Is a directory\n");
         },
         {"CMD_P.png", "CMD_T.png", "p.png", "ro", "s.png", "t.png"}},
        {"import into a workspace that cannot be written",
         {"import", "t.png", "--key", "FF0000", "-w", "ro/set.jex"},
         [](const fs::path&) {
             // The set below has no t-001.png, so an import that cannot save its workspace leaves
             // no cut pictures either.
             return std::string(
                 "glyphmason-cli: ro/set.jex: the workspace cannot be written: Permission denied\n");
         },
         {"p.png", "ro", "t.png"}},
    };
    for (const auto& c : cases) {
        glyphmason::testing::TempDir folder;
        writePicture(folder.file("p.png"), 16, 16, [](int, int) { return red; });
        writePicture(folder.file("t.png"), 32, 16, [](int x, int) { return x < 16 ? red : Rgb{0, 0, 255}; });
        fs::create_directory(folder.file("ro"));
        fs::copy_file(folder.file("p.png"), folder.file("ro/p.png"));
        fs::copy_file(folder.file("t.png"), folder.file("ro/t.png"));
        // Readable but closed to new files. Root ignores these bits, so the expected failures need
        // an ordinary user.
        fs::permissions(folder.file("ro"), fs::perms(0555));
        // The expected set also selects the case that needs the blocking directory.
        if (c.written.count("CMD_P.png") != 0) {
            fs::create_directory(folder.file("CMD_P.png"));
        }

        const auto result = runCli(c.arguments, folder.path());
        // Unlocked before the checks, since files can be deleted only from a writable folder.
        fs::permissions(folder.file("ro"), fs::perms(0755));
        EXPECT_EQ(result.status, 1) << c.name;
        EXPECT_EQ(result.err, c.err(folder.path())) << c.name;
        EXPECT_EQ(filesIn(folder.path()), c.written) << c.name;
        EXPECT_EQ(filesIn(folder.file("ro")), (std::set<std::string>{"p.png", "t.png"})) << c.name;
    }
}

TEST(CliUnwrittenFiles, AWorkspaceMovedWithItsPicturesIsLoadedFromItsNewPlace) {
    glyphmason::testing::TempDir folder;
    fs::create_directories(folder.file("old/icons"));
    writePicture(folder.file("old/icons/p.png"), 16, 16, [](int, int) { return red; });
    ASSERT_EQ(runCli({"new", "old/set.jex", "old/icons/p.png"}, folder.path()).status, 0);
    // From here on the picture's path from the time of `new` leads nowhere.
    fs::rename(folder.file("old"), folder.file("new"));

    const auto result = runCli({"export", "new/set.jex", "-o", "s.png"}, folder.path());
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "glyphmason-cli: warning: " + folder.file("old/icons/p.png") +
                              ": cannot be opened; the picture found at " + folder.file("new/icons/p.png") +
                              " beside the workspace is used instead\n");
    // One cell at the default width of 24, though the picture is 16 wide.
    EXPECT_EQ(decodePicture(folder.file("s.png")).width(), 24);
}

} // namespace
} // namespace glyphmason::cli::testing
