/*
 * Exercises the text box that a list opens over one of its cells, inside a real, active dialog.
 * The fixture starts an edit on a plain widget standing for the list; the tests then type keys,
 * move the focus or destroy the editor. What the editor reports through its notify signal is
 * gathered in a vector, so a test can check both how often an edit ended and with which key and
 * text. The focus checks depend on the dialog being active first.
 */
#include "controls/listctrl/view/TextCellEditor.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace glyphmason::listctrl::testing {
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
        // As the default button it would be clicked by an Enter that got past the edit box, which
        // the ending-key test watches for.
        defaultButton->setDefault(true);
        QObject::connect(&editor, &TextCellEditor::notify,
                         [this](const ListNotifyInfo& info) { notes.push_back(info); });
        dialog.show();
        // Keyboard focus is given to widgets of the active window, so the wait must come before
        // setFocus and before a test starts an edit.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        area->setFocus();
    }

    bool startOnCell() { return editor.start(area, 4, 1, cell, QStringLiteral("CMD_OLD")); }

    // Owns the area, the second box and the button as their parent. It is declared before the
    // editor, so it is destroyed after it and the area outlives the editor.
    QDialog dialog;
    QWidget* area;
    QLineEdit* other;
    QPushButton* defaultButton;
    TextCellEditor editor;
    std::vector<ListNotifyInfo> notes;
    const QRect cell{21, 66, 150, 33};
};

TEST_F(TextCellEditorTest, StartOpensABorderlessBoxInsideTheCellWithAllItsTextSelected) {
    ASSERT_TRUE(startOnCell());
    QLineEdit* box = editor.box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->parentWidget(), area);
    // The box lies 10 pixels inside the cell on each side: 21 + 10 = 31, 66 + 10 = 76, 150 - 20 =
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
    // Zero stands for no ending key, which also is what a loss of focus reports.
    EXPECT_EQ(editor.endKey(), 0);
}

TEST_F(TextCellEditorTest, EndingKeysAreConsumedRecordedAndGiveTheFocusBack) {
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        unsigned short endKey;
    };
    const Case cases[] = {
        {"Tab", Qt::Key_Tab, Qt::NoModifier, 9},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, 9},
        {"Enter", Qt::Key_Return, Qt::NoModifier, 13},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, 13},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, 27},
    };
    QSignalSpy clicked(defaultButton, &QPushButton::clicked);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the notes of the previous key must go before exactly one
        // is expected.
        notes.clear();
        ASSERT_TRUE(startOnCell());
        // The old text is fully selected at the start, so typing replaces it and the report holds
        // NEW rather than CMD_OLDNEW.
        QTest::keyClicks(editor.box(), QStringLiteral("NEW"));
        QTest::keyClick(editor.box(), c.key, c.modifiers);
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
    // Moving the focus by code sends no key, so the report carries 0. The focus must stay on the
    // second box and not be pulled back to the area, unlike after an ending key.
    other->setFocus();
    ASSERT_EQ(notes.size(), 1U);
    EXPECT_EQ(notes[0].key, 0);
    EXPECT_EQ(notes[0].text, QStringLiteral("X"));
    EXPECT_FALSE(editor.box()->isVisible());
    EXPECT_TRUE(other->hasFocus());
}

TEST_F(TextCellEditorTest, EveryEditGetsANewBox) {
    ASSERT_TRUE(startOnCell());
    // A QPointer turns null when its widget is destroyed, so the check after the second start
    // never touches a dead box.
    QPointer<QLineEdit> first = editor.box();
    // Ends the first edit by focus loss, which gives the single note counted at the end; the
    // second edit is still open then.
    area->setFocus();
    ASSERT_TRUE(editor.start(area, 5, 2, cell.translated(0, 33), QStringLiteral("path")));
    EXPECT_TRUE(first.isNull()) << "the earlier box is destroyed";
    EXPECT_EQ(editor.box()->text(), QStringLiteral("path"));
    EXPECT_EQ(editor.item(), 5);
    EXPECT_EQ(editor.column(), 2);
    EXPECT_EQ(notes.size(), 1U) << "only the first edit ended";
}

TEST_F(TextCellEditorTest, AnEditorDestroyedWhileEditingReportsNothing) {
    auto doomed = std::make_unique<TextCellEditor>();
    std::vector<ListNotifyInfo> seen;
    QObject::connect(doomed.get(), &TextCellEditor::notify,
                     [&seen](const ListNotifyInfo& info) { seen.push_back(info); });
    ASSERT_TRUE(doomed->start(area, 0, 1, cell, QStringLiteral("A")));
    // The box is a child of the area, which lives on, so a null pointer after the reset shows that
    // the editor itself took its box down.
    QPointer<QLineEdit> box = doomed->box();
    doomed.reset();
    EXPECT_TRUE(box.isNull());
    EXPECT_TRUE(seen.empty());
}

} // namespace
} // namespace glyphmason::listctrl::testing
