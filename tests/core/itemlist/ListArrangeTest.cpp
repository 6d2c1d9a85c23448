/*
 * Exercises block moves, file insertion and bulk checking on a list of numbered rows. The tests
 * fill the list, select through selectAt, run an operation and compare the row order, the
 * selection or check marks, and the calls the view recorded. Since filled rows carry their first
 * index in their ID, an expected order reads as a list of former indices.
 */
#include "ListFixture.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <fstream>

namespace glyphmason::itemlist::testing {
namespace {

struct BlockCase {
    const char* name;
    std::vector<int> selectedBefore;
    // An insertion point in terms of the rows before the move. With {0, 1} selected and before 4,
    // two selected rows lie ahead of it, so the block starts at 4 - 2 = 2.
    int before;
    std::vector<int> orderAfter; // by former index
    std::vector<int> selectedAfter;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in
// failure messages instead of the raw bytes.
void PrintTo(const BlockCase& c, std::ostream* out) {
    *out << c.name;
}

class BlockMoves : public ListFixture, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(BlockMoves, MoveTheSelectionAsOneBlockInItsOrder) {
    const BlockCase& c = GetParam();
    fill(6);
    for (const int row : c.selectedBefore) {
        ASSERT_TRUE(list.selectAt(row, -1, CtrlModifier));
    }

    list.moveSelectedTo(c.before);

    EXPECT_EQ(order(), c.orderAfter);
    EXPECT_EQ(selected(), c.selectedAfter);
    // The anchor goes to the first row of the block and the focus to the last, whereas
    // moveSelectedTop and its siblings leave both on one row.
    EXPECT_EQ(list.anchorItem, c.selectedAfter.front());
    EXPECT_EQ(list.focusItem, c.selectedAfter.back());
    EXPECT_EQ(list.focusSubItem, -1);
}

INSTANTIATE_TEST_SUITE_P(
    SixRows, BlockMoves,
    ::testing::Values(BlockCase{"ScatteredToTheTop", {1, 3, 5}, 0, {1, 3, 5, 0, 2, 4}, {0, 1, 2}},
                      BlockCase{"ScatteredToTheEnd", {0, 2}, 6, {1, 3, 4, 5, 0, 2}, {4, 5}},
                      BlockCase{"PastTheEndIsTheEnd", {0}, 60, {1, 2, 3, 4, 5, 0}, {5}},
                      BlockCase{"DownwardsBeforeARow", {0, 1}, 4, {2, 3, 0, 1, 4, 5}, {2, 3}},
                      BlockCase{"UpwardsBeforeARow", {4, 5}, 1, {0, 4, 5, 1, 2, 3}, {1, 2}},
                      BlockCase{"AroundARowOfItsOwn", {1, 3}, 2, {0, 1, 3, 2, 4, 5}, {1, 2}},
                      BlockCase{"OntoItselfGathersTheBlock", {2, 3}, 3, {0, 1, 2, 3, 4, 5}, {2, 3}}),
    glyphmason::testing::caseName);

TEST_F(ListFixture, BlockMovesWithoutSelectionOrPlaceChangeNothing) {
    fill(3);
    list.moveSelectedTo(0);
    select({1});
    // A negative place is refused, while a place past the end, such as 60 for six rows, counts as
    // the end.
    list.moveSelectedTo(-1);
    EXPECT_EQ(order(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(selected(), std::vector<int>{1});
    EXPECT_TRUE(view.calls.empty());
}

TEST_F(ListFixture, InsertFilePlacesTheRowAndKeepsTheSelectionOnItsRows) {
    fill(3);
    select({0, 2});
    list.focusItem = 2;
    const std::string picture = dir.file("dropped.png");
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // insertFile looks for the file.
    std::ofstream(picture) << "not a picture";

    EXPECT_EQ(list.insertFile(1, picture), 1);
    EXPECT_EQ(list.items()[1].id, "CMD_DROPPED");
    EXPECT_EQ(list.items()[1].path, picture);
    EXPECT_TRUE(list.items()[1].checked);
    // The new row went in at 1, so former row 2 is now 3, and selection, anchor and focus follow
    // it; row 0 lies before the gap and stays.
    EXPECT_EQ(selected(), (std::vector<int>{0, 3}));
    EXPECT_EQ(list.anchorItem, 3);
    EXPECT_EQ(list.focusItem, 3);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"scrollBars", "repaint"}));

    // Four rows exist by now, so the appended one gets index 4.
    EXPECT_EQ(list.insertFile(99, picture), 4) << "past the end appends";
    EXPECT_EQ(list.insertFile(0, dir.file("missing.png")), -1);
    EXPECT_EQ(list.insertFile(-1, picture), -1);
    EXPECT_EQ(list.itemCount(), 5);
}

TEST_F(ListFixture, CheckAllOrNoneChecksEveryRowUntilAllAreChecked) {
    fill(3);
    list.items()[1].checked = false;
    const auto checks = [this] {
        std::vector<bool> states;
        for (const model::ImageItem& item : list.items()) {
            states.push_back(item.checked);
        }
        return states;
    };
    list.checkAllOrNone();
    EXPECT_EQ(checks(), (std::vector<bool>{true, true, true}));
    list.checkAllOrNone();
    EXPECT_EQ(checks(), (std::vector<bool>{false, false, false}));

    select({0, 2});
    list.checkSelected(true);
    EXPECT_EQ(checks(), (std::vector<bool>{true, false, true}));
    list.checkSelected(false);
    EXPECT_EQ(checks(), (std::vector<bool>{false, false, false}));
    // select() emptied the record after the two checkAllOrNone calls, so these are one repaint for
    // each checkSelected.
    EXPECT_EQ(view.calls, (std::vector<std::string>{"repaint", "repaint"}));
}

} // namespace
} // namespace glyphmason::itemlist::testing
