#pragma once

#include "imaging/Raster.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace glyphmason::imaging {

// Decodes image `frame` of an icon file as ImageMagick's reader would: every image of the file is a
// frame; an image stored as a bitmap of 1 to 24 bits takes its alpha from the file's mask, one of 32
// bits from its fourth byte; an image stored as 8-bit RGBA PNG is read by our PNG reader. Only the
// image asked for is decoded. Nothing for anything else (other PNG layouts, compressed bitmaps,
// directories that disagree with their images), which then goes to ImageMagick's reader.
[[nodiscard]] std::optional<Raster> decodeIco(const std::uint8_t* data, std::size_t size, int frame);

} // namespace glyphmason::imaging
