#pragma once

#include "imaging/FileLayout.h"
#include "imaging/Raster.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace glyphmason::imaging {

// The BMP file of a picture (BITMAPINFOHEADER, uncompressed, bottom-up rows padded to 4 bytes):
// an indexed picture at its own depth (1, 4 or 8 bits) with its colour table, 24 bits otherwise; the
// alpha plane and transparency are left out. With alpha: 32 bits per pixel in a BI_RGB header, blue,
// green, red and straight (not premultiplied) alpha, the form image lists with 32-bit colour load.
// Nothing when the picture is not valid or exceeds the limits of PictureLimits.h.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> encodeBmp(const Raster& raster,
                                                                 FileLayout layout = FileLayout::Picture);

} // namespace glyphmason::imaging
