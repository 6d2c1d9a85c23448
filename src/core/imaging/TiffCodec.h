#pragma once

#include "imaging/FileLayout.h"
#include "imaging/Raster.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace glyphmason::imaging {

// TIFF through libtiff: every TIFF we write, and the reading of pictures beyond ImageMagick's side
// limit. Decoding gives 24 bits with an alpha plane where the file has an extra alpha sample, and the
// file's directory count as its frame count; nothing when the bytes are no TIFF, the frame does not
// exist or the picture exceeds the limits of PictureLimits.h.
[[nodiscard]] std::optional<Raster> decodeTiff(const std::uint8_t* data, std::size_t size, int frame);

// An indexed picture as a palette TIFF of its depth (as a picture, only without transparency shown),
// others as 8-bit RGB, or RGBA (unassociated alpha) where transparency is shown; Deflate-compressed,
// colour samples after the horizontal difference predictor; the file is at least one row long.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> encodeTiff(const Raster& raster, FileLayout layout);

} // namespace glyphmason::imaging
