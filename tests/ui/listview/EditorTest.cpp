/*
 * Checks in-place text editing at two levels. The first fixture drives a TextCellEditor over a
 * plain widget and collects its notifications in `notes`; the second clicks cells of a real list
 * and checks what reaches the model. An edit starts with its whole text selected, so typing
 * replaces it, and ends with a key or a loss of focus, after which the list stores or drops the
 * text. An ended edit hides its box without destroying it at once, so tests can still query it.
 * Moves the list puts off need processEvents() before they show.
 */
#include "InteractionFixture.h"

#include "listview/TextCellEditor.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace glyphmason::listview::testing {
namespace {

// A shown, active dialog with a default button, a focusable area that plays the list, and a second
// box the focus can move to.
class TextCellEditorTest : public ::testing::Test {
protected:
    TextCellEditorTest() {
        dialog.resize(400, 300);
        area = new QWidget(&dialog);
        area->setGeometry(0, 0, 400, 250);
        area->setFocusPolicy(Qt::StrongFocus);
        QFont font = area->font();
        font.setPixelSize(13);
        area->setFont(font);
        other = new QLineEdit(&dialog);
        other->setGeometry(0, 260, 100, 24);
        defaultButton = new QPushButton(QStringLiteral("OK"), &dialog);
        defaultButton->setGeometry(300, 260, 80, 24);
        defaultButton->setDefault(true);
        QObject::connect(&editor, &TextCellEditor::notify,
                         [this](const ListNotifyInfo& info) { notes.push_back(info); });
        dialog.show();
        // The focus takes hold only in an active window, so the wait comes before setFocus(). Each
        // test then begins with the focus on the area, the place an edit ended by a key hands it
        // back to.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        area->setFocus();
    }

    // Item 4 and column 1 are plain labels here: the area has no rows, and the tests only check
    // that the editor reports the same numbers back.
    bool startOnCell() { return editor.start(area, 4, 1, cell, QStringLiteral("CMD_OLD")); }

    QDialog dialog;
    QWidget* area;
    QLineEdit* other;
    QPushButton* defaultButton;
    // Declared after the dialog and so destroyed before it, while the area that holds the box
    // still exists.
    TextCellEditor editor;
    std::vector<ListNotifyInfo> notes;
    const QRect cell{21, 66, 150, 33};
};

TEST_F(TextCellEditorTest, StartOpensABorderlessBoxInsideTheCellWithAllItsTextSelected) {
    ASSERT_TRUE(startOnCell());
    QLineEdit* box = editor.box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->parentWidget(), area);
    // The box lies 10 pixels inside the cell on every side: 21 + 10 = 31, 66 + 10 = 76, 150 - 20 =
    // 130 and 33 - 20 = 13.
    EXPECT_EQ(box->geometry(), QRect(31, 76, 130, 13));
    EXPECT_FALSE(box->hasFrame());
    EXPECT_EQ(box->font(), area->font());
    EXPECT_EQ(box->textMargins(), QMargins(5, 0, 5, 0));
    EXPECT_EQ(box->text(), QStringLiteral("CMD_OLD"));
    EXPECT_EQ(box->selectedText(), QStringLiteral("CMD_OLD"));
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(editor.item(), 4);
    EXPECT_EQ(editor.column(), 1);
    EXPECT_EQ(editor.endKey(), 0);
}

TEST_F(TextCellEditorTest, EndingKeysAreConsumedRecordedAndGiveTheFocusBack) {
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // The code the notification carries. Tab and Shift+Tab both give 9, so this number alone
        // does not tell the direction.
        unsigned short endKey;
    };
    const Case cases[] = {
        {"Tab", Qt::Key_Tab, Qt::NoModifier, 9},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, 9},
        {"Enter", Qt::Key_Return, Qt::NoModifier, 13},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, 13},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, 27},
    };
    // The spy outlives the loop, so its count of 0 at the end covers every case, both Enter keys
    // included.
    QSignalSpy clicked(defaultButton, &QPushButton::clicked);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notes.clear();
        ASSERT_TRUE(startOnCell());
        // The old text is fully selected, so the first letter replaces it and the box holds "NEW",
        // not "CMD_OLDNEW".
        QTest::keyClicks(editor.box(), QStringLiteral("NEW"));
        QTest::keyClick(editor.box(), c.key, c.modifiers);
        // Exactly one notification: handing the focus back and hiding the box also take the focus
        // from it, and that must not report the same edit a second time.
        ASSERT_EQ(notes.size(), 1U);
        EXPECT_EQ(notes[0].code, ListNotifyEndEdit);
        EXPECT_EQ(notes[0].key, c.endKey);
        EXPECT_EQ(notes[0].item, 4);
        EXPECT_EQ(notes[0].subItem, 1);
        EXPECT_EQ(notes[0].text, QStringLiteral("NEW"));
        EXPECT_EQ(notes[0].from, editor.box());
        EXPECT_TRUE(area->hasFocus());
        EXPECT_FALSE(editor.box()->isVisible());
        EXPECT_TRUE(dialog.isVisible()) << "Escape does not reach the dialog";
    }
    EXPECT_EQ(clicked.count(), 0) << "Enter does not reach the default button";
}

TEST_F(TextCellEditorTest, AnyFocusLossEndsTheEditWithoutAKey) {
    ASSERT_TRUE(startOnCell());
    QTest::keyClicks(editor.box(), QStringLiteral("X"));
    other->setFocus();
    ASSERT_EQ(notes.size(), 1U);
    // Key 0 marks an end that no key caused. The text still comes along, so the receiver can store
    // it.
    EXPECT_EQ(notes[0].key, 0);
    EXPECT_EQ(notes[0].text, QStringLiteral("X"));
    EXPECT_FALSE(editor.box()->isVisible());
    // Here the focus stays where it went. Pulling it back to the area, as after an ending key,
    // would undo the user's move to another widget.
    EXPECT_TRUE(other->hasFocus());
}

TEST_F(TextCellEditorTest, EveryEditGetsANewBox) {
    ASSERT_TRUE(startOnCell());
    // A QPointer turns null when its object is destroyed, which makes the end of the old box
    // visible without touching freed memory.
    QPointer<QLineEdit> first = editor.box();
    // Ends the first edit and gives the one notification counted below; the second edit is still
    // open when the test ends.
    area->setFocus();
    ASSERT_TRUE(editor.start(area, 5, 2, cell.translated(0, 33), QStringLiteral("path")));
    EXPECT_TRUE(first.isNull()) << "the earlier box is destroyed";
    EXPECT_EQ(editor.box()->text(), QStringLiteral("path"));
    EXPECT_EQ(editor.item(), 5);
    EXPECT_EQ(editor.column(), 2);
    EXPECT_EQ(notes.size(), 1U) << "only the first edit ended";
}

TEST_F(TextCellEditorTest, AnEditorDestroyedWhileEditingReportsNothing) {
    // Its own editor rather than the fixture's, so that the test can destroy it in the middle of
    // an edit.
    auto doomed = std::make_unique<TextCellEditor>();
    std::vector<ListNotifyInfo> seen;
    QObject::connect(doomed.get(), &TextCellEditor::notify,
                     [&seen](const ListNotifyInfo& info) { seen.push_back(info); });
    ASSERT_TRUE(doomed->start(area, 0, 1, cell, QStringLiteral("A")));
    QPointer<QLineEdit> box = doomed->box();
    doomed.reset();
    // The box is a child of the area, which lives on, so the editor has to remove it itself. Its
    // loss of focus on the way out must not be reported.
    EXPECT_TRUE(box.isNull());
    EXPECT_TRUE(seen.empty());
}

TEST_F(TextCellEditorTest, AWindowThatClosesTakesTheEditWithoutAReport) {
    ASSERT_TRUE(startOnCell());
    QTest::keyClicks(editor.box(), QStringLiteral("X"));
    // Closing hides the box while it has the focus. This must not count as an ordinary loss of
    // focus, or the typed "X" would be reported from a window that is going away.
    dialog.close();
    EXPECT_TRUE(notes.empty());
    EXPECT_FALSE(editor.box()->isVisible());
}

// Editing the cells of the list: the ID column is the editable one.
class ListEditingTest : public InteractionFixture {
protected:
    ListEditingTest() { addRows(3); }

    // Types into the box, then ends the edit with a key.
    static void typeThenPress(QLineEdit* box, const QString& text, Qt::Key key) {
        QTest::keyClicks(box, text);
        QTest::keyClick(box, key);
    }

    // Clicks the ID cell of a row, which opens its editor.
    QLineEdit* editId(int row) {
        // The list opens an editor only while it has the focus, so that comes before the click.
        focusList();
        QTest::mouseClick(client(), Qt::LeftButton, Qt::NoModifier, cellPoint(row, 1));
        QLineEdit* box = list->editor().box();
        EXPECT_NE(box, nullptr);
        EXPECT_TRUE(box != nullptr && box->isVisible());
        return box;
    }
};

TEST_F(ListEditingTest, AClickOnAnIdCellOpensItsEditorOverTheCell) {
    QLineEdit* box = editId(1);
    ASSERT_NE(box, nullptr);
    const QRect cell = *list->cellRect(1, 1);
    EXPECT_EQ(box->geometry(), cell.adjusted(10, 10, -10, -10));
    EXPECT_EQ(box->text(), QStringLiteral("CMD_ROW1"));
    EXPECT_EQ(box->selectedText(), QStringLiteral("CMD_ROW1"));
    EXPECT_TRUE(box->hasFocus());
    EXPECT_TRUE(list->interaction.editing);
    EXPECT_TRUE(list->isActive());
}

TEST_F(ListEditingTest, TheEditedCellShowsOnlyTheBox) {
    QLineEdit* box = editId(1);
    ASSERT_NE(box, nullptr);
    const QRect cell = *list->cellRect(1, 1);
    const QImage picture = grabClient();
    // Between the cell's frame and the box, where the cell's own text would begin.
    int inked = 0;
    // The box starts 10 pixels into the cell. Skipping 2 for the frame leaves a strip 8 pixels
    // wide, in which each pixel that differs from `base` would be a trace of the cell's own text.
    for (int x = cell.x() + 2; x < box->geometry().x(); ++x) {
        for (int y = box->geometry().y(); y <= box->geometry().bottom(); ++y) {
            inked += colourAt(picture, x, y) != base ? 1 : 0;
        }
    }
    EXPECT_EQ(inked, 0);
}

TEST_F(ListEditingTest, EscapeAfterTypingKeepsTheOldId) {
    QLineEdit* box = editId(1);
    ASSERT_NE(box, nullptr);
    // The typed text does reach the list with the notification. It is key 27 that makes the list
    // drop it, so neither the ID nor the count of modifications changes.
    typeThenPress(box, QStringLiteral("CMD_NEW"), Qt::Key_Escape);
    EXPECT_EQ(idOf(1), "CMD_ROW1");
    EXPECT_EQ(count(ListNotifyModified), 0);
    EXPECT_FALSE(list->interaction.editing);
    EXPECT_TRUE(list->hasFocus());
}

TEST_F(ListEditingTest, EnterOrAClickElsewhereStoresTheText) {
    QLineEdit* box = editId(1);
    ASSERT_NE(box, nullptr);
    typeThenPress(box, QStringLiteral("CMD_ENTER"), Qt::Key_Return);
    EXPECT_EQ(idOf(1), "CMD_ENTER");
    // The count runs on through the test: 1 after Enter, 2 after the click and 3 after the plain
    // loss of focus.
    ASSERT_EQ(count(ListNotifyModified), 1);
    EXPECT_EQ(notes.back().item, 1);
    EXPECT_EQ(notes.back().subItem, 1);

    box = editId(2);
    ASSERT_NE(box, nullptr);
    QTest::keyClicks(box, QStringLiteral("CMD_CLICK"));
    // One click does two things: it ends the edit in row 2, which stores the text, and still
    // selects row 0 as any click on a cell does.
    QTest::mouseClick(client(), Qt::LeftButton, Qt::NoModifier, cellPoint(0, 2));
    EXPECT_EQ(idOf(2), "CMD_CLICK");
    EXPECT_EQ(count(ListNotifyModified), 2);
    EXPECT_EQ(selected(), std::vector<int>{0});
    EXPECT_FALSE(list->interaction.editing);

    box = editId(0);
    ASSERT_NE(box, nullptr);
    // Empty text is a value like any other. Only Escape means that the old ID stays.
    box->clear();
    focusElsewhere();
    EXPECT_EQ(idOf(0), "") << "an emptied box stores an empty ID";
    EXPECT_EQ(count(ListNotifyModified), 3);
}

TEST_F(ListEditingTest, TabStoresTheTextAndMovesOnToTheNextCell) {
    QLineEdit* box = editId(1);
    ASSERT_NE(box, nullptr);
    typeThenPress(box, QStringLiteral("CMD_TAB"), Qt::Key_Tab);
    EXPECT_EQ(idOf(1), "CMD_TAB");
    // The list moves on once the edit's notification is over.
    EXPECT_EQ(model.focusSubItem, 1);
    // Runs the move the list has queued. Until then the focus cell is still the edited one, as the
    // check before shows.
    QApplication::processEvents();
    EXPECT_EQ(model.focusItem, 1);
    EXPECT_EQ(model.focusSubItem, 2);
    EXPECT_FALSE(list->interaction.editing) << "the path is not editable";
}

TEST_F(ListEditingTest, TabOpensTheNextCellsEditorWhenItIsEditable) {
    // In the fixture's model the path cannot be edited, so Tab would find no second editor. This
    // model makes both the ID and the path editable.
    itemlist::ListModel editable;
    editable.cellFocus = true;
    editable.appendColumn("", 26, 9, true, itemlist::CellKind::Check, itemlist::NoAlign);
    editable.appendColumn("ID", 150, -1, false, itemlist::CellKind::EditText, itemlist::AlignLeft);
    editable.appendColumn("File Path", 200, -1, false, itemlist::CellKind::EditText, itemlist::NoAlign);
    ASSERT_NE(editable.addItem(true, "CMD_A", "a.png", nullptr), -1);
    auto* other = new ImgListCtrl(editable, &host);
    other->setGeometry(0, 0, 420, 200);
    other->show();
    focusList();
    // The fixture's list gets the focus first, then the second list takes it over, since it must
    // hold the focus itself to open an editor.
    other->setFocus();
    QTest::mouseClick(other->viewport(), Qt::LeftButton, Qt::NoModifier, other->cellRect(0, 1)->center());
    ASSERT_NE(other->editor().box(), nullptr);
    // Tab ends the edit in column 1, and the queued move then opens a new box in column 2. The
    // checks therefore ask editor().box() again instead of keeping the first pointer.
    QTest::keyClick(other->editor().box(), Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_TRUE(other->interaction.editing);
    EXPECT_EQ(other->editor().column(), 2);
    EXPECT_EQ(other->editor().box()->text(), QStringLiteral("a.png"));
    EXPECT_TRUE(other->editor().box()->hasFocus());

    QTest::keyClick(other->editor().box(), Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_EQ(other->editor().column(), 1) << "Shift+Tab goes back";
    // The list works on `editable`, which ends with this test, while its parent `host` lives
    // longer. Left to the parent, the list would outlast its model.
    delete other;
}

TEST_F(ListEditingTest, KeysThatMoveToAnotherRowEndTheEditFirstSoTypingNeverLandsInTheOldRow) {
    struct Case {
        const char* name;
        Qt::Key key;
        int presses;
        int focusRow;
    };
    // Each case starts in row 1 of three rows. The second Down and Page Down both stop at row 2,
    // the last one.
    for (const auto& c : {Case{"Down twice", Qt::Key_Down, 2, 2}, Case{"Up", Qt::Key_Up, 1, 0},
                          Case{"Page Down", Qt::Key_PageDown, 1, 2}}) {
        // The next row's own edit may replace the box.
        const QPointer<QLineEdit> box = editId(1);
        ASSERT_NE(box, nullptr) << c.name;
        QTest::keyClicks(box, QStringLiteral("CMD_TYPED"));
        for (int press = 0; press < c.presses; ++press) {
            // The key goes to whatever has the focus now. After the first Down that is no longer
            // the box the edit began in, so a second press sent there would prove nothing.
            QTest::keyClick(QApplication::focusWidget(), c.key);
            QApplication::processEvents();
        }
        EXPECT_EQ(idOf(1), "CMD_TYPED") << c.name << ": the text is stored as a click elsewhere stores it";
        EXPECT_EQ(model.focusItem, c.focusRow) << c.name;
        EXPECT_TRUE(box.isNull() || !box->hasFocus()) << c.name;
        // Typed wherever the move left the focus, either a new box or the list. Row 1 must keep
        // its text in both cases.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Z"));
        QApplication::processEvents();
        EXPECT_EQ(idOf(1), "CMD_TYPED") << c.name << ": the old row takes nothing typed after the move";
        if (list->interaction.editing) {
            EXPECT_EQ(list->editor().item(), c.focusRow) << c.name;
            // Closes the edit the move has opened, so that the next case starts with none running.
            list->setFocus();
        }
        // Puts the first ID back. Otherwise the next case would find "CMD_TYPED" left over from
        // this one and pass without storing anything.
        ASSERT_TRUE(model.setCellText(1, 1, "CMD_ROW1"));
    }
}

TEST_F(ListEditingTest, TheWheelEndsTheEditAndStoresTheText) {
    // With the fixture's 3 rows this makes 43, enough for the view to have something to scroll.
    addRows(40);
    QLineEdit* box = editId(1);
    ASSERT_NE(box, nullptr);
    QTest::keyClicks(box, QStringLiteral("CMD_WHEEL"));
    // A turn of -120 is one notch towards the user, which scrolls down. The pointer is over the
    // path column, beside the box, so the list's own client area gets the event.
    QWheelEvent wheel(QPointF(cellPoint(1, 2)), QPointF(client()->mapToGlobal(cellPoint(1, 2))), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(client(), &wheel);
    EXPECT_GT(list->scrollY(), 0);
    EXPECT_EQ(idOf(1), "CMD_WHEEL");
    EXPECT_FALSE(list->interaction.editing);
    EXPECT_FALSE(box->isVisible());
}

TEST_F(ListEditingTest, TheEditorOpensShowingTheStartOfALongIdAllOfItSelected) {
    const std::string longId = "CMD_DOCUMENT-NEW-WITH-A-VERY-LONG-NAME-INDEED";
    ASSERT_TRUE(model.setCellText(1, 1, longId));
    QLineEdit* box = editId(1);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->selectedText(), QString::fromStdString(longId));
    // QLineEdit::selectAll() leaves the cursor at the end, which would scroll a long text to its
    // tail. With the cursor at 0 the whole text is selected and its start is in view.
    EXPECT_EQ(box->cursorPosition(), 0);
    // The caret at the start lies at the box's left margin: nothing of the text is scrolled away.
    EXPECT_LE(box->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), TextCellEditor::textMargin + 2);
}

TEST_F(ListEditingTest, BeginEditNeedsTheFocusAndBringsTheCellIntoView) {
    focusElsewhere();
    EXPECT_FALSE(list->beginEdit(0, 1));
    EXPECT_FALSE(list->interaction.editing);

    // A view 120 pixels wide is narrower than the ID column, so the cell can never fit whole and
    // the list has to choose which part to show.
    setClientSize(120, 363);
    focusList();
    list->horizontalScroll(ScrollRequest::Right);
    // Makes sure that the cell's left edge is really out of view, or the scroll back would not be
    // tested.
    ASSERT_GT(list->scrollX(), idLeft);
    EXPECT_TRUE(list->beginEdit(0, 1));
    EXPECT_EQ(list->scrollX(), idLeft) << "the cell, wider than the view, starts at its left edge";
    ASSERT_NE(list->editor().box(), nullptr);
    // Scrolled to idLeft, the cell begins at client x 0, and the box's inset of 10 pixels gives
    // 10.
    EXPECT_EQ(list->editor().box()->geometry().left(), 10);

    EXPECT_FALSE(list->beginEdit(0, 1)) << "the editor has the focus now";
    list->setFocus();
    EXPECT_FALSE(list->interaction.editing);
    // The result does not say that an editor is open: it is true here although nothing is edited,
    // so callers have to look at `interaction.editing`.
    EXPECT_TRUE(list->beginEdit(0, 2)) << "a cell that is not editable has nothing to edit";
    EXPECT_FALSE(list->interaction.editing);
}

} // namespace
} // namespace glyphmason::listview::testing
