#include "mainwindow/QtOptionControls.h"

#include "colorpicker/ColorPicker.h"
#include "widgets/ControlId.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <limits>

namespace glyphmason::mainwindow {

std::optional<unsigned> parseUnsigned(const QString& text) {
    const QString digits = text.trimmed();
    if (digits.isEmpty()) {
        return std::nullopt;
    }
    unsigned long long value = 0;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return std::nullopt;
        }
        value = value * 10 + static_cast<unsigned>(c.unicode() - '0');
        if (value > std::numeric_limits<unsigned>::max()) {
            return std::nullopt;
        }
    }
    return static_cast<unsigned>(value);
}

QtOptionControls::QtOptionControls(QWidget* dialog, colorpicker::ColorPicker* colourButton)
    : dialog_(dialog), colourButton_(colourButton) {}

int QtOptionControls::checkState(int controlId) {
    const auto* box = widgets::findControl<QCheckBox>(dialog_, controlId);
    if (box == nullptr) {
        return 0;
    }
    switch (box->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    case Qt::Unchecked:
        break;
    }
    return 0;
}

std::optional<unsigned> QtOptionControls::unsignedNumber(int controlId) {
    const auto* box = widgets::findControl<QLineEdit>(dialog_, controlId);
    return box ? parseUnsigned(box->text()) : std::nullopt;
}

imaging::Rgb QtOptionControls::backgroundColour() {
    return colourButton_->currentColourOrDefault();
}

int QtOptionControls::interpolationIndex() {
    const auto* box = widgets::findControl<QComboBox>(dialog_, session::interpolationBox);
    if (box == nullptr) {
        return -1;
    }
    // The box is editable: text typed over the entry that matches no entry is no selection.
    return box->findText(box->currentText(), Qt::MatchExactly);
}

} // namespace glyphmason::mainwindow
