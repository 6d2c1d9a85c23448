/*
 * Runs the export command from the option controls to the closing message, with fake controls and
 * dialogs and real files in a temporary folder. The command goes through fixed stages, and the
 * tests follow them: it checks the typed options, opens the file chooser, asks about separate cell
 * files, writes the strip, and then either offers to open it or says why it failed. A stage that
 * ends the command must leave the later ones untouched, so the tests also check which choosers,
 * messages and files are absent.
 */
#include "commands/ExportCommand.h"
#include "support/ExportFixtures.h"
#include "support/FakeUserDialogs.h"
#include "support/FilePermissions.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace glyphmason::commands {
namespace {

using session::MessageAnswer;

class ExportCommandTest : public testing::StripFixture {
protected:
    // One red picture is the whole list unless a test adds a second, so the strip is one cell wide
    // by default.
    void SetUp() override { add("open.png", testing::solidPicture(16, 16, testing::red), "CMD_OPEN"); }
};

TEST_F(ExportCommandTest, TheChooserOffersTheFiveStripTypes) {
    // No save path is queued, so the chooser counts as cancelled once it has been recorded.
    exportCommand(workingSet, controls, dialogs);

    ASSERT_EQ(dialogs.choosers.size(), 1u);
    const session::FileChooser& chooser = dialogs.choosers[0];
    EXPECT_EQ(chooser.title, "Export Image List as ...");
    EXPECT_EQ(chooser.defaultExtension, "png");
    EXPECT_FALSE(chooser.multipleSelection);
    std::vector<std::pair<std::string, std::string>> filters;
    for (const auto& filter : chooser.filters) {
        filters.emplace_back(filter.text, filter.patterns);
    }
    EXPECT_EQ(filters, (std::vector<std::pair<std::string, std::string>>{{"PNG File(*.png)", "*.png"},
                                                                         {"BMP File(*.bmp)", "*.bmp"},
                                                                         {"GIF File(*.gif)", "*.gif"},
                                                                         {"JPEG File(*.jpg)", "*.jpg"},
                                                                         {"ICON File(*.ico)", "*.ico"}}));
    EXPECT_TRUE(dialogs.messages.empty()) << "cancelling ends the command";
    EXPECT_TRUE(dialogs.focusedControls.empty());
}

TEST_F(ExportCommandTest, ARejectedOptionTakesTheFocusBeforeAnyChooserOpens) {
    struct Case {
        int box;
        unsigned value;
    };
    // Each case spoils one box and leaves the others at their defaults, so the focus can only go
    // to that box. New fakes for each case keep the records apart.
    for (const Case c : {Case{session::cellWidthBox, 300u}, Case{session::cellHeightBox, 15u},
                         Case{session::bitsPerPixelBox, 0u}}) {
        testing::FakeUserDialogs asked;
        testing::FakeOptionControls typed;
        typed.numbers[c.box] = c.value;
        // A path is ready although no chooser should open: if one did, a strip would be written
        // and the check of the folder after the loop would fail.
        asked.savePaths = {output.file("strip.png")};

        exportCommand(workingSet, typed, asked);

        EXPECT_TRUE(asked.choosers.empty()) << c.box;
        EXPECT_EQ(asked.focusedControls, std::vector<int>{c.box});
        EXPECT_TRUE(asked.messages.empty()) << c.box;
    }
    EXPECT_TRUE(testing::fileNames(output).empty());
}

TEST_F(ExportCommandTest, NoWritesOnlyTheStripInTheFormatOfTheTypedExtension) {
    // This extension is in none of the chooser's five filters, and the typed name must still be
    // kept as it is.
    dialogs.savePaths = {output.file("strip.tif")};
    dialogs.answers = {MessageAnswer::No, MessageAnswer::No};

    exportCommand(workingSet, controls, dialogs);

    // Stops the test before messages[0] is read from an empty list.
    ASSERT_GE(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Application can save every items as a image file.\nPress 'Yse' to "
                                        "perform this, 'No' to disable this");
    EXPECT_EQ(dialogs.messages[0].caption, "Confirm");
    EXPECT_EQ(dialogs.messages[0].icon, session::MessageIcon::Question);
    EXPECT_EQ(dialogs.messages[0].buttons, session::MessageButtons::YesNo);
    EXPECT_EQ(testing::fileNames(output), std::vector<std::string>{"strip.tif"});
    const auto strip = testing::readPicture(output.file("strip.tif"));
    ASSERT_TRUE(strip);
    // One cell at the default width of 24, not the picture's own 16.
    EXPECT_EQ(strip->width(), 24);
}

TEST_F(ExportCommandTest, TheStripIsWhatTheOptionControlsSay) {
    add("second.png", testing::solidPicture(16, 16, testing::blue), "CMD_SECOND");
    // Each value differs from what the other tests use by default, so a control that was ignored
    // would show in the size or the palette.
    controls.numbers[session::cellWidthBox] = 32u;
    controls.numbers[session::cellHeightBox] = 20u;
    controls.numbers[session::bitsPerPixelBox] = 8u;
    controls.checks[session::transparentBox] = 0;
    dialogs.savePaths = {output.file("strip.bmp")};
    dialogs.answers = {MessageAnswer::No, MessageAnswer::No};

    exportCommand(workingSet, controls, dialogs);

    const auto strip = testing::readPicture(output.file("strip.bmp"));
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->width(), 64);
    EXPECT_EQ(strip->height(), 20);
    EXPECT_TRUE(strip->isIndexed()) << "8 bits per pixel give a palette";
    // The middles of the two 32 x 20 cells: 32 / 2 = 16 and 32 + 16 = 48 across, 20 / 2 = 10 down.
    EXPECT_EQ(strip->pixel(16, 10), testing::red);
    EXPECT_EQ(strip->pixel(48, 10), testing::blue);
    // The command also stores the typed values in the working set's options.
    EXPECT_EQ(workingSet.options.cellWidth, 32u);
    EXPECT_EQ(workingSet.options.transparent, 0);
}

TEST_F(ExportCommandTest, YesWritesTheCellFilesToo) {
    dialogs.savePaths = {output.file("strip.png")};
    dialogs.answers = {MessageAnswer::Yes, MessageAnswer::No};

    exportCommand(workingSet, controls, dialogs);

    // The cell file is named after the item's id, not after its source file open.png.
    EXPECT_EQ(testing::fileNames(output), (std::vector<std::string>{"CMD_OPEN.png", "strip.png"}));
    EXPECT_EQ(dialogs.messageTexts().back(), "Export successfully! Do you want open it?");
}

TEST_F(ExportCommandTest, AFailureSaysUnderItsMessageWhichFileAndWhy) {
    // With a second item, cells of 256 give a strip of 512 x 256: too wide for ICO, but not for
    // GIF.
    add("second.png", testing::solidPicture(16, 16, testing::blue), "CMD_SECOND");
    const std::string readOnly = output.file("locked");
    std::filesystem::create_directory(readOnly);
    // Without the write right no file can be created inside. The execute right has to stay,
    // because the exists() check at the end of the loop must be able to look into the folder.
    std::filesystem::permissions(readOnly,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // An empty cause marks the case that is expected to succeed.
    struct Case {
        std::string target;
        unsigned cellSize;
        std::string cause;
    };
    // The first case needs the permission bits to count, and a process running as root is normally
    // exempt from them.
    const testing::ObeyFilePermissions obey;
    for (const Case& c :
         {Case{readOnly + "/strip.png", 24u, "Permission denied"},
          Case{output.file("strip.ico"), 256u,
               "an ICO picture holds at most 256 pixels a side, the strip would be 512 x 256"},
          Case{output.file("strip.gif"), 256u, ""}}) {
        testing::FakeUserDialogs asked;
        testing::FakeOptionControls typed;
        typed.numbers[session::cellWidthBox] = c.cellSize;
        typed.numbers[session::cellHeightBox] = c.cellSize;
        asked.savePaths = {c.target};
        // The second No is for the offer to open, which the GIF case reaches.
        asked.answers = {MessageAnswer::No, MessageAnswer::No};

        exportCommand(workingSet, typed, asked);

        const std::string last = asked.messageTexts().back();
        if (c.cause.empty()) {
            EXPECT_EQ(last, "Export successfully! Do you want open it?") << "a GIF holds 512 x 256";
            continue;
        }
        EXPECT_EQ(last, "Export failed!\n" + c.target + ": " + c.cause);
        EXPECT_EQ(asked.messages.back().icon, session::MessageIcon::Error);
        // A failed export must not leave a partial file under the chosen name.
        EXPECT_FALSE(std::filesystem::exists(c.target));
    }
    // Gives the owner full rights again, so that the folder can be cleared away like any other.
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_all);
}

} // namespace
} // namespace glyphmason::commands
