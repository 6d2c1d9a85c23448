/*
 * Drives the effect dialog as a user would, with clicks, keys and picks from open lists, and
 * checks the items, the undo and redo histories, the remembered defaults and the repaint count.
 * The fixture owns one working set that outlives the dialogs opened on it, which lets tests close
 * a dialog and see what the next one takes over. Pictures are written to a temporary folder and
 * loaded through the item list. Message boxes and colour choices go to a fake that replays
 * prepared answers and records the calls. Parameter dialogs block the click that opens them, so a
 * DialogDriver has to be in place before that click.
 */
#include "ControlActions.h"
#include "DialogDriver.h"
#include "TestPictures.h"

#include "effectdialogs/EffectDialog.h"
#include "effectdialogs/HistoryIcons.h"
#include "effectdialogs/ParameterDialog.h"
#include "effects/Effects.h"
#include "support/FakeUserDialogs.h"
#include "support/TempDir.h"
#include "widgets/ControlId.h"
#include "widgets/DialogUnits.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace glyphmason::effectdialogs {
namespace {

using model::EffectKind;
using model::EffectParameter;
using testing::click;
using widgets::findControl;

// The colour of the test PNGs. No channel is 0 or 255, so negating or shifting it gives values
// that are easy to tell apart from the original.
constexpr imaging::Rgb teal{10, 120, 130};

// Compared as a whole with the recorded message, so the space before the question mark counts.
const std::string resetQuestion =
    "This operation will remove all effects to the selected items! Are you sure ?";

QComboBox* combo(const QWidget& dialog, int id) {
    return findControl<QComboBox>(&dialog, id);
}

QPushButton* button(const QWidget& dialog, int id) {
    return findControl<QPushButton>(&dialog, id);
}

// Picks the entry from the open list, as the user does.
void choose(QComboBox* box, int entry) {
    // Goes through the open list because QComboBox reports activated() for a user's pick but not
    // for setCurrentIndex(). The entry is scrolled into view first; otherwise its rectangle could
    // lie outside the viewport and the click would miss it.
    box->showPopup();
    QAbstractItemView* view = box->view();
    const QModelIndex index = view->model()->index(entry, 0);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

std::vector<QString> entries(const QComboBox* box) {
    std::vector<QString> texts;
    texts.reserve(static_cast<std::size_t>(box->count()));
    for (int i = 0; i < box->count(); ++i) {
        texts.push_back(box->itemText(i));
    }
    return texts;
}

// The helpers that add a picture return its position in the list, which is what open() and item()
// take. A test adds its pictures first and then opens the dialog on some of those positions.
class EffectDialogTest : public ::testing::Test {
protected:
    int addPng(const std::string& name) { return add(testing::writePng(folder, name + ".png", 2, 3, teal)); }
    int addGif(const std::string& name, int frames) {
        return add(testing::writeGif(folder, name + ".gif", frames));
    }
    int add(const std::string& path) {
        // EXPECT rather than ASSERT, because gtest's fatal assertions cannot be used in a function
        // that returns a value. The new item is taken to be the last one.
        EXPECT_TRUE(workingSet.list.addFile(path)) << path;
        return workingSet.list.itemCount() - 1;
    }

    std::unique_ptr<EffectDialog> open(std::vector<int> dialogItems) {
        auto dialog = std::make_unique<EffectDialog>(workingSet, dialogs, std::move(dialogItems),
                                                     [this] { ++repaints; });
        // Uses show(), not exec(), so the call returns at once and the test itself sends the
        // events. The dialog's callback writes to the fixture, which therefore has to outlive it.
        dialog->show();
        return dialog;
    }

    model::ImageItem& item(int position) {
        return workingSet.list.items()[static_cast<std::size_t>(position)];
    }
    // Needs a non-empty undo history, since back() on an empty container is undefined. Call it
    // only after an effect has been applied.
    const model::Effect& lastRecorded() const { return workingSet.histories.undo.back(); }

    glyphmason::testing::TempDir folder;
    session::WorkingSet workingSet;
    glyphmason::testing::FakeUserDialogs dialogs;
    // How often the dialog asked the list to repaint. The tests expect one for each effect, undo,
    // redo and confirmed reset, and none for a cancelled or refused action.
    int repaints = 0;
};

// One expected control; its place is in dialog units, not pixels.
struct Control {
    int id;
    QString text;
    widgets::DialogPlace place;
};

// Returns the text that identifies a control, whichever property of its class holds it.
QString textOf(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->text();
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
        return group->title();
    }
    if (const auto* box = qobject_cast<const QComboBox*>(widget)) {
        return box->accessibleName();
    }
    // Has to come before the QAbstractButton branch, which would match push buttons too. Undo and
    // Redo show an icon, so their name is read from the accessible name; the check box falls
    // through to the branch below.
    if (const auto* pushButton = qobject_cast<const QPushButton*>(widget)) {
        return pushButton->icon().isNull() ? pushButton->text() : pushButton->accessibleName();
    }
    if (const auto* abstractButton = qobject_cast<const QAbstractButton*>(widget)) {
        return abstractButton->text();
    }
    return {};
}

TEST_F(EffectDialogTest, EveryControlIsAtItsTemplatePlace) {
    addPng("a");
    const auto dialog = open({0});
    // Dialog units scale with the font, so the expected pixels are computed from the dialog's own
    // font and do not depend on the machine.
    const widgets::DialogUnits units(dialog->font());
    EXPECT_EQ(widgets::controlId(dialog.get()), 201);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Image(s) Effect"));
    EXPECT_EQ(dialog->size(), units.size(198, 112));
    EXPECT_TRUE(dialog->isModal());

    const Control controls[] = {
        {effectGroup, QStringLiteral("Effect Handler"), {7, 24, 184, 44}},
        {shiftRgbButton, QStringLiteral("Shift RGB"), {15, 36, 38, 12}},
        {colorizeButton, QStringLiteral("Colorize"), {58, 36, 38, 12}},
        {negativeButton, QStringLiteral("Negative"), {101, 36, 38, 12}},
        {lightButton, QStringLiteral("Light"), {144, 36, 38, 12}},
        {rotateButton, QStringLiteral("Rotate"), {15, 52, 38, 12}},
        {horizontalMirrorButton, QStringLiteral("H-Mirror"), {58, 52, 38, 12}},
        {grayScaleButton, QStringLiteral("GrayScale"), {101, 52, 38, 12}},
        {verticalMirrorButton, QStringLiteral("V-Mirror"), {144, 52, 38, 12}},
        {usedFrameText, QStringLiteral("Used Frame:"), {7, 76, 50, 8}},
        {toAllBox, QStringLiteral("To All"), {142, 76, 49, 10}},
        {undoButton, QStringLiteral("Undo"), {7, 93, 16, 16}},
        {redoButton, QStringLiteral("Redo"), {25, 93, 16, 16}},
        {resetButton, QStringLiteral("&Reset"), {113, 93, 38, 12}},
        {closeButton, QStringLiteral("Close"), {153, 93, 38, 12}},
    };
    for (const Control& control : controls) {
        const QWidget* widget = findControl(dialog.get(), control.id);
        // Ends the test here, since the next lines dereference the widget.
        ASSERT_NE(widget, nullptr) << control.id;
        EXPECT_EQ(widget->geometry(), units.rect(control.place.left, control.place.top, control.place.width,
                                                 control.place.height))
            << control.id;
        EXPECT_EQ(textOf(widget), control.text) << control.id;
    }
    // A combo box's template height is that of the box with its open list, whose entries are one line of
    // the font each.
    const std::pair<int, widgets::DialogPlace> combos[] = {{itemCombo, {7, 7, 184, 175}},
                                                           {frameCombo, {63, 74, 75, 110}}};
    for (const auto& [id, place] : combos) {
        const QComboBox* box = combo(*dialog, id);
        ASSERT_NE(box, nullptr) << id;
        EXPECT_EQ(box->geometry().topLeft(), QPoint(units.x(place.left), units.y(place.top))) << id;
        EXPECT_EQ(box->width(), units.x(place.width)) << id;
        EXPECT_LE(box->height(), units.y(place.height)) << id;
        // Only whole lines count. If the template height came to 350 pixels, the closed box to 24
        // and a line to 16, the list would show (350 - 24) / 16 = 20 entries.
        EXPECT_EQ(box->maxVisibleItems(), (units.y(place.height) - box->height()) / units.baseHeight()) << id;
    }
    // Tests the one flag, because the alignment may carry a vertical flag as well.
    EXPECT_TRUE(qobject_cast<QLabel*>(findControl(dialog.get(), usedFrameText))->alignment() &
                Qt::AlignRight);
    EXPECT_TRUE(button(*dialog, resetButton)->isDefault());
    EXPECT_TRUE(findControl<QCheckBox>(dialog.get(), toAllBox)->isChecked());
    EXPECT_FALSE(combo(*dialog, frameCombo)->isEnabled());
}

// The numbers of the controls that Tab visits, in order, starting from the first one.
std::vector<int> tabOrder(QWidget& dialog) {
    std::vector<int> ids;
    QWidget* first = nullptr;
    // Qt's focus chain is a ring. The walk ends on coming back to the dialog or to the first
    // control it recorded; until one is recorded, first is null and cannot match.
    for (QWidget* widget = dialog.nextInFocusChain(); widget != &dialog && widget != first;
         widget = widget->nextInFocusChain()) {
        // Keeps direct children that Tab can reach. This drops the group box and the label if they
        // take no focus, and any inner widgets that the controls create for themselves.
        if (widget->parentWidget() == &dialog && (widget->focusPolicy() & Qt::TabFocus)) {
            first = first != nullptr ? first : widget;
            ids.push_back(widgets::controlId(widget));
        }
    }
    return ids;
}

// The expected order differs from reading order in the lower row of effect buttons: Rotate and
// H-Mirror come first, then GrayScale, then V-Mirror, after the whole upper row.
TEST_F(EffectDialogTest, TabFollowsTheTemplateOrder) {
    addPng("a");
    const auto dialog = open({0});
    EXPECT_EQ(tabOrder(*dialog),
              (std::vector<int>{itemCombo, shiftRgbButton, colorizeButton, negativeButton, lightButton,
                                rotateButton, horizontalMirrorButton, grayScaleButton, verticalMirrorButton,
                                frameCombo, toAllBox, undoButton, redoButton, resetButton, closeButton}));
}

TEST_F(EffectDialogTest, HistoryButtonsShowTheirIconsAndFollowTheHistories) {
    addPng("a");
    for (const QIcon& icon : {undoIcon(), redoIcon()}) {
        EXPECT_FALSE(icon.pixmap(16, 16).isNull());
        // Both icons must offer exactly these two sizes, in this order.
        EXPECT_EQ(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
    }
    // The temporary dialog lives until the end of the full expression, so the button pointer stays
    // valid during the comparison. The pixels are compared as QImage, as QPixmap has no equality
    // operator.
    EXPECT_EQ(button(*open({0}), undoButton)->icon().pixmap(16).toImage(), undoIcon().pixmap(16).toImage());
    EXPECT_EQ(button(*open({0}), redoButton)->icon().pixmap(16).toImage(), redoIcon().pixmap(16).toImage());

    const model::Effect entry{EffectKind::Negative, {}, 5};
    const std::pair<bool, bool> histories[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& [undo, redo] : histories) {
        // assign() replaces the whole history with one entry or none, so nothing carries over from
        // the round before. It has to happen before the dialog opens, because the test relies on
        // the buttons being set from the histories at that point.
        workingSet.histories.undo.assign(undo ? 1 : 0, entry);
        workingSet.histories.redo.assign(redo ? 1 : 0, entry);
        const auto dialog = open({0});
        EXPECT_EQ(button(*dialog, undoButton)->isEnabled(), undo);
        EXPECT_EQ(button(*dialog, redoButton)->isEnabled(), redo);
    }
}

TEST_F(EffectDialogTest, ItemComboListsTheDialogItemsWithTheFirstChosen) {
    addPng("a");
    addPng("b");
    addPng("c");
    // Position 1 is left out, so the combo box must follow the given positions and not the whole
    // list.
    const auto dialog = open({0, 2});
    const QComboBox* items = combo(*dialog, itemCombo);
    EXPECT_EQ(entries(items), (std::vector<QString>{QStringLiteral("CMD_A"), QStringLiteral("CMD_C")}));
    EXPECT_EQ(items->currentIndex(), 0);
}

TEST_F(EffectDialogTest, WithoutToAllOnlyTheChosenItemChanges) {
    addPng("a");
    addPng("b");
    const auto dialog = open({0, 1});
    // To All is checked when the dialog opens, so it must be cleared before the effect or both
    // items would change.
    findControl<QCheckBox>(dialog.get(), toAllBox)->setChecked(false);
    choose(combo(*dialog, itemCombo), 1);
    click(*dialog, negativeButton);

    EXPECT_TRUE(item(0).effects.empty());
    ASSERT_EQ(item(1).effects.size(), 1u);
    EXPECT_EQ(item(1).effects[0].kind, EffectKind::Negative);
    EXPECT_EQ(item(0).image->pixel(0, 0), teal);
    // Each channel becomes 255 minus itself: 255 - 10 = 245, 255 - 120 = 135 and 255 - 130 = 125.
    EXPECT_EQ(item(1).image->pixel(0, 0), (imaging::Rgb{245, 135, 125}));
    EXPECT_TRUE(button(*dialog, undoButton)->isEnabled());
    EXPECT_FALSE(button(*dialog, redoButton)->isEnabled());
    EXPECT_EQ(repaints, 1);

    // The box is read again at every effect.
    findControl<QCheckBox>(dialog.get(), toAllBox)->setChecked(true);
    // Item 1 is still the chosen one, yet item 0 gets the mirror too. That leaves item 0 with one
    // effect and item 1 with two.
    click(*dialog, verticalMirrorButton);
    EXPECT_EQ(item(0).effects.size(), 1u);
    EXPECT_EQ(item(1).effects.size(), 2u);
    // One click gives its effect the same id on every item it reaches, although it sits at a
    // different index in each item's list.
    EXPECT_EQ(item(0).effects[0].id, item(1).effects[1].id);
}

TEST_F(EffectDialogTest, EachEffectButtonAppliesItsKind) {
    addPng("a");
    const auto dialog = open({0});
    // The four effects that need no parameters; they are applied by the click itself, with no
    // further dialog to answer.
    const std::pair<int, EffectKind> buttons[] = {
        {grayScaleButton, EffectKind::GrayScale},
        {verticalMirrorButton, EffectKind::VerticalMirror},
        {horizontalMirrorButton, EffectKind::HorizontalMirror},
        {negativeButton, EffectKind::Negative},
    };
    for (const auto& [id, kind] : buttons) {
        click(*dialog, id);
        EXPECT_EQ(lastRecorded().kind, kind) << id;
        EXPECT_EQ(item(0).effects.back(), lastRecorded()) << id;
    }
    // One history entry per click, so nothing was merged or dropped.
    EXPECT_EQ(workingSet.histories.undo.size(), 4u);
}

TEST_F(EffectDialogTest, ChoosingAFrameWithToAllSetsItOnEveryDialogItem) {
    addGif("four", 4);
    addGif("two", 2);
    const auto dialog = open({0, 1});
    QComboBox* frames = combo(*dialog, frameCombo);
    EXPECT_TRUE(frames->isEnabled());
    EXPECT_EQ(entries(frames),
              (std::vector<QString>{QStringLiteral("Frame    0"), QStringLiteral("Frame    1"),
                                    QStringLiteral("Frame    2"), QStringLiteral("Frame    3")}));
    EXPECT_EQ(frames->currentIndex(), 0);
    // Filling the combo box and selecting frame 0 must not count as a choice by the user.
    EXPECT_TRUE(workingSet.histories.undo.empty());

    choose(frames, 2);
    // ASSERT, because lastRecorded() below needs an entry.
    ASSERT_EQ(workingSet.histories.undo.size(), 1u);
    EXPECT_EQ(lastRecorded().kind, EffectKind::UsedFrame);
    // The parameter is a variant, so the type has to match as well as the value: a float 2 would
    // not be equal.
    EXPECT_EQ(lastRecorded().parameters, std::vector<EffectParameter>{std::int32_t{2}});
    EXPECT_EQ(item(0).frame, 2);
    EXPECT_EQ(item(1).frame, 2);
    ASSERT_TRUE(item(0).hasValidImage());
    EXPECT_EQ(item(0).image->frame(), 2);
    // The two-frame file has no frame 2: its item is left without a picture.
    EXPECT_FALSE(item(1).hasValidImage());
    EXPECT_TRUE(button(*dialog, undoButton)->isEnabled());

    dialog->close();
    // The frame is kept in the item, not in the dialog, so a new dialog starts on frame 2.
    EXPECT_EQ(combo(*open({0}), frameCombo)->currentIndex(), 2);
}

TEST_F(EffectDialogTest, FrameComboFollowsTheChosenItem) {
    addPng("still");
    addGif("four", 4);
    addGif("two", 2);
    // Sets the frame directly and rebuilds, so that the item's picture is of frame 1 without any
    // entry in the undo history, which the end of the test expects to be empty.
    item(2).frame = 1;
    ASSERT_EQ(effects::rebuildItem(item(2)).status, effects::RebuildStatus::Rebuilt);
    // An item with no picture behind it. Checking the returned position makes sure that the 3
    // passed to open() means this item.
    ASSERT_EQ(workingSet.list.addItem(true, "CMD_EMPTY", "", nullptr), 3);
    const auto dialog = open({0, 1, 2, 3});
    QComboBox* items = combo(*dialog, itemCombo);
    QComboBox* frames = combo(*dialog, frameCombo);
    EXPECT_FALSE(frames->isEnabled());
    EXPECT_EQ(frames->count(), 0);

    // The order of the picks matters: the box goes from disabled to enabled here, stays enabled
    // through the next two picks and is disabled again only by the still picture.
    choose(items, 1);
    EXPECT_TRUE(frames->isEnabled());
    EXPECT_EQ(frames->count(), 4);
    EXPECT_EQ(frames->currentIndex(), 0);

    // Refilled while enabled, with the item's own frame selected.
    choose(items, 2);
    EXPECT_TRUE(frames->isEnabled());
    EXPECT_EQ(frames->count(), 2);
    EXPECT_EQ(frames->currentIndex(), 1);

    // An item without a picture leaves the emptied box as it is.
    choose(items, 3);
    EXPECT_TRUE(frames->isEnabled());
    EXPECT_EQ(frames->count(), 0);

    choose(items, 0);
    EXPECT_FALSE(frames->isEnabled());
    EXPECT_EQ(frames->count(), 0);
    // Qt's index for no selection, as the box is empty.
    EXPECT_EQ(frames->currentIndex(), -1);
    // Filling the box never applies a frame.
    EXPECT_TRUE(workingSet.histories.undo.empty());
    EXPECT_EQ(item(1).frame, 0);
    EXPECT_EQ(item(2).frame, 1);
}

// The histories belong to the working set, but an undo or redo acts on the items of the dialog in
// which it is clicked. An effect undone on item 0 is therefore redone on item 1 when the second
// dialog lists only that one.
TEST_F(EffectDialogTest, RedoAfterReopeningGoesToTheNewRows) {
    addPng("a");
    addPng("b");
    {
        const auto first = open({0});
        click(*first, negativeButton);
        click(*first, undoButton);
        EXPECT_TRUE(item(0).effects.empty());
        EXPECT_EQ(item(0).image->pixel(0, 0), teal);
        EXPECT_FALSE(button(*first, undoButton)->isEnabled());
        EXPECT_TRUE(button(*first, redoButton)->isEnabled());
        click(*first, closeButton);
        EXPECT_FALSE(first->isVisible());
    }
    // Read before the click, because redoing takes the entry out of the redo history.
    const std::int32_t id = workingSet.histories.redo.back().id;
    const auto second = open({1});
    EXPECT_TRUE(button(*second, redoButton)->isEnabled());
    click(*second, redoButton);
    EXPECT_TRUE(item(0).effects.empty());
    ASSERT_EQ(item(1).effects.size(), 1u);
    EXPECT_EQ(item(1).effects[0].id, id);
    EXPECT_TRUE(button(*second, undoButton)->isEnabled());
    EXPECT_FALSE(button(*second, redoButton)->isEnabled());
    // One on and off pair for the undo and one for the redo; applying the negative adds none.
    EXPECT_EQ(dialogs.waitCursorChanges, (std::vector<bool>{true, false, true, false}));
    // One for the negative, one for the undo and one for the redo.
    EXPECT_EQ(repaints, 3);
}

TEST_F(EffectDialogTest, ResetAsksAndOnYesEmptiesEverything) {
    addPng("a");
    addPng("b");
    const auto dialog = open({0, 1});
    // Two effects and one undo leave an entry in both histories and one effect on each item, so
    // the reset has something to empty everywhere.
    click(*dialog, negativeButton);
    click(*dialog, grayScaleButton);
    click(*dialog, undoButton);
    const int repaintsBefore = repaints;

    // Answers have to be set before the click, as the question is asked while the click is being
    // handled.
    dialogs.answers = {session::MessageAnswer::No};
    click(*dialog, resetButton);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, resetQuestion);
    EXPECT_EQ(dialogs.messages[0].caption, "Confirm");
    EXPECT_EQ(dialogs.messages[0].icon, session::MessageIcon::Question);
    EXPECT_EQ(dialogs.messages[0].buttons, session::MessageButtons::YesNo);
    // After No, the effect left over from the first click is still there.
    EXPECT_EQ(item(0).effects.size(), 1u);
    EXPECT_EQ(repaints, repaintsBefore);

    // Drops the changes recorded by the earlier undo, so that the check below sees only those of
    // the reset.
    dialogs.waitCursorChanges.clear();
    dialogs.answers = {session::MessageAnswer::Yes};
    click(*dialog, resetButton);
    EXPECT_TRUE(item(0).effects.empty());
    EXPECT_TRUE(item(1).effects.empty());
    EXPECT_EQ(item(1).image->pixel(0, 0), teal);
    EXPECT_FALSE(button(*dialog, undoButton)->isEnabled());
    EXPECT_FALSE(button(*dialog, redoButton)->isEnabled());
    // A single pair although two items are rebuilt: the cursor changes once around the whole
    // reset.
    EXPECT_EQ(dialogs.waitCursorChanges, (std::vector<bool>{true, false}));
    EXPECT_EQ(repaints, repaintsBefore + 1);
}

TEST_F(EffectDialogTest, EnterAsksForTheResetAndEscapeCloses) {
    addPng("a");
    const auto dialog = open({0});
    dialog->activateWindow();
    // Key handling depends on the active window, and activation is asynchronous on some platforms,
    // so the test waits for it before it sends keys.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    ASSERT_NE(dialog->focusWidget(), nullptr);
    // The key goes to the focused control, as a real one would, and reaches the dialog's default
    // button, Reset, from there.
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dialogs.messageTexts(), std::vector<std::string>{resetQuestion});
    EXPECT_TRUE(dialog->isVisible());

    QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

// Types into the parameter dialog when it opens and clicks a button; records what it showed first.
struct ParameterAnswer {
    int dialogNumber;
    // Control numbers and the texts to put in them. Fields not named here keep what the dialog
    // filled in.
    std::vector<std::pair<int, QString>> texts;
    // Tests that want to leave without applying pass cancelButton instead.
    int button = applyButton;
};

class ParameterEffectTest : public EffectDialogTest {
protected:
    // Clicks the effect button and answers its parameter dialog; gives the first field as it was shown.
    QString applyThrough(const QWidget& dialog, int effectButton, const ParameterAnswer& answer) {
        QString shown;
        // Created before the click below, which does not return until the parameter dialog has
        // closed. The action runs during that click, so the locals it captures by reference are
        // still alive.
        const testing::DialogDriver driver(answer.dialogNumber, [&](QDialog& parameters) {
            QLineEdit* first = findControl<QLineEdit>(&parameters, firstField);
            // Read before any text is replaced, so the caller sees the value the dialog started
            // with.
            shown = first->text();
            for (const auto& [id, text] : answer.texts) {
                findControl<QLineEdit>(&parameters, id)->setText(text);
            }
            click(parameters, answer.button);
        });
        click(dialog, effectButton);
        // Without this check, a parameter dialog that never appeared would look like one with an
        // empty first field.
        EXPECT_TRUE(driver.ran());
        return shown;
    }
};

TEST_F(ParameterEffectTest, RotateStartsFromTheLastAppliedAngle) {
    addPng("a");
    const auto dialog = open({0});
    // Shows 90 on first use and 45 the next time, since applying stores the angle in
    // effectDefaults. The cancelled 30 leaves the history, the default and the repaint count as
    // they were.
    EXPECT_EQ(applyThrough(*dialog, rotateButton, {205, {{firstField, QStringLiteral("45")}}}),
              QStringLiteral("90"));
    EXPECT_EQ(lastRecorded().kind, EffectKind::Rotate);
    EXPECT_EQ(lastRecorded().parameters, std::vector<EffectParameter>{45.0f});
    EXPECT_EQ(workingSet.effectDefaults.rotateAngle, 45.0f);
    EXPECT_EQ(repaints, 1);

    EXPECT_EQ(applyThrough(*dialog, rotateButton, {205, {{firstField, QStringLiteral("30")}}, cancelButton}),
              QStringLiteral("45"));
    EXPECT_EQ(workingSet.histories.undo.size(), 1u);
    EXPECT_EQ(workingSet.effectDefaults.rotateAngle, 45.0f);
    EXPECT_EQ(repaints, 1);
}

TEST_F(ParameterEffectTest, RejectedAnglesBeepAndApplyWhatWasRead) {
    addPng("a");
    const auto dialog = open({0});
    // 400 is refused in that the focus is put back on the field, but the value is still applied.
    applyThrough(*dialog, rotateButton, {205, {{firstField, QStringLiteral("400")}}});
    EXPECT_EQ(dialogs.focusedControls, std::vector<int>{firstField});
    EXPECT_EQ(item(0).effects.back().parameters, std::vector<EffectParameter>{400.0f});
    // 400 degrees turn the 2 x 3 picture by 40: it grows to the bounding box.
    EXPECT_GT(item(0).image->width(), 2);

    applyThrough(*dialog, rotateButton, {205, {{firstField, QStringLiteral("abc")}}});
    EXPECT_EQ(dialogs.focusedControls, (std::vector<int>{firstField, firstField}));
    // "abc" yields no number, so the angle stays at the stored 400 and that is applied again, as a
    // second history entry.
    EXPECT_EQ(item(0).effects.back().parameters, std::vector<EffectParameter>{400.0f});
    EXPECT_EQ(workingSet.histories.undo.size(), 2u);
}

TEST_F(ParameterEffectTest, ShiftRgbTakesTheShiftsBetweenTheChosenColours) {
    addPng("a");
    const auto dialog = open({0});
    // The fake hands these out in order, the first to the first colour button and the second to
    // the other.
    dialogs.colours = {imaging::Rgb{255, 0, 0}, imaging::Rgb{0, 0, 255}};
    const testing::DialogDriver driver(206, [](QDialog& parameters) {
        click(parameters, firstColourButton);
        click(parameters, secondColourButton);
        click(parameters, applyButton);
    });
    click(*dialog, shiftRgbButton);
    ASSERT_TRUE(driver.ran());
    // Each shift is the second colour minus the first: 0 - 255 = -255 for red, 0 for green and 255
    // - 0 = 255 for blue.
    const std::vector<EffectParameter> shifts{std::int32_t{-255}, std::int32_t{0}, std::int32_t{255}};
    EXPECT_EQ(lastRecorded().parameters, shifts);
    // The results are held to 0 to 255: 10 - 255 becomes 0, 120 stays and 130 + 255 becomes 255.
    EXPECT_EQ(item(0).image->pixel(0, 0), (imaging::Rgb{0, 120, 255}));
    EXPECT_EQ(workingSet.effectDefaults.shiftRed, -255);
    EXPECT_EQ(workingSet.effectDefaults.shiftBlue, 255);
    EXPECT_EQ(workingSet.effectDefaults.shiftColour2, (imaging::Rgb{0, 0, 255}));
}

TEST_F(ParameterEffectTest, ColorizeAndLightRecordTheirValues) {
    addPng("a");
    const auto dialog = open({0});
    // 300 does not fit the 8-bit hue and wraps to 300 - 256 = 44. The focus goes back to the
    // field, yet 44 is applied and remembered. The 255 and 0.5 are the untouched values of the
    // other two fields.
    applyThrough(*dialog, colorizeButton, {207, {{firstField, QStringLiteral("300")}}});
    EXPECT_EQ(dialogs.focusedControls, std::vector<int>{firstField});
    const std::vector<EffectParameter> colorize{std::uint8_t{44}, std::uint8_t{255}, 0.5f};
    EXPECT_EQ(lastRecorded().parameters, colorize);
    EXPECT_EQ(workingSet.effectDefaults.colorizeHue, 44);

    // The blend is recorded and remembered in full; only the text shown the next time is
    // shortened, to 0.123.
    applyThrough(*dialog, colorizeButton, {207, {{thirdField, QStringLiteral("0.12345")}}});
    EXPECT_EQ(std::get<float>(lastRecorded().parameters[2]), 0.12345f);
    EXPECT_EQ(workingSet.effectDefaults.colorizeBlend, 0.12345f);
    // Only looks at the fields. The driver cancels the dialog afterwards, so nothing is applied.
    const testing::DialogDriver shown(207, [](QDialog& parameters) {
        EXPECT_EQ(findControl<QLineEdit>(&parameters, firstField)->text(), QStringLiteral("44"));
        EXPECT_EQ(findControl<QLineEdit>(&parameters, thirdField)->text(), QStringLiteral("0.123"));
    });
    click(*dialog, colorizeButton);
    EXPECT_TRUE(shown.ran());

    // The first field is not touched and goes in as the 20 it showed; only the second changes, and
    // it may be negative.
    EXPECT_EQ(applyThrough(*dialog, lightButton, {208, {{secondField, QStringLiteral("-20")}}}),
              QStringLiteral("20"));
    const std::vector<EffectParameter> light{std::int32_t{20}, std::int32_t{-20}};
    EXPECT_EQ(lastRecorded().parameters, light);
    EXPECT_EQ(workingSet.effectDefaults.lightContrast, -20);
}

TEST_F(EffectDialogTest, TheCommandOpensTheDialogOnlyForASelection) {
    addPng("a");
    addPng("b");
    addPng("c");
    QWidget owner;
    owner.setGeometry(100, 80, 640, 480);
    owner.show();

    const auto countRepaint = [this] { ++repaints; };
    {
        // The empty action is there for the case that a dialog does open: the driver would cancel
        // it, so the test would fail rather than hang. The block ends this watch before the next
        // one starts, as both wait for number 201 and this one could otherwise close the dialog
        // first.
        const testing::DialogDriver nothing(201, [](QDialog&) {});
        EXPECT_FALSE(runEffectDialog(workingSet, dialogs, countRepaint, &owner));
        EXPECT_FALSE(nothing.ran());
    }

    // Selected from the bottom up, with Ctrl adding the second row. The dialog must still list the
    // rows in list order, CMD_B before CMD_C.
    ASSERT_TRUE(workingSet.list.selectAt(2, 0, itemlist::NoModifier));
    ASSERT_TRUE(workingSet.list.selectAt(1, 0, itemlist::CtrlModifier));
    std::vector<QString> listed;
    QPoint centre;
    // Names and position are copied out before Close is clicked, because the dialog belongs to the
    // command and cannot be examined once that returns.
    const testing::DialogDriver driver(201, [&](QDialog& dialog) {
        listed = entries(combo(dialog, itemCombo));
        centre = dialog.frameGeometry().center();
        click(dialog, negativeButton);
        click(dialog, closeButton);
    });
    EXPECT_TRUE(runEffectDialog(workingSet, dialogs, countRepaint, &owner));
    EXPECT_TRUE(driver.ran());
    // Applied to the selected rows only, and the list was told to repaint.
    EXPECT_TRUE(item(0).effects.empty());
    EXPECT_EQ(item(1).effects.size(), 1u);
    EXPECT_EQ(item(2).effects.size(), 1u);
    EXPECT_EQ(repaints, 1);
    EXPECT_EQ(listed, (std::vector<QString>{QStringLiteral("CMD_B"), QStringLiteral("CMD_C")}));
    // Allows two pixels in all for rounding when odd sizes are halved.
    EXPECT_LE((centre - owner.frameGeometry().center()).manhattanLength(), 2);
}

} // namespace
} // namespace glyphmason::effectdialogs
