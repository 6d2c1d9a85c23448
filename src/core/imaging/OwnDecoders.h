#pragma once

#include "imaging/ImageFormat.h"
#include "imaging/Raster.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace glyphmason::imaging {

// Frame `frame` of a BMP, icon, GIF or TGA file read by our own code (giflib for GIF), which skips
// ImageMagick's set-up for each file (most of the time a small picture takes there) and, for TGA, its
// misreading of the row order. Nothing for other formats and for the files our readers leave to
// ImageMagick; those go to its reader, which judges them.
[[nodiscard]] std::optional<Raster> decodeOwn(const std::uint8_t* data, std::size_t size, ImageFormat format,
                                              int frame);

} // namespace glyphmason::imaging
