#pragma once

#include "imaging/EncodeProgress.h"
#include "imaging/FileLayout.h"
#include "imaging/ImageFormat.h"
#include "imaging/Raster.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace glyphmason::imaging {

// Formats written by our own code: PNG and BMP because the system's ImageMagick policy refuses
// pictures wider than 16K pixels, which a strip easily is; GIF so that a strip of more than 256 colours
// gets one palette by one rule at every size (ImageMagick's quantiser dithers one icon's error into the
// next and is slower); PGX and TGA because ImageMagick's writers
// are faulty (6.9's TGA writer stores its rows top-down under a bottom-up header, so every other
// reader sees the picture upside down); ICO because ImageMagick's writer leaves an indexed icon's mask
// empty; TIFF because ImageMagick's writer stores 16 bits a sample, uncompressed, and our libtiff writer
// keeps 8 bits (a palette at the strip's own depth) with lossless compression at every size; WBMP so
// that a strip is made black and white by one rule at every size (ImageMagick's writer dithers, ours
// takes each pixel by its brightness).
[[nodiscard]] bool hasOwnEncoder(ImageFormat format);

// The file bytes of a valid picture in a format of our own encoders; nothing when the encoder refuses
// the picture or the format is not one of ours, or `progress` asked to stop (PNG strips tell it).
[[nodiscard]] std::optional<std::vector<std::uint8_t>>
encodeOwn(const Raster& raster, ImageFormat format, FileLayout layout, const EncodeProgress& progress = {});

} // namespace glyphmason::imaging
