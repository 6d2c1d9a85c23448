#pragma once

#include "colorpicker/PickerColour.h"

#include <QMetaType>

namespace glyphmason::colorpicker {

enum class PickerCode : int {
    PickerColourChanged = 0x8000,
    PickerOpened = 0x8001,
    PickerClosed = 0x8002,
    PickerAccepted = 0x8003,
    PickerCancelled = 0x8004,
};

// What the colour button tells its owner about its popup.
struct PickerNotify {
    int controlId = -1; // the sending button's control number
    PickerCode code = PickerCode::PickerOpened;
    bool colourValid = true; // every notification carries the current colour
    PickerColour colour;
};

} // namespace glyphmason::colorpicker

Q_DECLARE_METATYPE(glyphmason::colorpicker::PickerNotify)
