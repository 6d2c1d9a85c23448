#pragma once

#include "imaging/Raster.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace glyphmason::imaging {

// Decodes frame `frame` of a WebP file, still or animated, with libwebp: the whole canvas as the
// animation shows it at that frame, 24-bit, with the alpha plane when the file has alpha. The result
// carries the file's frame count (1 for a still picture). Nothing when the bytes are no WebP file,
// the canvas lies outside the picture limits, or the frame does not exist.
[[nodiscard]] std::optional<Raster> decodeWebp(const std::uint8_t* data, std::size_t size, int frame);

} // namespace glyphmason::imaging
