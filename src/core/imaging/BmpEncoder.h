#pragma once

#include "imaging/Raster.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace glyphmason::imaging {

// The BMP file of a picture (BITMAPINFOHEADER, uncompressed, bottom-up rows padded to 4 bytes):
// 1, 4 or 8 bits with its colour table for an indexed picture, 24 bits otherwise. BMP keeps no
// alpha, so the alpha plane and transparency are left out. Nothing when the picture is not valid
// or exceeds the limits of PictureLimits.h.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> encodeBmp(const Raster& raster);

} // namespace glyphmason::imaging
