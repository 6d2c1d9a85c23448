/*
 * Checks how columns are appended, resized, moved and looked up. A column has a position, which
 * changes when columns are moved, and a subItem, which is set when it is appended and names the
 * item data it shows. The tests follow both numbers through moves, and they check that width and
 * flags are normalised on the way in and that positions outside the array give neutral values.
 */
#include "ListFixture.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

namespace glyphmason::itemlist::testing {
namespace {

using Calls = std::vector<std::string>;

// The width and flags as asked for, next to those the list is expected to store. A glyph of -1
// means none, so glyph 0 is a real one and triggers the glyph rule.
struct AppendCase {
    const char* name;
    std::string title;
    int width;
    int glyph;
    int flags;
    int storedWidth;
    int storedFlags;
};

void PrintTo(const AppendCase& c, std::ostream* out) {
    *out << c.name;
}

class AppendColumn : public ListFixture, public ::testing::WithParamInterface<AppendCase> {};

TEST_P(AppendColumn, AppliesTheGlyphRuleAndNormalisesTheFlags) {
    const AppendCase& c = GetParam();
    // A column in front puts the tested one at position 1 with subItem 1; at position 0 its
    // subItem could not be told from the 0 that columnSubItem gives for an unknown position.
    list.appendColumn("first", 10, -1, false, CellKind::Text, NoAlign);
    view.calls.clear();

    list.appendColumn(c.title, c.width, c.glyph, false, CellKind::Text, c.flags);

    ASSERT_EQ(list.columnCount(), 2);
    // A glyph without a title overrides both requests: width 300 with AlignLeft is stored as 21
    // with AlignCenter. With a title, or without a glyph, the width is kept unless it is negative,
    // which becomes 0.
    EXPECT_EQ(list.columnWidth(1), c.storedWidth);
    // At most one alignment flag is stored: centre beats right and right beats left, so left and
    // right together leave AlignRight.
    EXPECT_EQ(list.columnFlags(1), c.storedFlags);
    EXPECT_EQ(list.columnSubItem(1), 1);
    EXPECT_EQ(list.column(1)->glyph, c.glyph);
    EXPECT_EQ(view.calls, (Calls{"scrollBars", "repaint"}));
}

INSTANTIATE_TEST_SUITE_P(
    Columns, AppendColumn,
    ::testing::Values(AppendCase{"GlyphWithoutTitle", "", 26, 9, NoAlign, 21, AlignCenter},
                      AppendCase{"GlyphWithoutTitleAskedLeft", "", 300, 0, AlignLeft, 21, AlignCenter},
                      AppendCase{"GlyphWithTitleKeepsItsWidth", "T", 40, 3, NoAlign, 40, NoAlign},
                      AppendCase{"NoGlyphNoTitle", "", 33, -1, AlignCenter, 33, AlignCenter},
                      AppendCase{"CentreWinsOverLeftAndRight", "C", 50, -1,
                                 AlignLeft | AlignRight | AlignCenter, 50, AlignCenter},
                      AppendCase{"RightWinsOverLeft", "R", 50, -1, AlignLeft | AlignRight, 50, AlignRight},
                      AppendCase{"LeftStays", "L", 50, -1, AlignLeft, 50, AlignLeft},
                      AppendCase{"NegativeWidthBecomesZero", "N", -4, -1, NoAlign, 0, NoAlign}),
    glyphmason::testing::caseName);

TEST_F(ListFixture, StandardColumnsAreTheMainWindowsFour) {
    // The argument is the width of the path column; the other three widths do not depend on it.
    list.appendStandardColumns(391);
    ASSERT_EQ(list.columnCount(), 4);
    const std::vector<ListColumn>& c = list.columns();
    struct Expected {
        std::string title;
        int width;
        int glyph;
        bool fixed;
        CellKind kind;
        int flags;
    };
    const std::vector<Expected> expected{{"", 21, 9, true, CellKind::Check, AlignCenter},
                                         {"ID", 150, -1, false, CellKind::EditText, AlignLeft},
                                         {"File Path", 391, -1, false, CellKind::Text, NoAlign},
                                         {"", 33, -1, false, CellKind::OwnerDrawn, AlignCenter}};
    for (std::size_t position = 0; position < 4; ++position) {
        SCOPED_TRACE(position);
        EXPECT_EQ(c[position].title, expected[position].title);
        EXPECT_EQ(c[position].width, expected[position].width);
        EXPECT_EQ(c[position].glyph, expected[position].glyph);
        EXPECT_EQ(c[position].fixed, expected[position].fixed);
        EXPECT_EQ(c[position].kind, expected[position].kind);
        EXPECT_EQ(c[position].flags, expected[position].flags);
        EXPECT_EQ(c[position].subItem, static_cast<int>(position));
    }
}

TEST_F(ListFixture, ResizeColumnKeepsFixedColumnsAndRefusesUnknownPositions) {
    list.appendStandardColumns(200);
    view.calls.clear();

    // A fixed column reports success although its width stays 21 and the view hears nothing; false
    // is kept for positions that do not exist.
    EXPECT_TRUE(list.resizeColumn(0, 80));
    EXPECT_EQ(list.columnWidth(0), 21);
    EXPECT_TRUE(view.calls.empty());

    EXPECT_FALSE(list.resizeColumn(4, 80));
    EXPECT_FALSE(list.resizeColumn(-1, 80));
    EXPECT_TRUE(view.calls.empty());

    EXPECT_TRUE(list.resizeColumn(2, 80));
    EXPECT_EQ(list.columnWidth(2), 80);
    EXPECT_EQ(view.calls, (Calls{"scrollBars", "repaint"}));
    // A negative width is clamped to 0 here just as it is on appending.
    EXPECT_TRUE(list.resizeColumn(2, -3));
    EXPECT_EQ(list.columnWidth(2), 0);
}

TEST_F(ListFixture, MovedColumnKeepsItsSubItem) {
    fill(2);
    list.appendStandardColumns(200);
    // Taking the column from 3 and putting it at 1 shifts the two between: the subItems by
    // position go from 0, 1, 2, 3 to 0, 3, 1, 2.
    list.moveColumn(3, 1);

    EXPECT_EQ(list.columnSubItem(0), 0);
    EXPECT_EQ(list.columnSubItem(1), 3);
    EXPECT_EQ(list.columnSubItem(2), 1);
    EXPECT_EQ(list.columnSubItem(3), 2);
    EXPECT_EQ(list.columnKind(1), CellKind::OwnerDrawn);
    EXPECT_EQ(list.positionOfSubItem(1), 2);
    EXPECT_EQ(list.positionOfSubItem(3), 1);
    // Cells are read by subItem, so the text follows its column.
    EXPECT_EQ(list.cellText(1, list.columnSubItem(1)), "");
    EXPECT_EQ(list.cellText(1, list.columnSubItem(2)), "row1");
    // cellKind and cellFlags take a subItem, not a position: subItem 3 is the owner-drawn column
    // now at position 1, while position 3 holds the path column, which is Text.
    EXPECT_EQ(list.cellKind(1, 3), CellKind::OwnerDrawn);
    EXPECT_EQ(list.cellFlags(1, 1), AlignLeft);

    // The target is the final position of the column, so the subItems now read 3, 1, 2, 0.
    list.moveColumn(0, 3);
    EXPECT_EQ(list.columnSubItem(3), 0);
    EXPECT_EQ(list.columnSubItem(0), 3);
}

TEST_F(ListFixture, ColumnAccessorsOutsideTheArrayGiveNothing) {
    list.appendStandardColumns(200);
    // A source or target outside 0 to 3 makes the move do nothing; 4 is refused, not taken as the
    // end.
    list.moveColumn(4, 0);
    list.moveColumn(0, 4);
    list.moveColumn(-1, 0);
    for (int position = 0; position < 4; ++position) {
        EXPECT_EQ(list.columnSubItem(position), position);
    }
    for (const int position : {-1, 4}) {
        EXPECT_EQ(list.column(position), nullptr);
        EXPECT_EQ(list.columnWidth(position), 0);
        EXPECT_EQ(list.columnKind(position), CellKind::Text);
        EXPECT_EQ(list.columnFlags(position), 0);
        // The 0 for an unknown position equals the subItem of a real column, so a caller has to
        // check the position first.
        EXPECT_EQ(list.columnSubItem(position), 0);
    }
    EXPECT_EQ(list.positionOfSubItem(7), -1);
    EXPECT_EQ(list.cellKind(0, 7), CellKind::Text);
    EXPECT_EQ(list.cellFlags(0, 7), 0);
}

} // namespace
} // namespace glyphmason::itemlist::testing
