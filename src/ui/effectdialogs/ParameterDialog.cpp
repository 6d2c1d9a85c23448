/*
 * Provides the frame on which the parameter dialogs are built. A derived constructor adds its
 * fields, then the caption and buttons, then shows the starting values. Apply runs readFields,
 * which hands a reader to the derived readFieldsWith, and then accepts the dialog. The values live
 * in a copy owned by the dialog, so the caller's own stay untouched until it fetches values().
 */
#include "effectdialogs/ParameterDialog.h"

#include "session/NumberText.h"
#include "widgets/ControlId.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace glyphmason::effectdialogs {

namespace {

// "Apply" and "Cancel" in dialog units, and their distance from the right and bottom edges.
constexpr int buttonWidth = 40;
constexpr int buttonHeight = 14;
constexpr int buttonGap = 4;
constexpr int rightMargin = 7;
constexpr int bottomMargin = 3;
constexpr int captionLeft = 7;
constexpr int textHeight = 8;

} // namespace

// Width and height are kept because addCaptionAndButtons measures from the right and bottom edges.
ParameterDialog::ParameterDialog(int dialogNumber, const QString& caption, int width, int height,
                                 const ParameterValues& values, session::UserDialogs& dialogs, QWidget* owner)
    : QDialog(owner), template_(this, dialogNumber, caption, width, height), values_(values),
      dialogs_(dialogs), width_(width), height_(height) {
    setModal(true);
}

QLineEdit* ParameterDialog::addField(int controlId, widgets::DialogPlace box, const QString& label,
                                     widgets::DialogPlace labelPlace, Qt::Alignment labelAlignment) {
    QLabel* text = template_.addText(label, labelPlace, labelAlignment);
    auto* edit = new QLineEdit(this);
    template_.place(edit, controlId, box);
    text->setBuddy(edit);
    return edit;
}

void ParameterDialog::addCaptionAndButtons() {
    // Worked out from the bottom right corner in dialog units. For a dialog of 184 x 45, top is 45
    // - 3 - 14 = 28, Cancel starts at 184 - 7 - 40 = 137 and Apply at 137 - 4 - 40 = 93. The
    // caption, 8 high, is centred on the buttons at 31 and is 82 wide, ending one gap before
    // Apply.
    const int top = height_ - bottomMargin - buttonHeight;
    const int cancelLeft = width_ - rightMargin - buttonWidth;
    const int applyLeft = cancelLeft - buttonGap - buttonWidth;
    template_.addText(windowTitle(), {captionLeft, top + (buttonHeight - textHeight) / 2,
                                      applyLeft - buttonGap - captionLeft, textHeight});
    QPushButton* apply = template_.addButton(applyButton, QStringLiteral("Apply"),
                                             {applyLeft, top, buttonWidth, buttonHeight});
    QPushButton* cancel = template_.addButton(cancelButton, QStringLiteral("Cancel"),
                                              {cancelLeft, top, buttonWidth, buttonHeight});
    apply->setDefault(true);
    connect(apply, &QPushButton::clicked, this, [this] {
        // Read before accept, so that values() is up to date once exec returns.
        readFields();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// A control number without an edit box is skipped silently, so a call made before addField has no
// effect.
void ParameterDialog::showText(int controlId, const QString& text) {
    if (auto* edit = widgets::findControl<QLineEdit>(this, controlId)) {
        edit->setText(text);
    }
}

void ParameterDialog::showSigned(int controlId, std::int32_t value) {
    showText(controlId, QString::number(value));
}

void ParameterDialog::showUnsigned(int controlId, std::uint32_t value) {
    showText(controlId, QString::number(value));
}

void ParameterDialog::showFloat(int controlId, float value) {
    showText(controlId, QString::fromStdString(session::formatFloat(value)));
}

void ParameterDialog::showEvent(QShowEvent* event) {
    // The first field takes the first focus with its text selected, as in every dialog of the window
    // system: typing at once replaces the value shown.
    if (auto* first = widgets::findControl<QLineEdit>(this, firstField)) {
        first->selectAll();
    }
    QDialog::showEvent(event);
}

// The reader fetches texts by control number through the callback, and a missing box counts as
// empty text. Which fields are read, and in which ranges, is up to readFieldsWith. Nothing is
// returned, so callers carry on after a rejected field too.
void ParameterDialog::readFields() {
    session::FieldReader reader([this](int controlId) {
        const auto* edit = widgets::findControl<QLineEdit>(this, controlId);
        return edit ? edit->text().toStdString() : std::string();
    });
    readFieldsWith(reader);
    if (const std::optional<int> rejected = reader.rejectedField()) {
        dialogs_.beepAndFocus(*rejected);
        if (auto* edit = widgets::findControl<QLineEdit>(this, *rejected)) {
            edit->setFocus(Qt::OtherFocusReason);
        }
    }
}

} // namespace glyphmason::effectdialogs
