#pragma once

#include "session/OptionControls.h"

#include <QWidget>

namespace glyphmason::colorpicker {
class ColorPicker;
}

namespace glyphmason::mainwindow {

// Reads the main window's option controls, found by their numbers, when an export starts.
class QtOptionControls : public session::OptionControls {
public:
    QtOptionControls(QWidget* dialog, colorpicker::ColorPicker* colourButton);

    [[nodiscard]] int checkState(int controlId) override;
    [[nodiscard]] std::optional<unsigned> unsignedNumber(int controlId) override;
    [[nodiscard]] imaging::Rgb backgroundColour() override;
    [[nodiscard]] int interpolationIndex() override;

private:
    QWidget* dialog_;
    colorpicker::ColorPicker* colourButton_;
};

} // namespace glyphmason::mainwindow
