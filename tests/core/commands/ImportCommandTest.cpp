/*
 * Tests the import command, which cuts a toolbar strip into tiles and adds them to the list. One
 * test cancels the chooser and expects silence; the other follows a strip through the key question
 * to the tile files on disk.
 */
#include "commands/ImportCommand.h"

#include "support/ExportFixtures.h"
#include "support/FakeUserDialogs.h"

#include <gtest/gtest.h>

namespace glyphmason::commands {
namespace {

using exporting::ImportStatus;
using session::MessageAnswer;

class ImportCommandTest : public ::testing::Test {
protected:
    testing::TempDir folder;
    session::WorkingSet workingSet;
    testing::FakeUserDialogs dialogs;
};

TEST_F(ImportCommandTest, TheChooserAsksForOnePictureAndCancelEndsSilently) {
    EXPECT_EQ(importCommand(workingSet, dialogs), ImportStatus::Cancelled);

    ASSERT_EQ(dialogs.choosers.size(), 1u);
    EXPECT_EQ(dialogs.choosers[0].title, "Import toolbar bitmap ...");
    EXPECT_EQ(dialogs.choosers[0].filters.size(), model::pictureFileFilters().size());
    EXPECT_EQ(dialogs.choosers[0].filters[0].patterns, model::pictureFileFilters()[0].patterns);
    EXPECT_FALSE(dialogs.choosers[0].multipleSelection);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ImportCommandTest, TheChosenStripIsCutAfterTheKeyQuestion) {
    imaging::Raster strip = testing::solidPicture(32, 16, testing::red);
    // A single pixel in another colour marks the key: it becomes transparent in the first tile,
    // while the red at (8, 8) stays opaque.
    strip.setPixel(0, 0, testing::magenta);
    dialogs.openPaths = {{testing::writePicture(folder, "tools.bmp", strip)}};
    dialogs.answers = {MessageAnswer::No};

    EXPECT_EQ(importCommand(workingSet, dialogs), ImportStatus::Success);

    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].buttons, session::MessageButtons::YesNo);
    EXPECT_EQ(dialogs.messages[1].caption, "Information");
    // 32 pixels of width give two tiles of 16, numbered from 001 and written beside the strip.
    ASSERT_EQ(workingSet.list.itemCount(), 2);
    EXPECT_EQ(workingSet.list.items()[1].path, folder.file("tools-002.png"));
    const auto first = testing::readPicture(folder.file("tools-001.png"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->alphaAt(0, 0), 0) << "the top-left colour is the key";
    EXPECT_EQ(first->alphaAt(8, 8), 255);
}

} // namespace
} // namespace glyphmason::commands
