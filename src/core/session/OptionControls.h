#pragma once

#include "imaging/Colour.h"

#include <optional>

namespace glyphmason::session {

// Control numbers of the main window's option controls.
enum OptionControl : int {
    autoResizeBox = 1011,
    autoCenterBox = 1012,
    transparentBox = 1013,
    cellWidthBox = 1019,
    cellHeightBox = 1020,
    bitsPerPixelBox = 1021,
    colourButton = 1010,
    interpolationBox = 1037,
};

// The option controls as they stand when an export starts reading them.
class OptionControls {
public:
    virtual ~OptionControls() = default;
    // A check box's state (0, 1 or 2).
    [[nodiscard]] virtual int checkState(int controlId) = 0;
    // The number box read as an unsigned decimal number; nothing when it holds no number.
    [[nodiscard]] virtual std::optional<unsigned> unsignedNumber(int controlId) = 0;
    // The colour button's current colour (its default marker already turned into the default colour).
    [[nodiscard]] virtual imaging::Rgb backgroundColour() = 0;
    // The interpolation box's selection, -1 for none.
    [[nodiscard]] virtual int interpolationIndex() = 0;
};

} // namespace glyphmason::session
