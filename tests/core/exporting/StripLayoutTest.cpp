/*
 * Checks the arithmetic that turns a layout, a cell size and a cell count into the pixel size of a
 * strip and the place of its cells. One parameterized test feeds the same case to stripSize and
 * cellRectangle, so both must agree on columns, padding and direction. The strip without cells has
 * its own test, since there is no cell to place.
 */
#include "exporting/StripLayout.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace glyphmason::exporting {
namespace {

struct LayoutCase {
    const char* name;
    StripLayout layout;
    int cellWidth;
    int cellHeight;
    int count;
    PixelSize strip;
    // The rectangle of the cells 0, 1 and the last.
    std::vector<CellRectangle> places;

    friend void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }
};

class StripLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(StripLayoutTest, GivesTheStripSizeAndWhereEachCellLies) {
    const LayoutCase& c = GetParam();
    const PixelSize size = stripSize(c.layout, c.cellWidth, c.cellHeight, std::uint64_t(c.count));
    EXPECT_EQ(size.width, c.strip.width);
    EXPECT_EQ(size.height, c.strip.height);
    // With a count of 2 the last cell is cell 1 again, so such cases list that rectangle twice. A
    // case may list at most three places, because their number indexes this array.
    const int indices[] = {0, 1, c.count - 1};
    for (std::size_t i = 0; i < c.places.size(); ++i) {
        const CellRectangle place = cellRectangle(c.layout, c.cellWidth, c.cellHeight, c.count, indices[i]);
        EXPECT_EQ(place.x, c.places[i].x) << "cell " << indices[i];
        EXPECT_EQ(place.y, c.places[i].y) << "cell " << indices[i];
        EXPECT_EQ(place.width, c.cellWidth);
        EXPECT_EQ(place.height, c.cellHeight);
    }
}

// GridWithPadding traced: a cell takes 20 + 2 * 3 = 26 by 10 + 2 * 3 = 16 pixels, and five cells
// in two columns need three rows, so the strip is 52 x 48. Cell 4 starts row 2 at x 3, y 2 * 16 +
// 3 = 35.
INSTANTIATE_TEST_SUITE_P(
    Layouts, StripLayoutTest,
    ::testing::Values(
        // The strip of every export before layouts: one row, CX x count wide, CY high.
        LayoutCase{"DefaultIsOneRowOfTouchingCells", {}, 24, 20, 3, {72, 20}, {{0, 0}, {24, 0}, {48, 0}}},
        LayoutCase{"ThreeColumnsRowByRow", {3, 0, false}, 16, 16, 7, {48, 48}, {{0, 0}, {16, 0}, {0, 32}}},
        LayoutCase{"ColumnsBeyondTheCellsKeepTheirWidth",
                   {4, 0, false},
                   16,
                   16,
                   2,
                   {64, 16},
                   {{0, 0}, {16, 0}, {16, 0}}},
        LayoutCase{"PaddingOnEverySide", {0, 2, false}, 16, 24, 3, {60, 28}, {{2, 2}, {22, 2}, {42, 2}}},
        LayoutCase{
            "VerticalStacksTopToBottom", {0, 0, true}, 16, 20, 3, {16, 60}, {{0, 0}, {0, 20}, {0, 40}}},
        LayoutCase{"VerticalWithPadding", {0, 1, true}, 16, 16, 2, {18, 36}, {{1, 1}, {1, 19}, {1, 19}}},
        LayoutCase{"GridWithPadding", {2, 3, false}, 20, 10, 5, {52, 48}, {{3, 3}, {29, 3}, {3, 35}}}),
    testing::caseName);

// The count of 0 decides before the layout does: two columns of 16 + 2 * 4 pixels would otherwise
// still be 48 wide.
TEST(StripLayout, NoCellsMakeNoStrip) {
    const PixelSize size = stripSize(StripLayout{2, 4, false}, 16, 16, 0);
    EXPECT_EQ(size.width, 0u);
    EXPECT_EQ(size.height, 0u);
}

} // namespace
} // namespace glyphmason::exporting
