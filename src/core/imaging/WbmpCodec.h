#pragma once

#include "imaging/Raster.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace glyphmason::imaging {

// Wireless bitmaps of type 0 (one bit a pixel, a set bit white), for pictures beyond ImageMagick's
// side limit. Decoding gives 24 bits; nothing for damaged bytes or a picture beyond the limits of
// PictureLimits.h.
[[nodiscard]] std::optional<Raster> decodeWbmp(const std::uint8_t* data, std::size_t size);

// Every pixel of at least half intensity is white, the others black; WBMP keeps no alpha.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> encodeWbmp(const Raster& raster);

} // namespace glyphmason::imaging
