/*
 * Pins down how cells are read and written by row and subItem: 0 is the check mark, 1 the ID and 2
 * the path. Reading outside the rows or these subItems gives an empty string, and writing there
 * returns false and leaves the items alone.
 */
#include "ListFixture.h"

#include <gtest/gtest.h>

namespace glyphmason::itemlist::testing {
namespace {

std::vector<bool> checkedStates(const ListModel& list) {
    std::vector<bool> states;
    for (const model::ImageItem& item : list.items()) {
        states.push_back(item.checked);
    }
    return states;
}

TEST_F(ListFixture, CellTextReadsTheItemBySubItem) {
    fill(2);
    list.items()[1].checked = false;
    list.items()[1].description = "16 X 16, 32BPP, Transparent";

    EXPECT_EQ(list.cellText(0, 0), "1");
    EXPECT_EQ(list.cellText(1, 0), "0");
    EXPECT_EQ(list.cellText(1, 1), "row1");
    EXPECT_EQ(list.cellText(1, 2), dir.file("row1.png"));
    EXPECT_EQ(list.cellText(1, 3), "");
    EXPECT_EQ(list.cellText(2, 1), "");
    EXPECT_EQ(list.cellText(-1, 1), "");
    // The tip takes only a row and shows the description, which no subItem of cellText returns.
    EXPECT_EQ(list.cellTipText(1), "16 X 16, 32BPP, Transparent");
    EXPECT_EQ(list.cellTipText(2), "");
}

TEST_F(ListFixture, SetCellTextReplacesIdAndPathAndRefusesOtherCells) {
    fill(2);
    // An empty ID is accepted as a value, not treated as a refusal.
    EXPECT_TRUE(list.setCellText(1, 1, ""));
    EXPECT_TRUE(list.setCellText(1, 2, "/elsewhere/b.gif"));
    EXPECT_EQ(list.items()[1].id, "");
    EXPECT_EQ(list.items()[1].path, "/elsewhere/b.gif");

    EXPECT_FALSE(list.setCellText(1, 3, "x"));
    EXPECT_FALSE(list.setCellText(2, 1, "x"));
    EXPECT_FALSE(list.setCellText(-1, 1, "x"));
    EXPECT_EQ(list.items()[0].id, "row0");
}

TEST_F(ListFixture, CheckingOneRowChecksEverySelectedRow) {
    fill(5);
    select({1, 2, 3});

    // Row 2 belongs to the selection {1, 2, 3}, so its new state goes to all three rows, while
    // rows 0 and 4 keep theirs.
    EXPECT_TRUE(list.setCellText(2, 0, "0"));
    EXPECT_EQ(checkedStates(list), (std::vector<bool>{true, false, false, false, true}));

    EXPECT_TRUE(list.setCellText(3, 0, "1"));
    EXPECT_EQ(checkedStates(list), (std::vector<bool>{true, true, true, true, true}));

    // Only "1" checks.
    EXPECT_TRUE(list.setCellText(1, 0, "2"));
    EXPECT_EQ(checkedStates(list), (std::vector<bool>{true, false, false, false, true}));
}

} // namespace
} // namespace glyphmason::itemlist::testing
