/*
 * Runs the four moves that shift the selected rows to the top, up, down or to the bottom. A move
 * clears the selection, handles the selected rows one at a time and selects each again at its new
 * index with a Ctrl click, so anchor and focus end on the row handled last. A list with one row or
 * no selection is left before any of this happens. The tests compare order, selection, focus and
 * view calls, and check that a row keeps its data on the way.
 */
#include "ListFixture.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

namespace glyphmason::itemlist::testing {
namespace {

using Move = void (ListModel::*)();

// One move on five rows. Orders are given as former indices, selections as indices after the move.
struct MoveCase {
    const char* name;
    Move move;
    std::vector<int> selectedBefore;
    std::vector<int> orderAfter; // by former index
    std::vector<int> selectedAfter;
    // Expected for both focus and anchor. Top and up work from the smallest row, down and bottom
    // from the largest, so moving {2, 4} to the top ends on 1, but moving it to the bottom ends on
    // 3. It is -1 when no row was selected again.
    int focusAfter;
};

void PrintTo(const MoveCase& c, std::ostream* out) {
    *out << c.name;
}

class ListMoves : public ListFixture, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ListMoves, ReordersAndReselectsTheMovedRows) {
    const MoveCase& c = GetParam();
    fill(5);
    for (const int row : c.selectedBefore) {
        ASSERT_TRUE(list.selectAt(row, -1, CtrlModifier));
    }

    (list.*c.move)();

    EXPECT_EQ(order(), c.orderAfter);
    EXPECT_EQ(selected(), c.selectedAfter);
    EXPECT_EQ(list.focusItem, c.focusAfter);
    EXPECT_EQ(list.anchorItem, c.focusAfter);
    EXPECT_EQ(list.focusSubItem, -1);
}

// These names serve both the case table and the loops further down, which try all four moves in
// turn.
const auto top = &ListModel::moveSelectedTop;
const auto up = &ListModel::moveSelectedUp;
const auto down = &ListModel::moveSelectedDown;
const auto bottom = &ListModel::moveSelectedBottom;

INSTANTIATE_TEST_SUITE_P(
    FiveRows, ListMoves,
    ::testing::Values(MoveCase{"TopTwoAndFour", top, {2, 4}, {2, 4, 0, 1, 3}, {0, 1}, 1},
                      MoveCase{"BottomTwoAndFour", bottom, {2, 4}, {0, 1, 3, 2, 4}, {3, 4}, 3},
                      MoveCase{"TopOneThreeFour", top, {1, 3, 4}, {1, 3, 4, 0, 2}, {0, 1, 2}, 2},
                      MoveCase{"BottomZeroOneThree", bottom, {0, 1, 3}, {2, 4, 0, 1, 3}, {2, 3, 4}, 2},
                      MoveCase{"TopOfTheTopRow", top, {0}, {0, 1, 2, 3, 4}, {0}, 0},
                      MoveCase{"UpZeroAndOne", up, {0, 1}, {1, 0, 2, 3, 4}, {0}, 0},
                      MoveCase{"UpTwoAndFour", up, {2, 4}, {0, 2, 1, 4, 3}, {1, 3}, 3},
                      MoveCase{"UpOneAndTwo", up, {1, 2}, {1, 2, 0, 3, 4}, {0, 1}, 1},
                      MoveCase{"DownThreeAndFour", down, {3, 4}, {0, 1, 2, 4, 3}, {4}, 4},
                      MoveCase{"DownZeroAndTwo", down, {0, 2}, {1, 0, 3, 2, 4}, {1, 3}, 1},
                      MoveCase{"DownTwoAndThree", down, {2, 3}, {0, 1, 4, 2, 3}, {3, 4}, 3},
                      // The selection is cleared before anything moves, so a row that cannot move loses it.
                      MoveCase{"DownAtTheBottom", down, {4}, {0, 1, 2, 3, 4}, {}, -1},
                      MoveCase{"UpAtTheTop", up, {0}, {0, 1, 2, 3, 4}, {}, -1}),
    glyphmason::testing::caseName);

TEST_F(ListFixture, MovesWithNothingSelectedChangeNothing) {
    fill(5);
    select({3});
    list.clearSelection();
    // clearSelection set the focus to -1. Setting it back to 3 makes it visible if a move without
    // selection cleared it again.
    list.focusItem = 3;
    view.calls.clear();
    for (const Move move : {top, up, down, bottom}) {
        (list.*move)();
    }
    list.removeSelected();
    EXPECT_EQ(order(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(list.focusItem, 3);
    EXPECT_TRUE(view.calls.empty());
}

TEST_F(ListFixture, MovesInAListOfOneKeepTheSelection) {
    fill(1);
    // Position 1 is chosen because a move that went through clearing and selecting again would
    // leave focusSubItem at -1.
    ASSERT_TRUE(list.selectAt(0, 1, NoModifier));
    view.calls.clear();
    for (const Move move : {top, up, down, bottom}) {
        (list.*move)();
    }
    // With a single row the move returns before the selection is cleared, unlike moving the top
    // row up in a longer list, which loses its selection.
    EXPECT_EQ(selected(), std::vector<int>{0});
    EXPECT_EQ(list.focusSubItem, 1);
    EXPECT_TRUE(view.calls.empty());
}

TEST_F(ListFixture, MoveSelectsEachMovedRowWithCtrlAndRepaintsLast) {
    fill(5);
    select({2, 4});
    list.moveSelectedTop();
    // The first repaint comes from clearing the selection. Rows 2 and 4 then each give a selected,
    // inView and repaint group at their new indices 0 and 1, and the last repaint closes the move.
    // No edit call appears because the position is -1.
    EXPECT_EQ(view.calls, (std::vector<std::string>{"repaint", "selected 0 -1", "inView 0 -1", "repaint",
                                                    "selected 1 -1", "inView 1 -1", "repaint", "repaint"}));
}

TEST_F(ListFixture, MovedRowsKeepTheirFields) {
    fill(3);
    // This refers to the place at index 2, not to the row; after the move another row is there, so
    // the result is read afresh from index 0.
    model::ImageItem& moving = list.items()[2];
    moving.checked = false;
    moving.description = "2 X 1, 24BPP";
    moving.frame = 1;
    moving.effects.push_back(model::Effect{model::EffectKind::Negative, {}, 77});
    moving.image = std::make_unique<imaging::Raster>(imaging::Raster::create(2, 1, 24));
    // One coloured pixel shows that the picture's content moved, not just its size.
    moving.image->setPixel(1, 0, imaging::Rgb{10, 20, 30});
    select({2});

    list.moveSelectedTop();

    const model::ImageItem& moved = list.items()[0];
    EXPECT_EQ(moved.id, "row2");
    EXPECT_FALSE(moved.checked);
    EXPECT_EQ(moved.description, "2 X 1, 24BPP");
    EXPECT_EQ(moved.frame, 1);
    ASSERT_EQ(moved.effects.size(), 1u);
    EXPECT_EQ(moved.effects[0].id, 77);
    // The picture travels with the row; its file does not exist, so it was not read again.
    ASSERT_TRUE(moved.image);
    EXPECT_EQ(moved.image->width(), 2);
    EXPECT_EQ(moved.image->pixel(1, 0), (imaging::Rgb{10, 20, 30}));
    EXPECT_EQ(order(), (std::vector<int>{2, 0, 1}));
}

} // namespace
} // namespace glyphmason::itemlist::testing
