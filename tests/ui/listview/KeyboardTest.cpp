/*
 * Sends keys to a list and checks the focus cell, the selection, the scroll position and the
 * notifications. The fixture's tests place the focus cell straight in the model with startAt(), so
 * each begins from a known cell, then press keys on the list and read the model back. Plain keys
 * move focus and selection together, Shift extends from the anchor, and Ctrl with an arrow scrolls
 * only the view. The last test builds its own dialog, because it is about keys that must pass
 * through the list to its parent.
 */
#include "InteractionFixture.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace glyphmason::listview::testing {
namespace {

// 30 rows in a view of 10 whole rows.
class KeyboardTest : public InteractionFixture {
protected:
    KeyboardTest() { addRows(30); }

    // Returns void because the ASSERT macros can be used only in functions that do. Calling it
    // again within a test moves the focus cell to a new start.
    void startAt(int row, int position) {
        focusList();
        ASSERT_TRUE(model.selectAt(row, position, itemlist::NoModifier));
        ASSERT_TRUE(list->hasFocus());
    }
};

TEST_F(KeyboardTest, KeysMoveTheFocusCellAndSelectIt) {
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int startRow;
        int startPosition;
        int row;
        int position;
    };
    // A page is one row less than the 10 whole rows, so one row stays in view: 5 + 9 = 14 and 14 -
    // 9 = 5. From row 3 the result would be -6, and the move stops at row 0.
    const Case cases[] = {
        {"Up", Qt::Key_Up, Qt::NoModifier, 5, 2, 4, 2},
        {"Up in the first row", Qt::Key_Up, Qt::NoModifier, 0, 2, 0, 2},
        {"Down", Qt::Key_Down, Qt::NoModifier, 5, 2, 6, 2},
        {"Down in the last row", Qt::Key_Down, Qt::NoModifier, 29, 2, 29, 2},
        {"Page Down on 10 whole rows", Qt::Key_PageDown, Qt::NoModifier, 5, 2, 14, 2},
        {"Page Up on 10 whole rows", Qt::Key_PageUp, Qt::NoModifier, 14, 2, 5, 2},
        {"Page Up near the top", Qt::Key_PageUp, Qt::NoModifier, 3, 2, 0, 2},
        {"Home", Qt::Key_Home, Qt::NoModifier, 12, 3, 0, 3},
        {"End", Qt::Key_End, Qt::NoModifier, 12, 3, 29, 3},
        {"Right", Qt::Key_Right, Qt::NoModifier, 4, 2, 4, 3},
        {"Right in the last column", Qt::Key_Right, Qt::NoModifier, 4, 3, 4, 3},
        {"Left in the first column", Qt::Key_Left, Qt::NoModifier, 4, 0, 4, 0},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, 4, 2, 4, 3},
        {"Tab in the last column", Qt::Key_Tab, Qt::NoModifier, 4, 3, 4, 3},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, 4, 3, 4, 2},
        {"Shift+Tab in the first column", Qt::Key_Backtab, Qt::ShiftModifier, 4, 0, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startAt(c.startRow, c.startPosition);
        notes.clear();
        QTest::keyClick(list, c.key, c.modifiers);
        EXPECT_EQ(model.focusItem, c.row);
        EXPECT_EQ(model.focusSubItem, c.position);
        EXPECT_EQ(selected(), std::vector<int>{c.row});
        EXPECT_TRUE(list->isCellInView(c.row, c.position));
        // Only a change of row is a new selection. A move along the row, or a key that cannot go
        // further, sends no ListNotifySelected.
        const bool moved = c.row != c.startRow;
        EXPECT_EQ(count(ListNotifySelected), moved ? 1 : 0);
    }
}

TEST_F(KeyboardTest, ShiftWithAnArrowExtendsTheSelectionFromTheAnchor) {
    startAt(4, 2);
    QTest::keyClick(list, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(list, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(selected(), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(model.anchorItem, 4);
    EXPECT_EQ(model.focusItem, 6);
}

TEST_F(KeyboardTest, CtrlMovesOnlyTheView) {
    // Row 9 is the last whole row in the view while row 0 is the first, so scrolling by a single
    // row already uncovers row 10.
    startAt(9, 2);
    ASSERT_EQ(list->firstRow(), 0);
    QTest::keyClick(list, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(list->firstRow(), 1) << "row 10 is scrolled into view";
    EXPECT_EQ(selected(), std::vector<int>{9});
    EXPECT_EQ(model.focusCell().item, 9) << "the focus cell drawn stays";
    EXPECT_EQ(model.focusCell().position, 2);

    QTest::keyClick(list, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(model.focusSubItem, 2) << "Ctrl+Tab does nothing at all";
}

TEST_F(KeyboardTest, SpaceTogglesTheFocusCheckBoxAndCtrlASelectsEveryRow) {
    startAt(2, 0);
    ASSERT_TRUE(isChecked(2));
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_FALSE(isChecked(2));
    ASSERT_EQ(count(ListNotifyModified), 1);
    EXPECT_EQ(notes.back().item, 2);
    EXPECT_EQ(notes.back().subItem, 0);

    // On any cell of the row, Space is its check mark's.
    ASSERT_TRUE(model.selectAt(2, 2, itemlist::NoModifier));
    // The second press turns the mark back on. It reports column 0 although the focus is on
    // position 2, because the check box is what changed.
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_TRUE(isChecked(2));
    ASSERT_EQ(count(ListNotifyModified), 2);
    EXPECT_EQ(notes.back().subItem, 0);

    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(selected().size(), 30U);
    // Selecting everything leaves the anchor at row 2, so a later Shift selection still extends
    // from there.
    EXPECT_EQ(model.anchorItem, 2);
    QTest::keyClick(list, Qt::Key_A);
    EXPECT_EQ(selected().size(), 30U) << "A alone does nothing";
}

TEST_F(KeyboardTest, F2EditsTheFocusRowsIdAndShiftF10OpensTheMenuBesideIt) {
    startAt(3, 2);
    QTest::keyClick(list, Qt::Key_F2);
    QLineEdit* box = list->editor().box();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(list->editor().item(), 3);
    EXPECT_EQ(box->text().toStdString(), model.items()[3].id);
    // Ends the edit and gives the focus back to the list before the next part begins.
    QTest::keyClick(box, Qt::Key_Escape);

    startAt(4, 2);
    QSignalSpy menu(list, &ImgListCtrl::contextMenuWanted);
    QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_EQ(menu.count(), 1);
    // The signal carries a global point, so it is mapped back to the client area before it is
    // compared with the row's rectangle.
    const QPoint at = list->viewport()->mapFromGlobal(menu.front().front().toPoint());
    EXPECT_TRUE(list->cellRect(4, -1)->contains(at));
    QTest::keyClick(list, Qt::Key_F10);
    EXPECT_EQ(menu.count(), 1) << "F10 alone is not the menu";
}

TEST(ListKeys, EnterAndEscapeReachTheDialog) {
    QDialog dialog;
    itemlist::ListModel model;
    model.appendStandardColumns(200);
    ASSERT_NE(model.addItem(true, "CMD_A", "a.png", nullptr), -1);
    auto* list = new ImgListCtrl(model, &dialog);
    list->setGeometry(0, 0, 400, 200);
    auto* button = new QPushButton(QStringLiteral("To &PNG"), &dialog);
    button->setGeometry(0, 210, 80, 24);
    button->setDefault(true);
    dialog.show();
    // The dialog must be active before the list can really take the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    list->setFocus();
    QSignalSpy clicked(button, &QPushButton::clicked);
    QSignalSpy rejected(&dialog, &QDialog::rejected);

    // The list leaves Enter unhandled, so Qt passes it on to the dialog, which clicks its default
    // button.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(clicked.count(), 1);
    // Escape comes last because it rejects the dialog, which hides it.
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_EQ(rejected.count(), 1);
}

} // namespace
} // namespace glyphmason::listview::testing
