#pragma once

#include "imaging/Raster.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace glyphmason::imaging {

// Binary portable any-maps of up to 8 bits a sample (P4 bitmap, P5 grey, P6 colour), for pictures
// beyond ImageMagick's side limit. Decoding gives 24 bits; nothing for other forms, damaged bytes or a
// picture beyond the limits of PictureLimits.h.
[[nodiscard]] std::optional<Raster> decodePnm(const std::uint8_t* data, std::size_t size);

// A P6 file; PNM keeps no alpha.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> encodePnm(const Raster& raster);

} // namespace glyphmason::imaging
