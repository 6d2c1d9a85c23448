/*
 * Applies effects to a fixed set of list items and keeps the undo and redo buttons in step with
 * the histories. An effect button goes through applyKind, which may ask for parameters first, and
 * a frame choice goes through applyFrame; both build an effect and pass it to applyEffect, which
 * picks the targets and records it. Undo, redo and reset call the history functions directly.
 * Whichever path makes a change ends in showChange. The working set is held by reference, so it
 * must outlive the dialog.
 */
#include "effectdialogs/EffectDialog.h"

#include "effectdialogs/HistoryIcons.h"
#include "effectdialogs/ParameterDialogs.h"
#include "effects/EffectHistory.h"
#include "effects/Effects.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <utility>

namespace glyphmason::effectdialogs {

namespace {

struct EffectButton {
    int controlId;
    const char* text;
    widgets::DialogPlace place;
    model::EffectKind kind;
};

// One row per effect button, in creation order, which is also the tab order. Control numbers do
// not follow that order: the GrayScale button, 1029, comes before V-Mirror, 1028.
constexpr std::array<EffectButton, 8> effectButtons{{
    {shiftRgbButton, "Shift RGB", {15, 36, 38, 12}, model::EffectKind::ShiftRgb},
    {colorizeButton, "Colorize", {58, 36, 38, 12}, model::EffectKind::Colorize},
    {negativeButton, "Negative", {101, 36, 38, 12}, model::EffectKind::Negative},
    {lightButton, "Light", {144, 36, 38, 12}, model::EffectKind::Light},
    {rotateButton, "Rotate", {15, 52, 38, 12}, model::EffectKind::Rotate},
    {horizontalMirrorButton, "H-Mirror", {58, 52, 38, 12}, model::EffectKind::HorizontalMirror},
    {grayScaleButton, "GrayScale", {101, 52, 38, 12}, model::EffectKind::GrayScale},
    {verticalMirrorButton, "V-Mirror", {144, 52, 38, 12}, model::EffectKind::VerticalMirror},
}};

const std::string resetQuestion =
    "This operation will remove all effects to the selected items! Are you sure ?";

// The button shows no text of its own, so the name goes to the tooltip and to assistive
// technology.
void makeIconButton(QPushButton* button, const QIcon& icon, const QString& text) {
    button->setIcon(icon);
    button->setIconSize(QSize(16, 16));
    button->setToolTip(text);
    button->setAccessibleName(text);
}

} // namespace

EffectDialog::EffectDialog(session::WorkingSet& workingSet, session::UserDialogs& dialogs,
                           std::vector<int> dialogItems, std::function<void()> repaintList, QWidget* owner)
    : QDialog(owner), workingSet_(workingSet), dialogs_(dialogs), dialogItems_(std::move(dialogItems)),
      repaintList_(std::move(repaintList)),
      template_(this, 201, QStringLiteral("Image(s) Effect"), 198, 112) {
    setModal(true);
    // Created in the template's order, which is also the tab order: a widget joins the tab chain when it
    // is created.
    itemCombo_ = new QComboBox(this);
    template_.placeCombo(itemCombo_, itemCombo, {7, 7, 184, 175});
    template_.place(new QGroupBox(QStringLiteral("Effect Handler"), this), effectGroup, {7, 24, 184, 44});
    addEffectButtons();
    template_.addText(QStringLiteral("Used Frame:"), {7, 76, 50, 8}, Qt::AlignRight, usedFrameText);
    frameCombo_ = new QComboBox(this);
    template_.placeCombo(frameCombo_, frameCombo, {63, 74, 75, 110});
    // Stays disabled until fillFrameCombo finds an item with frames; applyFrame checks this state
    // too.
    frameCombo_->setEnabled(false);
    toAllBox_ = new QCheckBox(QStringLiteral("To All"), this);
    template_.place(toAllBox_, toAllBox, {142, 76, 49, 10});
    undoButton_ = new QPushButton(this);
    template_.place(undoButton_, undoButton, {7, 93, 16, 16});
    redoButton_ = new QPushButton(this);
    template_.place(redoButton_, redoButton, {25, 93, 16, 16});
    QPushButton* reset = template_.addButton(resetButton, QStringLiteral("&Reset"), {113, 93, 38, 12});
    QPushButton* close = template_.addButton(closeButton, QStringLiteral("Close"), {153, 93, 38, 12});
    reset->setDefault(true);

    // The state is a member that starts at 1, so each new dialog opens with the box checked.
    toAllBox_->setChecked(toAllState_ == 1);
    makeIconButton(undoButton_, undoIcon(), QStringLiteral("Undo"));
    makeIconButton(redoButton_, redoIcon(), QStringLiteral("Redo"));
    refreshHistoryButtons();
    for (std::size_t entry = 0; entry < dialogItems_.size(); ++entry) {
        // A position without an item still gets an empty entry, which keeps the combo index equal
        // to the index into dialogItems_.
        const model::ImageItem* item = dialogItem(static_cast<int>(entry));
        itemCombo_->addItem(item ? QString::fromStdString(item->id) : QString());
    }
    itemCombo_->setCurrentIndex(dialogItems_.empty() ? -1 : 0);
    fillFrameCombo(itemCombo_->currentIndex());

    // Connected only after the filling above: adding the first entry to an empty combo box already
    // changes its current index, which would fill the frames a second time.
    connect(itemCombo_, &QComboBox::currentIndexChanged, this, [this](int entry) {
        // fillFrameCombo only appends, so the frames of the previous item have to go first.
        frameCombo_->clear();
        fillFrameCombo(entry);
    });
    // Only a choice of the user applies a frame, never the filling of the box.
    connect(frameCombo_, &QComboBox::activated, this, &EffectDialog::applyFrame);
    connect(undoButton_, &QPushButton::clicked, this, &EffectDialog::undo);
    connect(redoButton_, &QPushButton::clicked, this, &EffectDialog::redo);
    connect(reset, &QPushButton::clicked, this, &EffectDialog::reset);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void EffectDialog::addEffectButtons() {
    for (const EffectButton& button : effectButtons) {
        QPushButton* control =
            template_.addButton(button.controlId, QString::fromLatin1(button.text), button.place);
        const model::EffectKind kind = button.kind;
        connect(control, &QPushButton::clicked, this, [this, kind] { applyKind(kind); });
    }
}

// Resolves a combo entry in two steps, entry to list position to item, and checks both ranges.
// With dialogItems_ holding 2 and 5, entry 1 gives the item at position 5. The pointer refers into
// the list's vector, so do not keep it across a change of the list.
const model::ImageItem* EffectDialog::dialogItem(int entry) const {
    if (entry < 0 || entry >= static_cast<int>(dialogItems_.size())) {
        return nullptr;
    }
    const std::vector<model::ImageItem>& items = workingSet_.list.items();
    const int position = dialogItems_[static_cast<std::size_t>(entry)];
    if (position < 0 || position >= static_cast<int>(items.size())) {
        return nullptr;
    }
    return &items[static_cast<std::size_t>(position)];
}

void EffectDialog::fillFrameCombo(int entry) {
    const model::ImageItem* item = dialogItem(entry);
    if (item == nullptr || !item->hasValidImage()) {
        return;
    }
    const int frames = item->image->frameCount();
    if (frames <= 0) {
        frameCombo_->setCurrentIndex(-1);
        frameCombo_->setEnabled(false);
        return;
    }
    for (int frame = 0; frame < frames; ++frame) {
        frameCombo_->addItem(QString::asprintf("Frame %4d", frame));
    }
    // A stored frame past the end selects nothing: frame 5 of an image with 3 frames gives -1.
    frameCombo_->setCurrentIndex(item->frame < frames ? item->frame : -1);
    frameCombo_->setEnabled(true);
}

// The values start from the remembered defaults, so a dialog opens with what was applied last.
// Cancel returns before anything is stored or recorded.
void EffectDialog::applyKind(model::EffectKind kind) {
    effects::EffectDefaults& defaults = workingSet_.effectDefaults;
    ParameterValues values = ParameterValues::from(defaults);
    if (runParameterDialog(kind, values, defaults, dialogs_, this) == ParameterDialogResult::Cancel) {
        return;
    }
    // Stored before createEffect, which is given the same defaults; the values are then written
    // into the effect itself as well.
    values.storeInto(defaults);
    model::Effect effect = createEffect(kind, defaults, workingSet_.effectIds);
    values.writeParameters(effect);
    applyEffect(effect);
}

void EffectDialog::applyFrame(int index) {
    // An index of -1 means no frame, and there is nothing to record for it.
    if (!frameCombo_->isEnabled() || index < 0) {
        return;
    }
    model::Effect effect =
        createEffect(model::EffectKind::UsedFrame, workingSet_.effectDefaults, workingSet_.effectIds);
    // The combo was filled from frame 0 upwards without gaps, so its index is the frame number.
    effect.parameters = {static_cast<std::int32_t>(index)};
    applyEffect(effect);
}

// With "To All" checked the targets are all the dialog items, otherwise just the one shown in the
// combo. For dialog items 2, 5 and 7 with the second entry current, that is 2, 5, 7 or only 5.
// Without a current entry the targets stay empty.
void EffectDialog::applyEffect(const model::Effect& effect) {
    toAllState_ = toAllBox_->isChecked() ? 1 : 0;
    std::vector<int> targets;
    if (toAllState_ == 1) {
        targets = dialogItems_;
    } else if (const int entry = itemCombo_->currentIndex(); entry >= 0) {
        targets.push_back(dialogItems_[static_cast<std::size_t>(entry)]);
    }
    // The full set of dialog items is passed along with the targets, so the two lists differ
    // whenever "To All" is off and several items were selected.
    recordEffect(effect, dialogItems_, targets, workingSet_.list.items(), workingSet_.histories);
    showChange();
}

void EffectDialog::undo() {
    {
        const session::WaitCursor wait(dialogs_);
        // Undo is not given the dialog items, unlike redo and reset; it has only the item list and
        // the histories to work from.
        undoEffect(workingSet_.list.items(), workingSet_.histories);
    }
    showChange();
}

void EffectDialog::redo() {
    {
        const session::WaitCursor wait(dialogs_);
        redoEffect(dialogItems_, workingSet_.list.items(), workingSet_.histories);
    }
    showChange();
}

void EffectDialog::reset() {
    // Any answer other than Yes leaves items and histories as they are.
    if (dialogs_.showMessage(resetQuestion, session::confirmCaption, session::MessageIcon::Question,
                             session::MessageButtons::YesNo) != session::MessageAnswer::Yes) {
        return;
    }
    {
        const session::WaitCursor wait(dialogs_);
        resetEffects(dialogItems_, workingSet_.list.items(), workingSet_.histories);
    }
    showChange();
}

void EffectDialog::refreshHistoryButtons() {
    undoButton_->setEnabled(!workingSet_.histories.undo.empty());
    redoButton_->setEnabled(!workingSet_.histories.redo.empty());
}

void EffectDialog::showChange() {
    refreshHistoryButtons();
    // An empty std::function throws when called, so a caller may pass none and simply get no
    // repaint.
    if (repaintList_) {
        repaintList_();
    }
}

bool runEffectDialog(session::WorkingSet& workingSet, session::UserDialogs& dialogs,
                     std::function<void()> repaintList, QWidget* owner) {
    std::vector<int> selected = workingSet.list.selectedItems();
    if (selected.empty()) {
        return false;
    }
    // Sorting makes the combo list the items in list order, so the entry shown first is the
    // topmost selected row.
    std::sort(selected.begin(), selected.end());
    EffectDialog dialog(workingSet, dialogs, std::move(selected), std::move(repaintList),
                        owner != nullptr ? owner : QApplication::activeWindow());
    // The result of exec is not needed: effects take hold while the dialog is open, and Close
    // merely rejects it.
    dialog.exec();
    return true;
}

} // namespace glyphmason::effectdialogs
