#pragma once

#include "imaging/Raster.h"

#include <cstdint>

namespace glyphmason::imaging {

// Every operation works on each pixel of a true-colour picture and on every palette entry of an indexed
// one, in exact integer arithmetic on 8-bit channels. Each returns false when the picture is not valid.

// The grey level of a colour: (306 r + 601 g + 117 b) >> 10.
[[nodiscard]] std::uint8_t greyLevel(Rgb colour);

// Becomes 8-bit with a grey palette; grey = (306 r + 601 g + 117 b) >> 10.
[[nodiscard]] bool grayScale(Raster& picture);
// c -> 255 - c; a true-colour picture's transparent colour is inverted too.
[[nodiscard]] bool negative(Raster& picture);
// Channel shifts clamped to 0..255.
[[nodiscard]] bool shiftRgb(Raster& picture, int red, int green, int blue);
// Hue and saturation from the arguments, lightness kept, blended by `blend` (clamped to 0..1).
[[nodiscard]] bool colorize(Raster& picture, std::uint8_t hue, std::uint8_t saturation, float blend);
// v -> brightness + 128 + (contrast + 100) * 0.01 * (v - 128), truncated, clamped to 0..255.
[[nodiscard]] bool light(Raster& picture, int brightness, int contrast);

} // namespace glyphmason::imaging
