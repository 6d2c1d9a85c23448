#include "commands/ToolbarSetCommand.h"
#include "support/ExportFixtures.h"
#include "support/FakeUserDialogs.h"

#include <gtest/gtest.h>

namespace glyphmason::commands {
namespace {

class ToolbarSetCommandTest : public testing::StripFixture {
protected:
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

    EXPECT_EQ(dialogs.choosers.size(), 1u);
    EXPECT_EQ(dialogs.messageTexts(), std::vector<std::string>{"Export successfully! Do you want open it?"})
        << "no question about cell files: the choice holds it";
    EXPECT_EQ(testing::fileNames(output),
              (std::vector<std::string>{"tb-16", "tb-16-disabled.bmp", "tb-16-disabled.png", "tb-16.bmp",
                                        "tb-16.png", "tb-16/CMD_OPEN.png", "tb-16/CMD_SAVE.png", "tb-20x32",
                                        "tb-20x32-disabled.bmp", "tb-20x32-disabled.png", "tb-20x32.bmp",
                                        "tb-20x32.png", "tb-20x32/CMD_OPEN.png", "tb-20x32/CMD_SAVE.png",
                                        "tb-resource.h", "tb.h", "tb.json", "tb.rc"}))
        << "the resource script comes with its BMP strips and its resource header";
    const auto strip = testing::readPicture(output.file("tb-20x32.png"));
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->width(), 22);
    EXPECT_EQ(strip->height(), 68);
}

TEST_F(ToolbarSetCommandTest, WrongSizesAreReportedBeforeTheChooser) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"16,300", "Sizes are N or WxH from 16 to 256, separated by commas; \"300\" is none!"},
        {"16,x", "Sizes are N or WxH from 16 to 256, separated by commas; \"x\" is none!"},
        {"24,24", "The size \"24\" is given twice!"},
    };
    for (const auto& [sizes, text] : cases) {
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

    EXPECT_EQ(testing::fileNames(output), std::vector<std::string>{"tb.png"});
    const auto strip = testing::readPicture(output.file("tb.png"));
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->width(), 48);
    EXPECT_EQ(strip->height(), 24);
}

} // namespace
} // namespace glyphmason::commands
