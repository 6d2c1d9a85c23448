/*
 * Specifies how clicks and selection commands change the set of selected rows, the anchor, the
 * focus cell and the calls to the view. A click goes through selectAt, which updates the selection
 * first, then tells the view of a newly selected row, asks whether the cell is in view, may start
 * an edit and repaints last. Removing rows does not adjust the selection or the anchor, so several
 * tests check how later calls cope with indices that no longer exist.
 */
#include "ListFixture.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <utility>

namespace glyphmason::itemlist::testing {
namespace {

using Calls = std::vector<std::string>;

struct Click {
    int item;
    int modifiers;
};

// A click on eight rows, after some earlier clicks, with the state and the view calls it must
// leave behind.
struct SelectCase {
    const char* name;
    bool singleSelect;
    // Clicks that set up the selection and the anchor; their view calls are dropped before the
    // tested click.
    std::vector<Click> before;
    Click click; // at position 1
    std::vector<int> selectedAfter;
    // Plain and Ctrl clicks move the anchor to the clicked row, even when Ctrl has just unselected
    // it. A Shift click keeps the anchor, unless there is none yet or singleSelect is on.
    int anchorAfter;
    // The clicked position stays only while at most one row is selected afterwards. With {1, 3}
    // selected it becomes -1; after Ctrl leaves just row 3, or nothing, it is 1.
    int focusSubItemAfter;
    // A "selected" entry appears when the click selects its row, not when it unselects it or hits
    // the only selected row with a plain click. An "edit" entry needs a position other than -1.
    Calls calls;
};

void PrintTo(const SelectCase& c, std::ostream* out) {
    *out << c.name;
}

class SelectAt : public ListFixture, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(SelectAt, ChangesSelectionAnchorAndFocusAndTellsTheView) {
    const SelectCase& c = GetParam();
    fill(8);
    list.singleSelect = c.singleSelect;
    for (const Click& earlier : c.before) {
        // The earlier clicks use position 2, so a focusSubItem of 1 afterwards can only come from
        // the tested click.
        ASSERT_TRUE(list.selectAt(earlier.item, 2, earlier.modifiers));
    }
    view.calls.clear();

    EXPECT_TRUE(list.selectAt(c.click.item, 1, c.click.modifiers));

    EXPECT_EQ(selected(), c.selectedAfter);
    EXPECT_EQ(list.anchorItem, c.anchorAfter);
    // The focus follows the click in each case, also onto a row that Ctrl has just unselected.
    EXPECT_EQ(list.focusItem, c.click.item);
    EXPECT_EQ(list.focusSubItem, c.focusSubItemAfter);
    EXPECT_EQ(view.calls, c.calls);
}

// Short names for the modifiers; they combine as bits, as in shift | ctrl.
constexpr int shift = ShiftModifier;
constexpr int ctrl = CtrlModifier;
constexpr int plain = NoModifier;

// The first eight cases allow several rows, the last three only one. Shift takes the range between
// anchor and click in either direction, so 5 then 2 gives 2 to 5, and it wins when Ctrl is held as
// well. With singleSelect both modifiers are ignored: Ctrl on the only selected row keeps it
// selected and notifies the view again, where otherwise it would empty the selection.
INSTANTIATE_TEST_SUITE_P(Clicks, SelectAt,
                         ::testing::Values(SelectCase{"PlainReplacesASelection",
                                                      false,
                                                      {{1, plain}, {2, ctrl}},
                                                      {3, plain},
                                                      {3},
                                                      3,
                                                      1,
                                                      {"selected 3 1", "inView 3 1", "edit 3 1", "repaint"}},
                                           SelectCase{"PlainOnTheOnlySelectedRowOnlyMovesTheFocusCell",
                                                      false,
                                                      {{3, plain}},
                                                      {3, plain},
                                                      {3},
                                                      3,
                                                      1,
                                                      {"inView 3 1", "edit 3 1", "repaint"}},
                                           SelectCase{"CtrlAddsARow",
                                                      false,
                                                      {{1, plain}},
                                                      {3, ctrl},
                                                      {1, 3},
                                                      3,
                                                      -1,
                                                      {"selected 3 -1", "inView 3 -1", "repaint"}},
                                           SelectCase{"CtrlOnTheOnlySelectedRowEmptiesTheSelection",
                                                      false,
                                                      {{3, plain}},
                                                      {3, ctrl},
                                                      {},
                                                      3,
                                                      1,
                                                      {"inView 3 1", "edit 3 1", "repaint"}},
                                           SelectCase{"CtrlRemovesOneOfTwo",
                                                      false,
                                                      {{1, plain}, {3, ctrl}},
                                                      {1, ctrl},
                                                      {3},
                                                      1,
                                                      1,
                                                      {"inView 1 1", "edit 1 1", "repaint"}},
                                           SelectCase{"ShiftWithoutAnchorSelectsTheRowAlone",
                                                      false,
                                                      {},
                                                      {2, shift},
                                                      {2},
                                                      2,
                                                      1,
                                                      {"selected 2 1", "inView 2 1", "edit 2 1", "repaint"}},
                                           SelectCase{"ShiftFromFiveToTwoSelectsTheRange",
                                                      false,
                                                      {{5, plain}},
                                                      {2, shift},
                                                      {2, 3, 4, 5},
                                                      5,
                                                      -1,
                                                      {"selected 2 -1", "inView 2 -1", "repaint"}},
                                           SelectCase{"ShiftWithCtrlIsARange",
                                                      false,
                                                      {{1, plain}},
                                                      {3, shift | ctrl},
                                                      {1, 2, 3},
                                                      1,
                                                      -1,
                                                      {"selected 3 -1", "inView 3 -1", "repaint"}},
                                           SelectCase{"SingleSelectCtrlReplacesTheSelection",
                                                      true,
                                                      {{1, plain}},
                                                      {3, ctrl},
                                                      {3},
                                                      3,
                                                      1,
                                                      {"selected 3 1", "inView 3 1", "edit 3 1", "repaint"}},
                                           SelectCase{"SingleSelectCtrlOnTheOnlySelectedRowSelectsItAgain",
                                                      true,
                                                      {{3, plain}},
                                                      {3, ctrl},
                                                      {3},
                                                      3,
                                                      1,
                                                      {"selected 3 1", "inView 3 1", "edit 3 1", "repaint"}},
                                           SelectCase{"SingleSelectShiftIsAPlainClick",
                                                      true,
                                                      {{5, plain}},
                                                      {2, shift},
                                                      {2},
                                                      2,
                                                      1,
                                                      {"selected 2 1", "inView 2 1", "edit 2 1", "repaint"}}),
                         glyphmason::testing::caseName);

TEST_F(ListFixture, SelectAtOutsideTheRowsChangesNothing) {
    fill(3);
    ASSERT_TRUE(list.selectAt(1, 1, NoModifier));
    view.calls.clear();
    // The two indices just outside the rows: with three rows the last valid one is 2.
    for (const int item : {-1, 3}) {
        EXPECT_FALSE(list.selectAt(item, 1, NoModifier));
    }
    EXPECT_EQ(selected(), std::vector<int>{1});
    EXPECT_EQ(list.focusItem, 1);
    EXPECT_TRUE(view.calls.empty());
}

TEST_F(ListFixture, SelectAtDefersTheEditWhenTheCellIsOutOfView) {
    fill(3);
    // The view now answers that the cell is out of view. The row is selected and reported as
    // usual, but startDeferredEdit takes the place of beginEdit.
    view.cellInView = false;
    ASSERT_TRUE(list.selectAt(2, 1, NoModifier));
    EXPECT_EQ(view.calls, (Calls{"selected 2 1", "inView 2 1", "deferredEdit", "repaint"}));
}

TEST_F(ListFixture, SelectAtOnARowAloneInViewOpensNoEditor) {
    fill(3);
    // Position -1 means the row as a whole. The view is still asked whether it is in view, but
    // there is no cell to edit.
    ASSERT_TRUE(list.selectAt(2, -1, NoModifier));
    EXPECT_EQ(view.calls, (Calls{"selected 2 -1", "inView 2 -1", "repaint"}));
}

TEST_F(ListFixture, ShiftRangeFromAStaleAnchorStopsAtTheLastRow) {
    fill(8);
    select({7});
    ASSERT_TRUE(list.removeItem(7));
    ASSERT_TRUE(list.removeItem(6));
    // The anchor is still 7 although only rows 0 to 5 are left. The range from 4 to 7 is cut at
    // the last row, which gives {4, 5}, and the anchor itself is not corrected.
    ASSERT_TRUE(list.selectAt(4, 1, ShiftModifier));
    EXPECT_EQ(selected(), (std::vector<int>{4, 5}));
    EXPECT_EQ(list.anchorItem, 7);
}

TEST_F(ListFixture, FocusCellFallsBackToTheSmallestSelectedRow) {
    fill(5);
    ASSERT_TRUE(list.selectAt(3, 2, NoModifier));
    EXPECT_EQ(list.focusCell().item, 3);
    // The position is reported only with cellFocus on; the click's position 2 is stored all the
    // same and shows up as soon as it is switched on.
    EXPECT_EQ(list.focusCell().position, -1); // cell focus is off

    list.cellFocus = true;
    EXPECT_EQ(list.focusCell().position, 2);

    ASSERT_TRUE(list.selectAt(1, 2, CtrlModifier));
    // The focus stays on row 3 although this click unselects it. focusCell therefore falls back to
    // row 1, the smallest row still selected, but keeps the clicked position 2.
    ASSERT_TRUE(list.selectAt(3, 2, CtrlModifier)); // unselects the focus row
    const FocusCell cell = list.focusCell();
    EXPECT_TRUE(cell.valid());
    EXPECT_EQ(cell.item, 1);
    EXPECT_EQ(cell.position, 2);

    list.clearSelection();
    EXPECT_FALSE(list.focusCell().valid());
    EXPECT_EQ(list.focusCell().position, -1);
}

TEST_F(ListFixture, CollectSelectionSkipsRowsRemovedBehindIt) {
    fill(5);
    select({1, 3, 4});
    // Removing from the highest index down keeps the lower indices valid. The selection still
    // holds 3 and 4 afterwards, though only rows 0 to 2 exist.
    ASSERT_TRUE(list.removeItem(4));
    ASSERT_TRUE(list.removeItem(3));

    // Filled beforehand to show that collectSelection replaces the contents instead of adding to
    // them.
    std::vector<int> out{9, 9};
    EXPECT_TRUE(list.collectSelection(out));
    EXPECT_EQ(out, std::vector<int>{1});
    EXPECT_EQ(list.selectedItems(), std::vector<int>{1});

    ASSERT_TRUE(list.removeItem(2));
    ASSERT_TRUE(list.removeItem(1));
    // Only row 0 is left, so the remaining selected index 1 is stale too. The result is false and
    // the vector comes back empty.
    EXPECT_FALSE(list.collectSelection(out));
    EXPECT_TRUE(out.empty());
}

TEST_F(ListFixture, SelectAllAddsEveryRowWithoutNotifying) {
    fill(4);
    ASSERT_TRUE(list.selectAt(2, 1, NoModifier));
    view.calls.clear();
    // Anchor, focus and focus cell stay as the click left them, so a later Shift click still
    // starts from row 2.
    list.selectAll();
    EXPECT_EQ(selected(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(list.anchorItem, 2);
    EXPECT_EQ(list.focusItem, 2);
    EXPECT_EQ(list.focusSubItem, 1);
    EXPECT_EQ(view.calls, Calls{"repaint"});

    list.singleSelect = true;
    ASSERT_TRUE(list.selectAt(2, 1, NoModifier));
    view.calls.clear();
    // In single-select mode the command does nothing, not even a repaint.
    list.selectAll();
    EXPECT_EQ(selected(), std::vector<int>{2});
    EXPECT_TRUE(view.calls.empty());
}

TEST_F(ListFixture, ClearingAndEmptyingTheSelectionDifferInTheFocus) {
    fill(4);
    ASSERT_TRUE(list.selectAt(1, 1, NoModifier));
    ASSERT_TRUE(list.selectAt(2, 1, CtrlModifier));
    view.calls.clear();

    // Emptying drops only the selected rows: anchor and focus stay at 2, so a following Shift
    // click has an anchor to start from. It also refreshes the scroll bars, which clearSelection
    // does not.
    list.emptySelection();
    EXPECT_TRUE(selected().empty());
    EXPECT_EQ(list.anchorItem, 2);
    EXPECT_EQ(list.focusItem, 2);
    EXPECT_EQ(view.calls, (Calls{"scrollBars", "repaint"}));

    // Sets anchor, focus and cell to 1 again, so that the -1 values below can only come from
    // clearSelection.
    ASSERT_TRUE(list.selectAt(1, 1, NoModifier));
    view.calls.clear();
    list.clearSelection();
    EXPECT_TRUE(selected().empty());
    EXPECT_EQ(std::make_pair(list.anchorItem, list.focusItem), std::make_pair(-1, -1));
    EXPECT_EQ(list.focusSubItem, -1);
    EXPECT_EQ(view.calls, Calls{"repaint"});
}

} // namespace
} // namespace glyphmason::itemlist::testing
