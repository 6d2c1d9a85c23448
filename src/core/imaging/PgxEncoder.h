#pragma once

#include "imaging/Raster.h"

#include <cstdint>
#include <vector>

namespace glyphmason::imaging {

// The PGX file of a valid picture: a text header, then one 8-bit grey sample per pixel, rows from the
// top, no padding. Written here because ImageMagick 6.9's PGX writer pads rows of odd width, which
// its own reader then misreads.
[[nodiscard]] std::vector<std::uint8_t> encodePgx(const Raster& raster);

} // namespace glyphmason::imaging
