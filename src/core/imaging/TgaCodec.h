#pragma once

#include "imaging/FileLayout.h"
#include "imaging/Raster.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace glyphmason::imaging {

// Targa, for pictures beyond ImageMagick's side limit. Decoding reads colour-mapped, true-colour and
// grey files, plain or run-length encoded, of 8, 15, 16, 24 or 32 bits, either row order; it gives
// 24 bits with an alpha plane for 32-bit files. Nothing for damaged bytes or a picture beyond the
// limits of PictureLimits.h.
[[nodiscard]] std::optional<Raster> decodeTga(const std::uint8_t* data, std::size_t size);

// Top-down and uncompressed: an indexed picture as an 8-bit colour-mapped file (as a picture, only
// without transparency shown), others 24-bit, or 32-bit with alpha where transparency is shown.
// Nothing beyond the 65,535 pixels a side TGA can state.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> encodeTga(const Raster& raster, FileLayout layout);

} // namespace glyphmason::imaging
