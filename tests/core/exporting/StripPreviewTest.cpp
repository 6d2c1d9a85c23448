/*
 * Checks that the preview shows what an export would write, and that making it has no side effects
 * on the user or the stored options. The preview takes its settings from the controls, builds a
 * job from the items and composes it; the export runs through the fixture from the same controls
 * and items, and the two pictures are compared pixel by pixel. Further tests cover the id found at
 * an x position, the reasons for having no strip, and the inputs whose comparison tells whether a
 * preview is out of date.
 */
#include "exporting/StripPreview.h"
#include "imaging/Codec.h"
#include "support/CaseNames.h"
#include "support/ExportFixtures.h"
#include "support/Pictures.h"
#include "support/VectorFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <ostream>

namespace glyphmason::exporting {
namespace {

using imaging::Raster;
using imaging::Rgb;
using testing::blue;
using testing::green;
using testing::red;
using testing::white;

// One set of option controls as the user leaves them before pressing Export.
struct OptionCase {
    const char* name;
    // Optional because the controls take it that way; every case must hold a number, since the
    // test multiplies it to get the strip's width.
    std::optional<unsigned> cellWidth;
    unsigned cellHeight;
    unsigned bitsPerPixel;
    int transparent;
    Rgb background;
    int interpolation;
    int autoResize;
    int autoCenter;

    friend void PrintTo(const OptionCase& c, std::ostream* out) { *out << c.name; }
};

const OptionCase optionCases[] = {
    {"AtStart", 24u, 24, 24, 1, session::defaultBackground, 3, 1, 1},
    {"OpaqueOnWhite", 24u, 24, 24, 0, white, 3, 1, 1},
    {"NearestWideCells", 40u, 16, 24, 1, blue, 0, 1, 1},
    {"BilinearTallCells", 16u, 48, 32, 0, session::defaultBackground, 1, 1, 1},
    {"LanczosNoSelection", 32u, 32, 24, 1, session::defaultBackground, -1, 1, 1},
    {"HermiteCutCentred", 20u, 20, 24, 1, session::defaultBackground, 7, 0, 1},
    {"CutAtCorner", 20u, 28, 24, 0, green, 5, 0, 0},
    {"IndexedTransparent", 24u, 24, 8, 1, session::defaultBackground, 3, 1, 1},
    {"IndexedOpaque", 24u, 24, 8, 0, white, 4, 1, 1},
};

// A picture whose left half is half transparent red and right half fully transparent.
Raster partlyTransparent() {
    Raster picture = testing::solidPicture(20, 12, red);
    picture.createOpaqueAlpha();
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // Columns 0 to 9 get alpha 128 and columns 10 to 19 get 0, so blending with the
            // background and leaving it bare both occur in one cell.
            picture.setAlphaAt(x, y, x < 10 ? 128 : 0);
        }
    }
    return picture;
}

// The fixture is already a test class, so only the parameter interface is added; TestWithParam
// would bring in a second test base.
class StripPreviewTest : public testing::StripFixture, public ::testing::WithParamInterface<OptionCase> {
protected:
    // The items differ in size, format and transparency so that scaling, palettes, alpha and
    // vector drawing all take part. Item 2 is unchecked at the end, which leaves five of the six
    // to be drawn.
    void SetUp() override {
        add("red.bmp", testing::solidPicture(16, 16, red), "CMD_RED");
        add("colours.png", imaging::testing::distinctColours(30, 20), "CMD_COLOURS");
        add("skipped.bmp", testing::solidPicture(16, 16, green), "CMD_SKIPPED");
        add("alpha.png", partlyTransparent(), "CMD_ALPHA");
        add("ramp.gif", imaging::testing::indexedRamp(18, 18, 8), "CMD_RAMP");
        const std::string vector = sources.file("quarters.svg");
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // it is added as an item.
        std::ofstream(vector, std::ios::binary) << testing::quartersSvg();
        testing::addItem(workingSet, vector, "CMD_VECTOR");
        workingSet.list.items()[2].checked = false;
    }

    void setControls(const OptionCase& c) {
        controls.numbers[session::cellWidthBox] = c.cellWidth;
        controls.numbers[session::cellHeightBox] = c.cellHeight;
        controls.numbers[session::bitsPerPixelBox] = c.bitsPerPixel;
        controls.checks[session::transparentBox] = c.transparent;
        controls.checks[session::autoResizeBox] = c.autoResize;
        controls.checks[session::autoCenterBox] = c.autoCenter;
        controls.background = c.background;
        controls.interpolation = c.interpolation;
    }

    PreviewStrip preview() {
        return composePreview(
            previewJob(workingSet.list.items(), previewSettings(controls, workingSet.options)));
    }
};

TEST_P(StripPreviewTest, PixelsEqualTheExportedStrip) {
    setControls(GetParam());
    const PreviewStrip shown = preview();
    ASSERT_EQ(shown.outcome, PreviewOutcome::Composed);
    ASSERT_TRUE(shown.strip);
    // The preview asks nothing of the user.
    EXPECT_TRUE(dialogs.focusedControls.empty());

    // The answer is set for the export only, after the preview has already run without one.
    dialogs.answers = {session::MessageAnswer::No};
    static_cast<void>(compose("strip.png"));
    const std::optional<Raster> written = testing::readPicture(output.file("strip.png"));
    ASSERT_TRUE(written);

    ASSERT_EQ(shown.strip->width(), written->width());
    ASSERT_EQ(shown.strip->height(), written->height());
    // Five checked items make five cells in one row: at a cell width of 24 the strip is 120 wide.
    // A sixth cell would mean that the unchecked item was drawn.
    EXPECT_EQ(shown.strip->width(), int(*GetParam().cellWidth) * 5);
    // The sizes are asserted first, so a failure here is about pixels. Comparing inside
    // EXPECT_TRUE keeps the pixel data out of the failure message.
    EXPECT_TRUE(writtenRgba(*shown.strip) == writtenRgba(*written));
}

INSTANTIATE_TEST_SUITE_P(OptionSets, StripPreviewTest, ::testing::ValuesIn(optionCases), testing::caseName);

class StripPreviewOutcomeTest : public testing::StripFixture {};

// With cells 24 wide, x 0 to 23 is the first cell and 24 to 47 the second. The unchecked green
// item takes no cell, so the second id is the blue one; positions on either side of the strip give
// an empty id.
TEST_F(StripPreviewOutcomeTest, CellIdsFollowTheCheckedItemsInOrder) {
    add("red.bmp", testing::solidPicture(16, 16, red), "CMD_RED");
    add("green.bmp", testing::solidPicture(16, 16, green), "CMD_GREEN");
    add("blue.bmp", testing::solidPicture(16, 16, blue), "CMD_BLUE");
    workingSet.list.items()[1].checked = false;

    const PreviewStrip shown =
        composePreview(previewJob(workingSet.list.items(), previewSettings(controls, workingSet.options)));

    ASSERT_EQ(shown.outcome, PreviewOutcome::Composed);
    EXPECT_EQ(cellIdAt(shown, 0), "CMD_RED");
    EXPECT_EQ(cellIdAt(shown, 23), "CMD_RED");
    EXPECT_EQ(cellIdAt(shown, 24), "CMD_BLUE");
    EXPECT_EQ(cellIdAt(shown, 47), "CMD_BLUE");
    EXPECT_EQ(cellIdAt(shown, 48), "");
    EXPECT_EQ(cellIdAt(shown, -1), "");
}

TEST_F(StripPreviewOutcomeTest, TellsWhyAnExportWouldStop) {
    // Each call builds settings and job anew, so it sees the changes made to the items and
    // controls since the last call.
    const auto outcome = [this] {
        return composePreview(
                   previewJob(workingSet.list.items(), previewSettings(controls, workingSet.options)))
            .outcome;
    };
    EXPECT_EQ(outcome(), PreviewOutcome::NoCheckedItem);

    add("red.bmp", testing::solidPicture(16, 16, red), "CMD_RED");
    workingSet.list.items()[0].checked = false;
    // A list with nothing checked counts the same as the empty list above.
    EXPECT_EQ(outcome(), PreviewOutcome::NoCheckedItem);

    workingSet.list.items()[0].checked = true;
    EXPECT_EQ(outcome(), PreviewOutcome::Composed);

    // A box without a number is read as 0: no strip can be made, as the export finds.
    controls.numbers[session::cellHeightBox] = std::nullopt;
    EXPECT_EQ(outcome(), PreviewOutcome::NothingComposed);
    // The preview reports the bad box through its outcome alone and moves no focus.
    EXPECT_TRUE(dialogs.focusedControls.empty());
}

TEST_F(StripPreviewOutcomeTest, ReadingTheControlsLeavesTheStoredOptions) {
    controls.numbers[session::cellWidthBox] = 64u;
    controls.checks[session::transparentBox] = 0;

    // The stored options go in as an argument and must come out untouched: the settings say 64 and
    // opaque while the options still say 24 and 1.
    const StripSettings settings = previewSettings(controls, workingSet.options);

    EXPECT_EQ(settings.fit.width, 64);
    EXPECT_FALSE(settings.transparent);
    EXPECT_EQ(workingSet.options.cellWidth, 24u);
    EXPECT_EQ(workingSet.options.transparent, 1);
}

TEST_F(StripPreviewOutcomeTest, InputsChangeWithEveryChangeThatMattersAndNoOther) {
    add("red.bmp", testing::solidPicture(16, 16, red), "CMD_RED");
    add("green.bmp", testing::solidPicture(16, 16, green), "CMD_GREEN");
    const StripSettings settings = previewSettings(controls, workingSet.options);
    // The reference for all comparisons below. Each change is undone, or made on a copy, before
    // the next, so that every difference has a single cause.
    const PreviewInputs before = previewInputs(workingSet.list.items(), settings);

    EXPECT_EQ(previewInputs(workingSet.list.items(), settings), before);
    // Selecting item 1 must not change the inputs, and it also prepares the last step, which moves
    // the selected item.
    ASSERT_TRUE(workingSet.list.selectAt(1, 0, itemlist::NoModifier));
    EXPECT_EQ(previewInputs(workingSet.list.items(), settings), before) << "the selection is not drawn";

    workingSet.list.items()[1].checked = false;
    EXPECT_NE(previewInputs(workingSet.list.items(), settings), before);
    workingSet.list.items()[1].checked = true;

    StripSettings wider = settings;
    wider.fit.width = 32;
    EXPECT_NE(previewInputs(workingSet.list.items(), wider), before);

    workingSet.list.items()[0].effects.push_back(model::Effect{});
    EXPECT_NE(previewInputs(workingSet.list.items(), settings), before);
    workingSet.list.items()[0].effects.clear();

    // Green, still selected from above, moves before red. The items are otherwise as they were, so
    // the order alone must make the inputs differ.
    workingSet.list.moveSelectedTop();
    EXPECT_NE(previewInputs(workingSet.list.items(), settings), before);
}

} // namespace
} // namespace glyphmason::exporting
