#pragma once

#include "imaging/ImageFormat.h"
#include "imaging/Raster.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace glyphmason::imaging {

// True when the bytes are decoded with a library of their own field instead of ImageMagick in this
// process: SVG and enhanced metafiles through librsvg, Windows metafiles through ImageMagick's coder,
// both in the renderer's helper process, and WebP through libwebp. The format alone decides.
[[nodiscard]] bool hasLibraryDecoder(const std::uint8_t* data, std::size_t size, ImageFormat format);

// Decodes such bytes; a vector document is rendered at its own size and has no frames.
[[nodiscard]] std::optional<Raster> decodeWithLibrary(const std::uint8_t* data, std::size_t size,
                                                      ImageFormat format, int frame);

} // namespace glyphmason::imaging
