#pragma once

#include "imaging/Raster.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace glyphmason::imaging {

// The first frame of a GIF through giflib, for pictures beyond ImageMagick's side limit: an indexed
// picture of the frame's colour map (or the global one) on the logical screen, with the transparent
// index of its graphic control block; the file's frame count. Nothing for other frames, damaged bytes
// or a picture beyond the limits of PictureLimits.h.
[[nodiscard]] std::optional<Raster> decodeGifFirstFrame(const std::uint8_t* data, std::size_t size);

} // namespace glyphmason::imaging
