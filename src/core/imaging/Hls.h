#pragma once

#include "imaging/Colour.h"

#include <cstdint>

namespace glyphmason::imaging {

// Hue, lightness and saturation, each 0..255.
struct Hls {
    std::uint8_t hue = 0;
    std::uint8_t lightness = 0;
    std::uint8_t saturation = 0;

    friend bool operator==(const Hls&, const Hls&) = default;
};

// Integer conversion; a grey colour has saturation 0 and hue 170.
[[nodiscard]] Hls rgbToHls(Rgb colour);
// Floating-point conversion, channels truncated.
[[nodiscard]] Rgb hlsToRgb(Hls hls);

} // namespace glyphmason::imaging
