/*
 * Runs readStripOptions against fake controls and fake dialogs and checks the result, the stored
 * options, the beeps and the order in which the boxes were read. Each case changes at most one
 * number box, then compares the options with the expected mix of newly read and kept values. The
 * reader works through the boxes in a fixed order and stops at the first one it rejects, so the
 * boxes after that one must stay unread and their options unchanged.
 */
#include "exporting/StripOptionsReader.h"
#include "support/CaseNames.h"
#include "support/ExportFixtures.h"
#include "support/FakeUserDialogs.h"

#include <gtest/gtest.h>

#include <ostream>

namespace glyphmason::exporting {
namespace {

using session::bitsPerPixelBox;
using session::cellHeightBox;
using session::cellWidthBox;
using session::transparentBox;

// A rejected number is expected in `stored` all the same, and a box without a number leaves 0
// there. Only the options of the boxes after the rejected one keep their values from `before`.
struct ReadCase {
    const char* name;
    int control;                   // the box given `value`; the others hold acceptable numbers
    std::optional<unsigned> value; // what that box holds
    std::vector<int> beeps;        // controls beeped and focused
    session::StripOptions stored;  // the options afterwards
};

void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

// The stored options start as 20, 30, 16 and "Transparent" 1; the boxes hold 40, 50, 24 and the check
// box 0, so what was read and what was kept can be told apart.
const session::StripOptions before{1, 1, 20, 30, 16, 1};

class StripOptionsReaderTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(StripOptionsReaderTest, ReadsInOrderAndStopsAtTheFirstRejectedBox) {
    const ReadCase& c = GetParam();
    testing::FakeOptionControls controls;
    controls.checks = {{session::autoCenterBox, 0}, {session::autoResizeBox, 2}, {transparentBox, 0}};
    controls.numbers = {{cellWidthBox, 40u}, {cellHeightBox, 50u}, {bitsPerPixelBox, 24u}};
    // Control 0 stands for no box, so the acceptable numbers set above stay as they are. Otherwise
    // an empty value replaces the number, which makes the box one that holds no number.
    if (c.control != 0) {
        controls.numbers[c.control] = c.value;
    }
    testing::FakeUserDialogs dialogs;
    session::StripOptions options = before;

    const bool accepted = readStripOptions(controls, dialogs, options);

    EXPECT_EQ(accepted, c.beeps.empty());
    EXPECT_EQ(dialogs.focusedControls, c.beeps);
    // Both check boxes are read before any box that can be rejected, so their new values are
    // expected in every case. The 2 also shows that the state is stored as it is, not reduced to 0
    // or 1.
    EXPECT_EQ(options.autoCenter, 0);
    EXPECT_EQ(options.autoResize, 2);
    EXPECT_EQ(options.cellWidth, c.stored.cellWidth);
    EXPECT_EQ(options.cellHeight, c.stored.cellHeight);
    EXPECT_EQ(options.bitsPerPixel, c.stored.bitsPerPixel);
    EXPECT_EQ(options.transparent, c.stored.transparent);
    const std::vector<int> fullOrder{session::autoCenterBox, session::autoResizeBox, cellWidthBox,
                                     cellHeightBox,          bitsPerPixelBox,        transparentBox};
    // The rejected box itself counts as read, hence the + 1: a beep at the cell height, index 3 in
    // the full order, gives 4 boxes. The front of `beeps` is looked at only when there is one.
    const std::size_t readCount =
        c.beeps.empty() ? fullOrder.size()
                        : std::size_t(std::find(fullOrder.begin(), fullOrder.end(), c.beeps.front()) -
                                      fullOrder.begin() + 1);
    EXPECT_EQ(controls.readOrder, std::vector<int>(fullOrder.begin(), fullOrder.begin() + long(readCount)));
}

// The cell cases show 16 and 256 accepted, 15 and 257 rejected; the depth must be 1, 4 or from 8
// to 32, so 2, 5, 7 and 33 fail. HeightTooLarge traced: width 40 is read, height 257 is stored and
// rejected, and depth 16 and "Transparent" 1 are kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, StripOptionsReaderTest,
    ::testing::Values(
        ReadCase{"AllAccepted", 0, {}, {}, {0, 2, 40, 50, 24, 0}},
        ReadCase{"LowestBounds", cellWidthBox, 16u, {}, {0, 2, 16, 50, 24, 0}},
        ReadCase{"HighestCell", cellHeightBox, 256u, {}, {0, 2, 40, 256, 24, 0}},
        ReadCase{"LowestDepth", bitsPerPixelBox, 8u, {}, {0, 2, 40, 50, 8, 0}},
        ReadCase{"HighestDepth", bitsPerPixelBox, 32u, {}, {0, 2, 40, 50, 32, 0}},
        ReadCase{"WidthNoNumber", cellWidthBox, std::nullopt, {cellWidthBox}, {0, 2, 0, 30, 16, 1}},
        ReadCase{"WidthTooSmall", cellWidthBox, 15u, {cellWidthBox}, {0, 2, 15, 30, 16, 1}},
        ReadCase{"WidthTooLarge", cellWidthBox, 300u, {cellWidthBox}, {0, 2, 300, 30, 16, 1}},
        ReadCase{"HeightNoNumber", cellHeightBox, std::nullopt, {cellHeightBox}, {0, 2, 40, 0, 16, 1}},
        ReadCase{"HeightTooLarge", cellHeightBox, 257u, {cellHeightBox}, {0, 2, 40, 257, 16, 1}},
        ReadCase{"DepthTooSmall", bitsPerPixelBox, 7u, {bitsPerPixelBox}, {0, 2, 40, 50, 7, 1}},
        ReadCase{"DepthTooLarge", bitsPerPixelBox, 33u, {bitsPerPixelBox}, {0, 2, 40, 50, 33, 1}},
        ReadCase{"MonochromeDepth", bitsPerPixelBox, 1u, {}, {0, 2, 40, 50, 1, 0}},
        ReadCase{"SixteenColourDepth", bitsPerPixelBox, 4u, {}, {0, 2, 40, 50, 4, 0}},
        ReadCase{"DepthBetweenOneAndFour", bitsPerPixelBox, 2u, {bitsPerPixelBox}, {0, 2, 40, 50, 2, 1}},
        ReadCase{"DepthBetweenFourAndEight", bitsPerPixelBox, 5u, {bitsPerPixelBox}, {0, 2, 40, 50, 5, 1}},
        ReadCase{"DepthZero", bitsPerPixelBox, 0u, {bitsPerPixelBox}, {0, 2, 40, 50, 0, 1}}),
    glyphmason::testing::caseName);

} // namespace
} // namespace glyphmason::exporting
