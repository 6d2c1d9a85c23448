#pragma once

#include "colorpicker/ColorPicker.h"
#include "colorpicker/ColorPickerPopup.h"
#include "support/FakeUserDialogs.h"

#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace glyphmason::colorpicker::testing {

inline constexpr imaging::Rgb mainWindowDefault{225, 222, 212};
inline constexpr imaging::Rgb red{255, 0, 0};

// A shown window with the colour button set up as the main window sets up button 1010, recording
// every notification it sends.
class PickerFixture : public ::testing::Test {
protected:
    PickerFixture();

    // Clicks the button and runs `action` on the popup once the popup's own loop runs; returns when
    // the popup has closed.
    void clickWith(const std::function<void(ColorPickerPopup&)>& action);

    std::vector<PickerCode> codes() const;

    QWidget host;
    ColorPicker* picker;
    glyphmason::testing::FakeUserDialogs dialogs;
    std::vector<PickerNotify> notifications;

private:
    QTimer watchdog_;
};

// Events a user sends to the open popup.
void moveTo(ColorPickerPopup& popup, QPoint point);
void leftClick(ColorPickerPopup& popup, QPoint point);
void rightClick(ColorPickerPopup& popup, QPoint point);
void press(ColorPickerPopup& popup, Qt::Key key);
QPoint centreOf(const ColorPickerPopup& popup, int cell);

} // namespace glyphmason::colorpicker::testing
