#pragma once

#include "imaging/Raster.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace glyphmason::imaging {

// JPEG through libjpeg, for pictures beyond ImageMagick's side limit: decoding gives 24 bits (grey
// and colour files alike); nothing when the bytes are no JPEG libjpeg can turn into RGB or the
// picture exceeds the limits of PictureLimits.h.
[[nodiscard]] std::optional<Raster> decodeJpeg(const std::uint8_t* data, std::size_t size);

// A baseline JPEG of quality 92 with full-resolution colour, as ImageMagick writes by default; JPEG
// keeps no alpha. Nothing beyond libjpeg's 65,500 pixels a side.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> encodeJpeg(const Raster& raster);

} // namespace glyphmason::imaging
