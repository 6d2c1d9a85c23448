/*
 * Runs the add, convert, export, import and load commands with a user who cancels partway, and
 * checks what each leaves behind. A test sets `cancelAfterSteps` on the fake dialogs, runs the
 * command and looks at the list, the folders and the recorded questions. The commands differ on
 * purpose in what they keep: adding and importing keep the finished items and an export its
 * finished cell files, while converting and loading change nothing. In no case does a cancel count
 * as an error to report.
 */
#include "commands/AddFilesCommand.h"
#include "commands/ExportCommand.h"
#include "commands/ImportCommand.h"
#include "commands/LoadCommand.h"
#include "commands/ToPngCommand.h"
#include "support/ExportFixtures.h"
#include "support/FakeUserDialogs.h"
#include "workspace/UnsavedChanges.h"
#include "workspace/WorkspaceFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace glyphmason::commands {
namespace {

using session::MessageAnswer;

// Five pictures in `sources`, added to the list, and what a command needs to run on them.
class CancelledCommandsTest : public testing::StripFixture {
protected:
    void SetUp() override {
        for (const char* name : {"one", "two", "three", "four", "five"}) {
            paths.push_back(testing::writePicture(sources, std::string(name) + ".bmp",
                                                  testing::solidPicture(16, 16, testing::red)));
        }
    }

    // Kept out of SetUp because the tests of the add command need an empty list. A failed
    // assertion here leaves only this helper, and the test itself goes on.
    void addAll() {
        for (const std::string& path : paths) {
            ASSERT_TRUE(workingSet.list.addFile(path));
        }
    }

    // An id is "CMD_" and the file's name in capitals, so the ids tell which files were added and
    // in what order.
    [[nodiscard]] std::vector<std::string> ids() const {
        std::vector<std::string> result;
        for (const model::ImageItem& item : workingSet.list.items()) {
            result.push_back(item.id);
        }
        return result;
    }

    std::vector<std::string> paths;
};

TEST_F(CancelledCommandsTest, AddKeepsTheItemsAddedBeforeTheCancel) {
    dialogs.openPaths = {paths};
    // Two steps are two whole pictures, so the cancel falls between items and the second one still
    // has its image.
    dialogs.cancelAfterSteps = 2;

    EXPECT_EQ(addFilesCommand(workingSet, dialogs), 2);

    EXPECT_EQ(ids(), (std::vector<std::string>{"CMD_ONE", "CMD_TWO"}));
    EXPECT_TRUE(workingSet.list.items()[1].hasValidImage());
    EXPECT_EQ(dialogs.taskLabels, std::vector<std::string>{"Adding pictures ..."});
}

TEST_F(CancelledCommandsTest, EveryCommandReportsItsStepsToTheEnd) {
    dialogs.openPaths = {paths};
    EXPECT_EQ(addFilesCommand(workingSet, dialogs), 5);
    toPngCommand(workingSet, dialogs);
    dialogs.savePaths = {output.file("strip.png")};
    // The first No declines the cell files, the second the offer to open the strip.
    dialogs.answers = {MessageAnswer::No, MessageAnswer::No};
    exportCommand(workingSet, controls, dialogs);

    EXPECT_EQ(dialogs.taskLabels, (std::vector<std::string>{"Adding pictures ...", "Converting to PNG ...",
                                                            "Exporting the strip ..."}));
    // The export counts its five cells once composed and once encoded.
    EXPECT_EQ(dialogs.lastSteps, (std::vector<std::pair<int, int>>{{5, 5}, {5, 5}, {10, 10}}));
}

TEST_F(CancelledCommandsTest, ACancelledExportWritesNoStripAndSaysNothing) {
    addAll();
    dialogs.savePaths = {output.file("strip.png")};
    // One answer is enough: the offer to open comes only after a successful export.
    dialogs.answers = {MessageAnswer::Yes};
    dialogs.cancelAfterSteps = 2;

    exportCommand(workingSet, controls, dialogs);

    EXPECT_FALSE(std::filesystem::exists(output.file("strip.png")));
    // Only the cell-file question was asked: no error, no offer to open.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, "Confirm");
    EXPECT_TRUE(dialogs.openedFiles.empty());
    // The cell files written before the cancel stay; none is written after it.
    EXPECT_EQ(testing::fileNames(output), (std::vector<std::string>{"CMD_ONE.png", "CMD_TWO.png"}));
}

TEST_F(CancelledCommandsTest, ACancelWhileTheStripIsEncodedWritesNothingAndSaysNothing) {
    addAll();
    dialogs.savePaths = {output.file("strip.png")};
    dialogs.answers = {MessageAnswer::No};
    // Five steps compose the cells; the sixth is the encoding's.
    dialogs.cancelAfterSteps = 6;

    exportCommand(workingSet, controls, dialogs);

    // The cell files were declined, so even a partly written strip would show up here.
    EXPECT_TRUE(testing::fileNames(output).empty());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, "Confirm");
    EXPECT_TRUE(dialogs.openedFiles.empty());
}

TEST_F(CancelledCommandsTest, ACancelledToPngPutsNoFileInPlaceAndAsksNothing) {
    addAll();
    dialogs.cancelAfterSteps = 1;

    toPngCommand(workingSet, dialogs);

    // The names come back sorted. Only the five originals are there, so the one picture converted
    // before the cancel has left no PNG behind.
    EXPECT_EQ(testing::fileNames(sources),
              (std::vector<std::string>{"five.bmp", "four.bmp", "one.bmp", "three.bmp", "two.bmp"}));
    EXPECT_TRUE(dialogs.writeQuestions.empty());
    EXPECT_TRUE(dialogs.writtenReports.empty());
    // The wait cursor must be taken back on the cancelled path too.
    EXPECT_EQ(dialogs.waitCursorChanges, (std::vector<bool>{true, false}));
}

TEST_F(CancelledCommandsTest, ACancelledImportKeepsTheTilesAddedAndReportsNoSuccess) {
    // The strip is wide enough for four 16 x 16 tiles, so a cancel after two falls in the middle
    // of the import.
    imaging::Raster strip = testing::solidPicture(64, 16, testing::red);
    strip.setPixel(0, 0, testing::magenta);
    dialogs.openPaths = {{testing::writePicture(output, "tools.bmp", strip)}};
    dialogs.answers = {MessageAnswer::No};
    dialogs.cancelAfterSteps = 2;

    EXPECT_EQ(importCommand(workingSet, dialogs), exporting::ImportStatus::Cancelled);

    EXPECT_EQ(ids(), (std::vector<std::string>{"CMD_TOOLS-001", "CMD_TOOLS-002"}));
    EXPECT_FALSE(std::filesystem::exists(output.file("tools-003.png")));
    // Only the key question.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].buttons, session::MessageButtons::YesNo);
}

TEST_F(CancelledCommandsTest, ACancelledLoadChangesNothing) {
    addAll();
    const std::string workspacePath = output.file("work.jex");
    ASSERT_EQ(workspace::saveWorkspaceTo(workingSet, workspacePath), workspace::SaveStatus::Success);
    // The file now holds five items and the list one, so a load that touched the list before it
    // was complete would change the ids. The selection is set to be checked in the same way.
    workingSet.list.items().resize(1);
    workingSet.list.selectAll();
    // Nothing unsaved, so the load asks nothing first.
    workspace::markSaved(workingSet);
    dialogs.openPaths = {{workspacePath}};
    dialogs.cancelAfterSteps = 3;

    EXPECT_EQ(loadCommand(workingSet, dialogs), workspace::LoadStatus::Cancelled);

    EXPECT_EQ(ids(), std::vector<std::string>{"CMD_ONE"});
    EXPECT_TRUE(workingSet.list.isSelected(0));
    EXPECT_TRUE(dialogs.messages.empty());

    // The same file loads once the cancel is lifted, which shows that the cancel stopped the first
    // load and not the file.
    dialogs.cancelAfterSteps.reset();
    dialogs.openPaths = {{workspacePath}};
    EXPECT_EQ(loadCommand(workingSet, dialogs), workspace::LoadStatus::Success);
    EXPECT_EQ(ids().size(), 5u);
}

} // namespace
} // namespace glyphmason::commands
