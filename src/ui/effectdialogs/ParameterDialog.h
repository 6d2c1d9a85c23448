#pragma once

#include "effectdialogs/ParameterValues.h"
#include "session/FieldReader.h"
#include "session/UserDialogs.h"
#include "widgets/DialogTemplate.h"

#include <QDialog>

#include <cstdint>

class QLineEdit;

namespace glyphmason::effectdialogs {

// Control numbers the parameter dialogs share.
enum ParameterControl : int {
    applyButton = 1,
    cancelButton = 2,
    firstField = 1032,
    secondField = 1033,
    thirdField = 1034,
    firstColourButton = 1038,
    secondColourButton = 1039,
};

// What the four parameter dialogs share: the template's font and size, the caption repeated as a text at
// the bottom left, "Apply" (the default button, which reads the fields and always closes with Apply) and
// "Cancel" at the bottom right.
class ParameterDialog : public QDialog {
public:
    // The values as the last reading left them: on Apply, the values as read.
    [[nodiscard]] const ParameterValues& values() const { return values_; }

protected:
    ParameterDialog(int dialogNumber, const QString& caption, int width, int height,
                    const ParameterValues& values, session::UserDialogs& dialogs, QWidget* owner);

    [[nodiscard]] const widgets::DialogTemplate& dialogTemplate() const { return template_; }
    [[nodiscard]] ParameterValues& currentValues() { return values_; }
    [[nodiscard]] session::UserDialogs& userDialogs() { return dialogs_; }

    // An edit box with its label to the left of it; the label's mnemonic moves to the box.
    QLineEdit* addField(int controlId, widgets::DialogPlace box, const QString& label,
                        widgets::DialogPlace labelPlace, Qt::Alignment labelAlignment = Qt::AlignLeft);
    // Added after the dialog's own controls, so that those come first in the tab order.
    void addCaptionAndButtons();

    void showSigned(int controlId, std::int32_t value);
    void showUnsigned(int controlId, std::uint32_t value);
    void showFloat(int controlId, float value);

    // Reads the fields in order into the current values; a rejected field beeps and takes the focus.
    void readFields();

    void showEvent(QShowEvent* event) override;

private:
    virtual void readFieldsWith(session::FieldReader& reader) = 0;
    void showText(int controlId, const QString& text);

    widgets::DialogTemplate template_;
    ParameterValues values_;
    session::UserDialogs& dialogs_;
    int width_;
    int height_;
};

} // namespace glyphmason::effectdialogs
