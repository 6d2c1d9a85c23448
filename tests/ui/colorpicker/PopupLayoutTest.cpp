/*
 * Checks the geometry of the colour popup: how its boxes stack, how large its text entries are,
 * which cell lies under a point, which rectangle a cell fills and where the popup goes on the
 * screen. No window is opened; the tests pass plain sizes, points and rectangles to the layout
 * functions and compare the results. The hit test and the cell rectangle test use the same layout
 * as the first box case, an 80 x 25 text with both entries, so a change to that geometry shows up
 * in all three.
 */
#include "colorpicker/PopupLayout.h"
#include "colorpicker/PickerCells.h"
#include "support/CaseNames.h"

#include <QApplication>
#include <QFontMetrics>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace glyphmason::colorpicker {
namespace {

// The expected boxes below are written with a margin of 2 on each side, so they hold only while
// systemEdge is 2.
const QMargins edgeMargins(systemEdge, systemEdge, systemEdge, systemEdge);

// The boxes are in popup coordinates. An entry that is left out still has a box with a position
// and the full width, but its height is 0.
struct LayoutCase {
    QSize textSize;
    bool hasDefault;
    bool hasCustom;
    QRect defaultBox;
    QRect grid;
    QRect customBox;
    QSize windowSize;

    friend void PrintTo(const LayoutCase& c, std::ostream* os) {
        *os << "Text" << c.textSize.width() << "x" << c.textSize.height();
        // The suffix keeps the test names unique, which gtest requires: 80 x 25 occurs three times
        // and becomes Text80x25, Text80x25_WithoutDefault and Text80x25_WithoutCustom.
        if (!c.hasDefault || !c.hasCustom) {
            *os << (c.hasDefault ? "_WithoutCustom" : c.hasCustom ? "_WithoutDefault" : "_WithoutBoth");
        }
    }
};

class PopupLayoutBoxes : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PopupLayoutBoxes, StackDefaultGridAndCustomInsideTheMargins) {
    const LayoutCase& c = GetParam();
    const PopupLayout layout = layoutPopup(c.textSize, c.hasDefault, c.hasCustom, edgeMargins);
    EXPECT_EQ(layout.defaultBox, c.defaultBox);
    EXPECT_EQ(layout.grid, c.grid);
    EXPECT_EQ(layout.customBox, c.customBox);
    EXPECT_EQ(layout.windowSize, c.windowSize);
}

// With both entries the height is 2 + 25 + 90 + 25 + 2 = 144; one entry less gives 119 and none
// gives 94. In the wide case 201 - 144 = 57 pixels are spare, and half of that, rounded down to
// 28, puts the grid at 2 + 28 = 30.
INSTANTIATE_TEST_SUITE_P(
    Cases, PopupLayoutBoxes,
    ::testing::Values(
        // Texts narrower than the grid: the grid's 144 pixels set the width.
        LayoutCase{{80, 25}, true, true, {2, 2, 144, 25}, {2, 27, 144, 90}, {2, 117, 144, 25}, {148, 144}},
        // A wider text widens the popup and the grid is centred in it.
        LayoutCase{{201, 25}, true, true, {2, 2, 201, 25}, {30, 27, 144, 90}, {2, 117, 201, 25}, {205, 144}},
        LayoutCase{{80, 25}, false, true, {2, 2, 144, 0}, {2, 2, 144, 90}, {2, 92, 144, 25}, {148, 119}},
        LayoutCase{{80, 25}, true, false, {2, 2, 144, 25}, {2, 27, 144, 90}, {2, 117, 144, 0}, {148, 119}},
        LayoutCase{{0, 0}, false, false, {2, 2, 144, 0}, {2, 2, 144, 90}, {2, 92, 144, 0}, {148, 94}}),
    ::testing::PrintToStringParamName());

// An empty text means that the entry is absent, so it does not count towards the width. With both
// absent the size is 0 x 0 and even the padding of 10 is dropped.
TEST(PopupLayout, TextEntriesAreAsWideAsTheWiderTextPlusTen) {
    const QFontMetrics metrics(QApplication::font());
    const QString defaultText = QStringLiteral("Default");
    const QString customText = QStringLiteral("More Colors...");
    const int wider = std::max(metrics.horizontalAdvance(defaultText), metrics.horizontalAdvance(customText));

    EXPECT_EQ(entryTextSize(metrics, defaultText, customText), QSize(wider + 10, metrics.height() + 10));
    EXPECT_EQ(entryTextSize(metrics, QString(), customText),
              QSize(metrics.horizontalAdvance(customText) + 10, metrics.height() + 10));
    EXPECT_EQ(entryTextSize(metrics, QString(), QString()), QSize(0, 0));
}

struct HitCase {
    QPoint point;
    int cell;

    friend void PrintTo(const HitCase& c, std::ostream* os) {
        *os << "At" << glyphmason::testing::numberName(c.point.x()) << "_"
            << glyphmason::testing::numberName(c.point.y());
    }
};

class PopupHitTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(PopupHitTest, FindsTheCellUnderThePoint) {
    const PopupLayout layout = layoutPopup({80, 25}, true, true, edgeMargins);
    EXPECT_EQ(hitTest(layout, GetParam().point), GetParam().cell);
}

// Cells are 18 pixels square, eight to a row. (74, 63) is column (74 - 2) / 18 = 4 and row (63 -
// 27) / 18 = 2, hence cell 2 * 8 + 4 = 20. The pairs 145 and 146 across, and 141 and 142 down, are
// the last pixel inside a box and the first one in the margin.
INSTANTIATE_TEST_SUITE_P(Cases, PopupHitTest,
                         ::testing::Values(HitCase{{2, 2}, defaultCell}, HitCase{{145, 26}, defaultCell},
                                           HitCase{{2, 27}, 0}, HitCase{{19, 44}, 0}, HitCase{{20, 27}, 1},
                                           HitCase{{145, 27}, 7}, HitCase{{2, 45}, 8}, HitCase{{74, 63}, 20},
                                           HitCase{{145, 116}, 39}, HitCase{{2, 117}, customCell},
                                           HitCase{{145, 141}, customCell}, HitCase{{2, 142}, noCell},
                                           HitCase{{1, 50}, noCell}, HitCase{{146, 50}, noCell},
                                           HitCase{{0, 0}, noCell}, HitCase{{-20, 60}, noCell}),
                         ::testing::PrintToStringParamName());

// Cell 39 is column 7 of row 4, so it starts at 2 + 7 * 18 = 128 and 27 + 4 * 18 = 99. The two
// entries answer with their whole box.
TEST(PopupLayout, CellRectanglesFollowTheGridRowByRow) {
    const PopupLayout layout = layoutPopup({80, 25}, true, true, edgeMargins);
    EXPECT_EQ(cellRect(layout, 0), QRect(2, 27, 18, 18));
    EXPECT_EQ(cellRect(layout, 16), QRect(2, 63, 18, 18));
    EXPECT_EQ(cellRect(layout, 39), QRect(128, 99, 18, 18));
    EXPECT_EQ(cellRect(layout, defaultCell), layout.defaultBox);
    EXPECT_EQ(cellRect(layout, customCell), layout.customBox);
    EXPECT_TRUE(cellRect(layout, noCell).isEmpty());
}

struct PlaceCase {
    std::string name;
    QRect button;
    QRect workArea;
    QRect expected;

    friend void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }
};

class PopupPlacement : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PopupPlacement, KeepsThePopupInsideTheWorkArea) {
    const PlaceCase& c = GetParam();
    EXPECT_EQ(placePopup(c.button, QSize(148, 146), c.workArea), c.expected);
}

// The popup normally hangs from the button's bottom left corner, at y = 100 + 23 = 123. In the
// corner case both corrections apply: the right edge is 800 + 1024 = 1824, so x = 1824 - 148 =
// 1676, and y = 1000 - 146 = 854. In the narrow case the right edge alone would give 190 - 148 =
// 42, but the left edge wins with 90.
INSTANTIATE_TEST_SUITE_P(
    Cases, PopupPlacement,
    ::testing::Values(
        PlaceCase{"UnderTheButton", {100, 100, 70, 23}, {0, 0, 800, 600}, {100, 123, 148, 146}},
        // Sticking out on the right: moved left onto the work area's right edge.
        PlaceCase{"MovedLeftFromTheRight", {700, 100, 70, 23}, {0, 0, 800, 600}, {652, 123, 148, 146}},
        // Sticking out on the left of a work area that does not start at 0.
        PlaceCase{"MovedRightFromTheLeft", {10, 100, 70, 23}, {50, 0, 750, 600}, {50, 123, 148, 146}},
        // Sticking out at the bottom: its bottom edge lies on the button's top edge.
        PlaceCase{"AboveNearTheBottom", {100, 500, 70, 23}, {0, 0, 800, 600}, {100, 354, 148, 146}},
        PlaceCase{"SecondScreenCorner", {1750, 1000, 70, 23}, {800, 0, 1024, 1040}, {1676, 854, 148, 146}},
        // A work area narrower than the popup keeps its left edge in view.
        PlaceCase{"NarrowWorkArea", {100, 100, 70, 23}, {90, 0, 100, 600}, {90, 123, 148, 146}}),
    glyphmason::testing::caseName);

} // namespace
} // namespace glyphmason::colorpicker
