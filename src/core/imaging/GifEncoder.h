#pragma once

#include "imaging/Raster.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace glyphmason::imaging {

// A GIF of one frame through giflib, for pictures beyond ImageMagick's side limit: an indexed
// picture with its palette and transparent index, others as gifQuantisedPicture makes them (their
// colours reduced to a palette when there are more than 256). Nothing for a picture wider or taller
// than the 65,535 pixels GIF can state.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> encodeGif(const Raster& raster);

} // namespace glyphmason::imaging
