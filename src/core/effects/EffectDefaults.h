#pragma once

#include "imaging/Colour.h"

#include <cstdint>

namespace glyphmason::effects {

// The parameter values remembered for the run (not saved): new effects start from them and every
// confirmed parameter dialog overwrites them.
struct EffectDefaults {
    float rotateAngle = 90.0f;
    std::int32_t shiftRed = 0;
    std::int32_t shiftGreen = 0;
    std::int32_t shiftBlue = 0;
    std::uint8_t colorizeHue = 85;
    std::uint8_t colorizeSaturation = 255;
    float colorizeBlend = 0.5f;
    std::int32_t lightBrightness = 20;
    std::int32_t lightContrast = 0;
    // The Shift RGB dialog's two colours; colour 2 is also where the transparency key's chooser starts.
    imaging::Rgb shiftColour1;
    imaging::Rgb shiftColour2;
};

} // namespace glyphmason::effects
