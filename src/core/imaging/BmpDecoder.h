#pragma once

#include "imaging/Raster.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace glyphmason::imaging {

// Decodes the uncompressed BMP files of 1, 4, 8 and 24 bits per pixel that nearly every program
// writes, as ImageMagick's reader would: an indexed picture with the file's colour table, or 24 bits;
// no alpha. Nothing for any other file, which then goes to ImageMagick's reader.
[[nodiscard]] std::optional<Raster> decodeBmp(const std::uint8_t* data, std::size_t size);

} // namespace glyphmason::imaging
