#pragma once

#include "imaging/Raster.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace glyphmason::imaging {

// Sun raster files. Decoding reads standard, byte-encoded and RGB-ordered files of 1, 8 (with a
// colour map or grey), 24 and 32 bits; it gives 24 bits. Nothing for damaged bytes or a picture beyond
// the limits of PictureLimits.h.
[[nodiscard]] std::optional<Raster> decodeSunRaster(const std::uint8_t* data, std::size_t size);

// True when the header states more image data than the file holds after it: ImageMagick's reader
// allocates what is stated (a few bytes can ask for gigabytes), ours reads what is there.
[[nodiscard]] bool statesMoreThanItHolds(const std::uint8_t* data, std::size_t size);

// A standard file: an indexed picture as 8 bits with its colour map, others 24 bits. Sun raster keeps
// no alpha.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> encodeSunRaster(const Raster& raster);

} // namespace glyphmason::imaging
