/*
 * Turns the current state of the option widgets into plain values for the session code. Widgets
 * are looked up again on each call, except the colour button, and a missing one yields 0, no
 * number or -1 instead of a failure.
 */
#include "mainwindow/QtOptionControls.h"

#include "colorpicker/ColorPicker.h"
#include "session/NumberText.h"
#include "widgets/ControlId.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace glyphmason::mainwindow {

QtOptionControls::QtOptionControls(QWidget* dialog, colorpicker::ColorPicker* colourButton)
    : dialog_(dialog), colourButton_(colourButton) {}

int QtOptionControls::checkState(int controlId) {
    const auto* box = widgets::findControl<QCheckBox>(dialog_, controlId);
    if (box == nullptr) {
        return 0;
    }
    // Qt numbers these states differently (partially checked is 1, checked is 2), so they are
    // mapped one by one and not cast.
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
    if (box == nullptr) {
        return std::nullopt;
    }
    return session::parseUnsigned(box->text().toStdString(), session::Blanks::WhiteSpace);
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
