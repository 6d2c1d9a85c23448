#pragma once

#include "imaging/Raster.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace glyphmason::imaging {

// Decodes a GIF file of one picture that fills its screen, as nearly every icon is, with giflib, exactly as
// ImageMagick's reader and its coalescing would: an indexed picture with the picture's colour table
// (its own, else the file's), the transparent index of its control block as the transparent entry,
// a frame count of 1. Nothing for any other file (several pictures, a picture smaller than its screen,
// an index beyond the table), which then goes to ImageMagick's reader.
[[nodiscard]] std::optional<Raster> decodeGif(const std::uint8_t* data, std::size_t size, int frame);

} // namespace glyphmason::imaging
