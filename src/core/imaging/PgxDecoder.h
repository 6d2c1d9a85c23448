#pragma once

#include "imaging/Raster.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace glyphmason::imaging {

// A PGX file ("PG ML + 8 width height", then the samples) of 1 to 16 bits, unsigned, either byte
// order, for pictures beyond ImageMagick's side limit: 24 bits of grey. Nothing for damaged bytes or a
// picture beyond the limits of PictureLimits.h.
[[nodiscard]] std::optional<Raster> decodePgx(const std::uint8_t* data, std::size_t size);

} // namespace glyphmason::imaging
