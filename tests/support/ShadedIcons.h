#pragma once

#include "imaging/Raster.h"

#include <cstdint>

namespace glyphmason::testing {

// Pixel (x, y) of icon number `icon` of `side` x `side` pixels: a disc shaded from light to dark in a
// hue of its own, with a dark rim, on the window's flat background colour, as toolbar icons are. A
// dozen such icons hold more colours than a GIF palette.
[[nodiscard]] imaging::Rgb shadedIconColour(int icon, int x, int y, int side);
// Its alpha for an icon with transparency: 0 outside the disc, partial on the rim, opaque inside.
[[nodiscard]] std::uint8_t shadedIconAlpha(int x, int y, int side);

// `icons` such icons side by side, 24 bits, with their alpha when asked.
[[nodiscard]] imaging::Raster shadedIconStrip(int icons, int side, bool withAlpha);

} // namespace glyphmason::testing
