/*
 * Drives the list with synthetic mouse, tooltip and window events and checks what they leave
 * behind: the selection, focus and check marks in the model, the gesture and hover state in the
 * list, and the notifications sent. A typical test adds rows, gives the list the focus, presses at
 * a point taken from the column and row geometry, moves, and releases. State is often checked
 * between these steps, because a press, a move and a release each have their own effect. Several
 * gestures go on under timers, so some tests wait for a condition or for a few ticks.
 */
#include "InteractionFixture.h"

#include "listview/DividerCursor.h"

#include <QApplication>
#include <QHelpEvent>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <string>

namespace glyphmason::listview::testing {
namespace {

using InteractionTest = InteractionFixture;

// The double-click event takes the place of the second press and toggles the box again. It brings
// no release with it, so the test sends one: that makes two button-ups and a single double-click
// notification.
TEST_F(InteractionTest, ADoubleClickOnACheckBoxTogglesItTwice) {
    addRows(3);
    focusList();
    ASSERT_FALSE(isChecked(1));
    const QPoint box = cellPoint(1, 0);
    QTest::mouseClick(client(), Qt::LeftButton, Qt::NoModifier, box);
    EXPECT_TRUE(isChecked(1));
    QTest::mouseDClick(client(), Qt::LeftButton, Qt::NoModifier, box);
    QTest::mouseRelease(client(), Qt::LeftButton, Qt::NoModifier, box);

    EXPECT_FALSE(isChecked(1)) << "it ends as it was";
    EXPECT_EQ(count(ListNotifyModified), 2);
    EXPECT_EQ(count(ListNotifyDoubleClick), 1);
    EXPECT_EQ(count(ListNotifyButtonUp), 2);
    EXPECT_EQ(notes.back().code, ListNotifyButtonUp);
    EXPECT_EQ(notes.back().item, 1);
}

// The press lands on a row that is already selected, so it leaves the selection alone. Only a
// release without a drag reduces it to the clicked row.
TEST_F(InteractionTest, APlainClickKeepsAMultipleSelectionUntilTheButtonGoesUp) {
    addRows(5);
    focusList();
    ASSERT_TRUE(model.selectAt(1, 2, itemlist::NoModifier));
    ASSERT_TRUE(model.selectAt(3, 2, itemlist::ShiftModifier));
    ASSERT_EQ(selected(), (std::vector<int>{1, 2, 3}));

    QTest::mousePress(client(), Qt::LeftButton, Qt::NoModifier, cellPoint(2, 2));
    EXPECT_EQ(selected(), (std::vector<int>{1, 2, 3}));
    QTest::mouseRelease(client(), Qt::LeftButton, Qt::NoModifier, cellPoint(2, 2));
    EXPECT_EQ(selected(), (std::vector<int>{2}));
    EXPECT_EQ(model.focusItem, 2);
}

TEST_F(InteractionTest, ACheckBoxClickedInAMultipleSelectionSetsEverySelectedRow) {
    addRows(5);
    focusList();
    ASSERT_TRUE(model.selectAt(1, 2, itemlist::NoModifier));
    // The Shift selection runs from the anchor, row 1, to row 3.
    ASSERT_TRUE(model.selectAt(3, 2, itemlist::ShiftModifier));
    // Even rows are checked: row 2's box is ticked, those of rows 1 and 3 are not.
    QTest::mouseClick(client(), Qt::LeftButton, Qt::NoModifier, cellPoint(2, 0));
    // The selected rows take the new state of the clicked box and are not toggled one by one: row
    // 2 goes from ticked to clear, and rows 1 and 3, clear before, stay clear.
    EXPECT_FALSE(isChecked(1));
    EXPECT_FALSE(isChecked(2));
    EXPECT_FALSE(isChecked(3));
    EXPECT_TRUE(isChecked(0)) << "unselected rows keep their state";
    EXPECT_TRUE(isChecked(4)) << "unselected rows keep their state";
    EXPECT_EQ(selected(), (std::vector<int>{2})) << "the release then leaves the clicked row";
    // The click sends one notification, not one for each selected row.
    ASSERT_EQ(count(ListNotifyModified), 1);
}

// Names a case after the distance the mouse moves.
std::string movedPixels(const ::testing::TestParamInfo<int>& testCase) {
    return "Moved" + std::to_string(testCase.param) + "Pixels";
}

class DragSelectionThreshold : public InteractionFixture, public ::testing::WithParamInterface<int> {};

// Both moves are offsets from the press point, so the vertical and the horizontal distance are
// tested in turn. With 3 neither starts the drag selection; with 4 the first move starts it and it
// stays active when the mouse comes back to the row.
TEST_P(DragSelectionThreshold, StartsOnlyBeyondThreePixels) {
    addRows(5);
    focusList();
    const QPoint start = cellPoint(1, 2);
    QTest::mousePress(client(), Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(client(), start + QPoint(0, GetParam()));
    EXPECT_EQ(list->interaction.marqueeActive, GetParam() > 3);
    QTest::mouseMove(client(), start + QPoint(GetParam(), 0));
    EXPECT_EQ(list->interaction.marqueeActive, GetParam() > 3);
    QTest::mouseRelease(client(), Qt::LeftButton, Qt::NoModifier, start);
    EXPECT_FALSE(list->interaction.marqueeActive);
}

// The values lie on either side of the limit: 3 is the longest move that still counts as a click,
// 4 the shortest that starts a selection.
INSTANTIATE_TEST_SUITE_P(Pixels, DragSelectionThreshold, ::testing::Values(3, 4), movedPixels);

class HeaderDragThreshold : public InteractionFixture, public ::testing::WithParamInterface<int> {};

TEST_P(HeaderDragThreshold, StartsOnlyBeyondFourPixels) {
    // Only a drag clears the pressed column before the release. The offscreen platform ends a drag
    // at once; where the window system runs a drag loop, Escape ends it.
    addRows(2);
    focusList();
    QTimer escape;
    escape.setSingleShot(true);
    QObject::connect(&escape, &QTimer::timeout, [this] { QTest::keyClick(client(), Qt::Key_Escape); });
    // The timer must run before the mouse moves, because a drag loop does not return from the move
    // until the drag has ended.
    escape.start(50);
    const QPoint start = cellPoint(-1, 2);
    QTest::mousePress(client(), Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(client(), start + QPoint(GetParam(), 0));
    // A move of 4 pixels leaves column 2 pressed; one of 5 starts the drag, after which the
    // pressed column is -1.
    EXPECT_EQ(list->interaction.pressedColumn, GetParam() > 4 ? -1 : 2);
    EXPECT_FALSE(list->interaction.marqueeActive) << "a header press never selects rows";
    QTest::mouseRelease(client(), Qt::LeftButton, Qt::NoModifier, start + QPoint(GetParam(), 0));
    EXPECT_EQ(list->interaction.pressedColumn, -1);
    EXPECT_TRUE(selected().empty());
}

INSTANTIATE_TEST_SUITE_P(Pixels, HeaderDragThreshold, ::testing::Values(4, 5), movedPixels);

// The rows follow from the rectangle between the press point and the mouse. The anchor stays at
// the row of the press while the focus goes to the row at the mouse, with no focused cell in it.
TEST_F(InteractionTest, ADragSelectionSelectsTheRowsItCovers) {
    addRows(5);
    focusList();
    const QPoint start = cellPoint(1, 2);
    QTest::mousePress(client(), Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(client(), cellPoint(3, 2) + QPoint(10, 0));
    EXPECT_EQ(selected(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(model.anchorItem, 1);
    EXPECT_EQ(model.focusItem, 3);
    EXPECT_EQ(model.focusSubItem, -1);
    EXPECT_TRUE(list->marqueeTimer().isActive());

    // Below the last row only existing rows count, and the last of them takes the focus.
    const QPoint belowTheRows(start.x() - 10, rowTop(8));
    QTest::mouseMove(client(), belowTheRows);
    EXPECT_EQ(selected(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(model.focusItem, 4);
    // Counted just before the release, so that the comparison below sees only what the release
    // adds.
    const int buttonUps = count(ListNotifyButtonUp);
    QTest::mouseRelease(client(), Qt::LeftButton, Qt::NoModifier, belowTheRows);
    EXPECT_FALSE(list->interaction.marqueeActive);
    EXPECT_EQ(selected(), (std::vector<int>{1, 2, 3, 4})) << "the selection stays";
    EXPECT_EQ(count(ListNotifyButtonUp), buttonUps) << "the end of a drag selection sends no button-up";
    EXPECT_EQ(count(ListNotifySelected), 1) << "only the press selected a row";
    // The timer need not stop within the release itself, so the test gives it up to a second.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !list->marqueeTimer().isActive(); }, 1000));
}

TEST_F(InteractionTest, ADragSelectionRightOfAllColumnsSelectsNothing) {
    addRows(5);
    focusList();
    ASSERT_TRUE(model.selectAt(0, 2, itemlist::NoModifier));
    // Five pixels right of the last column and inside row 1. The rectangle grows to the right and
    // down from here, so it covers rows but touches no column.
    const QPoint start(standardTotalWidth + 5, rowTop(1) + 5);
    QTest::mousePress(client(), Qt::LeftButton, Qt::NoModifier, start);
    EXPECT_EQ(model.anchorItem, -1) << "a press on no cell forgets the anchor";
    QTest::mouseMove(client(), start + QPoint(5, 2 * fixedRowHeight));
    EXPECT_TRUE(list->interaction.marqueeActive);
    // Row 0, selected beforehand, has lost its selection too.
    EXPECT_TRUE(selected().empty());
    QTest::mouseRelease(client(), Qt::LeftButton, Qt::NoModifier, start);
}

TEST_F(InteractionTest, AFixedColumnsDividerPressesTheHeaderAndKeepsItsWidth) {
    addRows(2);
    focusList();
    // This is the left edge of column 1, yet the press counts for column 0, since the divider
    // belongs to the column on its left. Column 0 has a fixed width, so the press acts as an
    // ordinary header press and the double click sends its notification instead of fitting the
    // column.
    const QPoint divider(idLeft, 10);
    QTest::mousePress(client(), Qt::LeftButton, Qt::NoModifier, divider);
    EXPECT_FALSE(list->gesture().resizing);
    EXPECT_EQ(list->interaction.pressedColumn, 0);
    QTest::mouseRelease(client(), Qt::LeftButton, Qt::NoModifier, divider);
    QTest::mouseDClick(client(), Qt::LeftButton, Qt::NoModifier, divider);
    QTest::mouseRelease(client(), Qt::LeftButton, Qt::NoModifier, divider);
    EXPECT_EQ(model.columnWidth(0), 21);
    EXPECT_EQ(count(ListNotifyDoubleClick), 1);
    EXPECT_EQ(notes.back().item, -1) << "over the header the hit test finds no row";
}

TEST_F(InteractionTest, DraggingADividerResizesItsColumnAndADoubleClickFitsIt) {
    addRows(2);
    focusList();
    const QPoint divider(pathLeft + 2, 10);
    QTest::mousePress(client(), Qt::LeftButton, Qt::NoModifier, divider);
    EXPECT_TRUE(list->gesture().resizing);
    EXPECT_EQ(list->gesture().resizeTarget, 1);
    EXPECT_EQ(client()->cursor().shape(), Qt::BitmapCursor);
    // The new width is the width at the press plus the horizontal distance from the press point:
    // 150 - 30 = 120, then 150 + 25 = 175. The second move does not build on the first, and the 40
    // pixels downwards have no effect.
    QTest::mouseMove(client(), divider + QPoint(-30, 40));
    EXPECT_EQ(model.columnWidth(1), 120);
    QTest::mouseMove(client(), divider + QPoint(25, 0));
    EXPECT_EQ(model.columnWidth(1), 175);
    QTest::mouseRelease(client(), Qt::LeftButton, Qt::NoModifier, divider + QPoint(25, 0));
    EXPECT_FALSE(list->gesture().resizing);
    EXPECT_TRUE(selected().empty());

    // Column 1 is now 175 wide, so its divider has moved to this place; the old point would miss
    // it.
    const QPoint moved(idLeft + 175, 10);
    QTest::mouseDClick(client(), Qt::LeftButton, Qt::NoModifier, moved);
    QTest::mouseRelease(client(), Qt::LeftButton, Qt::NoModifier, moved);
    const QFontMetrics metrics(list->listFont());
    // The fitted width is that of the text in the list's own font plus 10 pixels, so the expected
    // value is measured and not fixed.
    EXPECT_EQ(model.columnWidth(1), metrics.horizontalAdvance(QStringLiteral("CMD_ROW1")) + 10);
}

// At the right end of the scroll range a narrower last column pulls the content along, so the
// divider stays at the window's edge and the mouse distance alone cannot give the width. A timer
// shrinks the column step by step instead.
TEST_F(InteractionTest, ShrinkingTheLastColumnAtTheRightEndGoesOnWhileTheMouseStaysLeft) {
    addRows(2);
    setClientSize(300, 363);
    focusList();
    list->horizontalScroll(ScrollRequest::Right);
    ASSERT_TRUE(list->hScrollShown());
    ASSERT_EQ(list->scrollX(), standardTotalWidth - 300);
    const QPoint divider(298, 10);
    // The real cursor is placed along with each synthetic event, so that the event and the global
    // cursor position agree whenever a timer tick comes.
    QCursor::setPos(client()->mapToGlobal(divider));
    QTest::mousePress(client(), Qt::LeftButton, Qt::NoModifier, divider);
    ASSERT_EQ(list->gesture().resizeTarget, 3);

    // The content's right edge is held at the window's edge: the timer takes over.
    const QPoint left = divider - QPoint(10, 0);
    QCursor::setPos(client()->mapToGlobal(left));
    QTest::mouseMove(client(), left);
    EXPECT_TRUE(list->shrinkTimer().isActive());
    EXPECT_EQ(list->shrinkTimer().interval(), 20);
    // Long enough for about three ticks of 20 ms. The distance is still zero, so they take nothing
    // off the width.
    QTest::qWait(60);
    EXPECT_EQ(model.columnWidth(3), 33) << "the mouse stands where the shrinking began";
    // Each tick takes the distance the mouse stands left of where the shrinking began.
    const QPoint further = left - QPoint(4, 0);
    QCursor::setPos(client()->mapToGlobal(further));
    QTest::mouseMove(client(), further);
    // The mouse now stands 4 pixels left of the start, so three ticks bring the width from 33 to
    // 21 or less. The wait may see a later tick, for instance at 17, which is why the next check
    // asks only for a multiple of 4.
    ASSERT_TRUE(QTest::qWaitFor([this] { return model.columnWidth(3) <= 33 - 3 * 4; }, 1000));
    EXPECT_EQ((33 - model.columnWidth(3)) % 4, 0);

    // Moving right of the start stops the shrinking.
    const QPoint right = left + QPoint(2, 0);
    QCursor::setPos(client()->mapToGlobal(right));
    QTest::mouseMove(client(), right);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !list->shrinkTimer().isActive(); }, 1000));
    // Read after the timer has stopped, as the width depends on how many ticks have run; the wait
    // then shows that it no longer changes.
    const int width = model.columnWidth(3);
    QTest::qWait(60);
    EXPECT_EQ(model.columnWidth(3), width);
    QTest::mouseRelease(client(), Qt::LeftButton, Qt::NoModifier, right);
}

TEST_F(InteractionTest, ARightReleaseOverEmptySpaceClearsTheSelection) {
    addRows(3);
    focusList();
    QTest::mousePress(client(), Qt::RightButton, Qt::NoModifier, cellPoint(2, 2));
    EXPECT_EQ(selected(), (std::vector<int>{2})) << "a right press selects an unselected row";
    QTest::mouseRelease(client(), Qt::RightButton, Qt::NoModifier, cellPoint(2, 2));
    EXPECT_EQ(selected(), (std::vector<int>{2}));
    ASSERT_EQ(notes.back().code, ListNotifyRightClick);
    EXPECT_EQ(notes.back().item, 2);
    EXPECT_EQ(notes.back().subItem, 2);

    // Only rows 0 to 2 exist, so this point is over empty space. The notification still carries 5
    // as its item, so a receiver must not take that number for an existing row.
    const QPoint below(50, rowTop(5));
    QTest::mousePress(client(), Qt::RightButton, Qt::NoModifier, below);
    QTest::mouseRelease(client(), Qt::RightButton, Qt::NoModifier, below);
    EXPECT_TRUE(selected().empty());
    EXPECT_EQ(model.anchorItem, -1);
    EXPECT_EQ(model.focusItem, -1);
    EXPECT_EQ(model.focusSubItem, -1);
    ASSERT_EQ(notes.back().code, ListNotifyRightClick);
    EXPECT_EQ(notes.back().item, 5) << "below the last row the hit test gives the row it computed";
}

TEST_F(InteractionTest, HoverMarksTheHotColumnAndCellUntilTheMouseLeaves) {
    addRows(3);
    focusList();
    // Two pixels past the boundary still belong to the divider, so column 1 is hot and not column
    // 2.
    QTest::mouseMove(client(), QPoint(pathLeft + 2, 10));
    EXPECT_EQ(list->interaction.hotColumn, 1);
    EXPECT_EQ(client()->cursor().shape(), Qt::BitmapCursor) << "the divider cursor";
    QTest::mouseMove(client(), QPoint(idLeft, 10));
    EXPECT_EQ(list->interaction.hotColumn, 0);
    EXPECT_EQ(client()->cursor().shape(), Qt::ArrowCursor) << "a fixed column's divider cannot be dragged";
    QTest::mouseMove(client(), cellPoint(1, 3));
    // The hot column and the hot cell exclude each other here: moving from the header into a row
    // clears the column.
    EXPECT_EQ(list->interaction.hotColumn, -1);
    EXPECT_EQ(list->interaction.hotItem, 1);
    EXPECT_EQ(list->interaction.hotSubItem, 3);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(client(), &leave);
    EXPECT_EQ(list->interaction.hotItem, -1);
    EXPECT_EQ(list->interaction.hotSubItem, -1);
}

TEST_F(InteractionTest, TheRowTooltipShowsTheRowsDescription) {
    addRows(2);
    model.items()[1].description = "16 X 16, 24BPP";
    const auto askAt = [this](const QPoint& point) {
        // The tooltip is shared by the whole application and may hide with a delay. Without the
        // wait, the text of the previous question could be taken for the answer to this one.
        QToolTip::hideText();
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
        QHelpEvent help(QEvent::ToolTip, point, client()->mapToGlobal(point));
        QApplication::sendEvent(client(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(askAt(cellPoint(1, 3)), QStringLiteral("16 X 16, 24BPP"));
    EXPECT_EQ(askAt(cellPoint(0, 3)), QString()) << "a row without a description";
    EXPECT_EQ(askAt(QPoint(50, rowTop(4))), QString()) << "below the rows";
    // Keeps the tooltip from lasting into the next test.
    QToolTip::hideText();
}

// Other tests compare only the cursor's shape, which is BitmapCursor for any picture. This one
// looks at the size, the hot spot and two pixels of the picture itself.
TEST_F(InteractionTest, TheDividerCursorIsTheProgramsOwnPicture) {
    const QCursor cursor = dividerCursor();
    ASSERT_EQ(cursor.shape(), Qt::BitmapCursor);
    EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32));
    EXPECT_EQ(cursor.hotSpot(), QPoint(15, 15));
    const QImage picture = cursor.pixmap().toImage();
    EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0) << "transparent around the picture";
    EXPECT_EQ(QColor(picture.pixel(13, 10)), QColor(Qt::black)) << "a bar";
}

TEST_F(InteractionTest, LosingTheActiveWindowEndsEveryGesture) {
    addRows(5);
    focusList();
    QTest::mousePress(client(), Qt::LeftButton, Qt::NoModifier, cellPoint(1, 2));
    QTest::mouseMove(client(), cellPoint(3, 2) + QPoint(10, 0));
    ASSERT_EQ(selected(), (std::vector<int>{1, 2, 3}));
    QEvent deactivate(QEvent::WindowDeactivate);
    // The event goes to the list and not to its viewport, unlike the mouse events.
    QApplication::sendEvent(list, &deactivate);
    EXPECT_FALSE(list->interaction.marqueeActive);
    EXPECT_FALSE(list->gesture().buttonDown);
    EXPECT_FALSE(list->marqueeTimer().isActive());
    // The button comes up after the gesture has been dropped. Taken as the end of a plain click,
    // this release would leave only row 3 selected.
    QTest::mouseRelease(client(), Qt::LeftButton, Qt::NoModifier, cellPoint(3, 2));
    EXPECT_EQ(selected(), (std::vector<int>{1, 2, 3}))
        << "the release of the lost gesture keeps the selection";
}

} // namespace
} // namespace glyphmason::listview::testing
