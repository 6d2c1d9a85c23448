#pragma once

#include "imaging/FileLayout.h"
#include "imaging/Raster.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace glyphmason::imaging {

// ZSoft PCX, run-length encoded. Decoding reads 8-bit files of one plane with the 256-colour palette
// at the end, or of three planes (colour), and 1-bit files of one plane (monochrome, 0 white as its
// readers show it) or four (the 16-colour palette of the header); it gives 24 bits. Nothing for damaged bytes
// or a picture beyond the limits of PictureLimits.h.
[[nodiscard]] std::optional<Raster> decodePcx(const std::uint8_t* data, std::size_t size);

// An indexed picture at its depth: 1 bit in one plane (black and white; another pair of colours takes
// the 4-bit form), 4 bits as four 1-bit planes with the header's 16-colour palette, 8 bits in one
// plane with the 256-colour palette; others 24 bits in three planes.
// PCX keeps no alpha. Nothing beyond what PCX can state: 65,535 rows, and rows of at most 65,534 bytes
// a plane.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> encodePcx(const Raster& raster);

} // namespace glyphmason::imaging
