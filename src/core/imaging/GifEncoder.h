#pragma once

#include "imaging/Raster.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace glyphmason::imaging {

// A GIF of one frame through giflib, for pictures beyond ImageMagick's side limit: an indexed
// picture with its palette and transparent index, others as gifPalettePicture makes them. Nothing for
// a picture of more than 256 colours (giflib does not reduce colours) or wider or taller than the
// 65,535 pixels GIF can state.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> encodeGif(const Raster& raster);

} // namespace glyphmason::imaging
