/*
 * Runs toolbarSetCommand on two 16 x 16 pictures and checks which files appear around the chosen
 * strip and what the user is told. The base fixture supplies the working set, controls, dialogs
 * and output folder; a test queues the path of the strip, fills a ToolbarSetChoice and makes one
 * call. The names of the other outputs derive from that path, with a suffix for the size when
 * sizes are given. The later tests cover sizes that are refused and a manifest that cannot be
 * written.
 */
#include "commands/ToolbarSetCommand.h"
#include "support/ExportFixtures.h"
#include "support/FakeUserDialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace glyphmason::commands {
namespace {

class ToolbarSetCommandTest : public testing::StripFixture {
protected:
    // The ids become the names of the cell files, and the count of two enters the strip dimensions
    // expected below.
    void SetUp() override {
        add("open.png", testing::solidPicture(16, 16, testing::red), "CMD_OPEN");
        add("save.png", testing::solidPicture(16, 16, testing::blue), "CMD_SAVE");
    }
};

TEST_F(ToolbarSetCommandTest, WritesEverythingTheChoiceAsksForBesideTheChosenStrip) {
    dialogs.savePaths = {output.file("tb.png")};
    ToolbarSetChoice choice;
    choice.sizes = "16,20x32";
    choice.layout.vertical = true;
    choice.layout.padding = 1;
    choice.cellFiles = true;
    choice.disabled = true;
    choice.manifest = true;
    choice.header = true;
    choice.resource = true;

    toolbarSetCommand(workingSet, controls, dialogs, choice);

    // One chooser serves for the whole set, since the other names are made from tb.png.
    EXPECT_EQ(dialogs.choosers.size(), 1u);
    EXPECT_EQ(dialogs.messageTexts(), std::vector<std::string>{"Export successfully! Do you want open it?"})
        << "no question about cell files: the choice holds it";
    // Each of the two sizes gives a folder with two cell files, plus a normal and a disabled
    // strip, both as PNG and as BMP: 7 entries a size. The header, manifest, resource script and
    // its header exist once for the set, so 2 * 7 + 4 = 18.
    EXPECT_EQ(testing::fileNames(output),
              (std::vector<std::string>{"tb-16", "tb-16-disabled.bmp", "tb-16-disabled.png", "tb-16.bmp",
                                        "tb-16.png", "tb-16/CMD_OPEN.png", "tb-16/CMD_SAVE.png", "tb-20x32",
                                        "tb-20x32-disabled.bmp", "tb-20x32-disabled.png", "tb-20x32.bmp",
                                        "tb-20x32.png", "tb-20x32/CMD_OPEN.png", "tb-20x32/CMD_SAVE.png",
                                        "tb-resource.h", "tb.h", "tb.json", "tb.rc"}))
        << "the resource script comes with its BMP strips and its resource header";
    const auto strip = testing::readPicture(output.file("tb-20x32.png"));
    ASSERT_TRUE(strip);
    // Padding surrounds each cell: the width is 20 + 2 * 1 = 22, and two stacked cells make 2 *
    // (32 + 2 * 1) = 68.
    EXPECT_EQ(strip->width(), 22);
    EXPECT_EQ(strip->height(), 68);
}

TEST_F(ToolbarSetCommandTest, WrongSizesAreReportedBeforeTheChooser) {
    // The message quotes the entry at fault, not the whole text. 300 is above the limit, x is no
    // number, and 24 is within the range but repeated.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"16,300", "Sizes are N or WxH from 16 to 256, separated by commas; \"300\" is none!"},
        {"16,x", "Sizes are N or WxH from 16 to 256, separated by commas; \"x\" is none!"},
        {"24,24", "The size \"24\" is given twice!"},
    };
    for (const auto& [sizes, text] : cases) {
        // Recorded messages pile up in the fake, and one message is expected per case, so each
        // case gets its own.
        testing::FakeUserDialogs fresh;
        ToolbarSetChoice choice;
        choice.sizes = sizes;
        toolbarSetCommand(workingSet, controls, fresh, choice);
        EXPECT_TRUE(fresh.choosers.empty()) << sizes;
        EXPECT_EQ(fresh.messageTexts(), std::vector<std::string>{text});
        ASSERT_EQ(fresh.messages.size(), 1u);
        EXPECT_EQ(fresh.messages[0].icon, session::MessageIcon::Error);
    }
    EXPECT_TRUE(testing::fileNames(output).empty());
}

TEST_F(ToolbarSetCommandTest, AnEmptyChoiceWritesTheOneStripAsExportDoes) {
    dialogs.savePaths = {output.file("tb.png")};

    toolbarSetCommand(workingSet, controls, dialogs, ToolbarSetChoice{});

    // Without sizes there is one strip and its name stays as chosen, with no size suffix.
    EXPECT_EQ(testing::fileNames(output), std::vector<std::string>{"tb.png"});
    const auto strip = testing::readPicture(output.file("tb.png"));
    ASSERT_TRUE(strip);
    // Two cells of 24 side by side give 2 * 24 = 48, although the pictures themselves are 16 x 16.
    EXPECT_EQ(strip->width(), 48);
    EXPECT_EQ(strip->height(), 24);
}

TEST_F(ToolbarSetCommandTest, EachSizeTheFormatCanHoldIsWrittenAndEachOtherIsNamedWithItsReason) {
    dialogs.savePaths = {output.file("tb.ico")};
    ToolbarSetChoice choice;
    // With two cells, 16 makes a strip of 32 x 16, which an ICO can hold, while 256 makes one of
    // 512 x 256, which it cannot.
    choice.sizes = "16,256";
    choice.disabled = true;
    choice.manifest = true;

    toolbarSetCommand(workingSet, controls, dialogs, choice);

    EXPECT_EQ(testing::fileNames(output),
              (std::vector<std::string>{"tb-16-disabled.ico", "tb-16.ico", "tb.json"}));
    const std::string refusal =
        ": an ICO picture holds at most 256 pixels a side, the strip would be 512 x 256";
    // The normal and the disabled strip are refused separately, each under its own path. The
    // warning comes first, and the usual success question still follows because size 16 was
    // written.
    EXPECT_EQ(dialogs.messageTexts(),
              (std::vector<std::string>{"Some sizes were not written:\n" + output.file("tb-256.ico") +
                                            refusal + "\n" + output.file("tb-256-disabled.ico") + refusal,
                                        "Export successfully! Do you want open it?"}));
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].icon, session::MessageIcon::Warning);
    // The manifest lists the strips written, and only those.
    std::ifstream file(output.file("tb.json"));
    const std::string manifest{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_NE(manifest.find("tb-16.ico"), std::string::npos);
    // The name is searched without its extension so that the disabled strip of that size is
    // covered too.
    EXPECT_EQ(manifest.find("tb-256"), std::string::npos) << manifest;
}

TEST_F(ToolbarSetCommandTest, NoSizeTheFormatCanHoldFailsNamingTheFirst) {
    dialogs.savePaths = {output.file("tb.ico")};
    ToolbarSetChoice choice;
    // Both are valid sizes, but two cells of 200 already make 400 x 200. With no strip left to
    // write, the first refusal alone is shown, as a failed export.
    choice.sizes = "200,256";

    toolbarSetCommand(workingSet, controls, dialogs, choice);

    EXPECT_TRUE(testing::fileNames(output).empty());
    EXPECT_EQ(dialogs.messageTexts(),
              std::vector<std::string>{"Export failed!\n" + output.file("tb-200.ico") +
                                       ": an ICO picture holds at most 256 pixels a side, the strip would be "
                                       "400 x 200"});
}

TEST_F(ToolbarSetCommandTest, AManifestThatCannotBeWrittenSaysWhy) {
    dialogs.savePaths = {output.file("tb.png")};
    // A directory under the manifest's name cannot be opened as a file for writing, which forces
    // the failure.
    std::filesystem::create_directory(output.file("tb.json"));
    ToolbarSetChoice choice;
    choice.manifest = true;

    toolbarSetCommand(workingSet, controls, dialogs, choice);

    // The reason is the system's error text. It is the sole message: the success question does not
    // appear, although the strip itself stays on disk.
    EXPECT_EQ(dialogs.messageTexts(),
              std::vector<std::string>{"Could not write " + output.file("tb.json") + ": Is a directory"});
    EXPECT_TRUE(std::filesystem::is_regular_file(output.file("tb.png")));
}

} // namespace
} // namespace glyphmason::commands
