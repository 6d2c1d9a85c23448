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
// pictures wider than 16K pixels, which a strip easily is; PGX because ImageMagick's writer is faulty.
[[nodiscard]] bool hasOwnEncoder(ImageFormat format);

// The file bytes of a valid picture in a format of our own encoders; nothing when the encoder refuses
// the picture or the format is not one of ours, or `progress` asked to stop (PNG strips tell it).
[[nodiscard]] std::optional<std::vector<std::uint8_t>>
encodeOwn(const Raster& raster, ImageFormat format, FileLayout layout, const EncodeProgress& progress = {});

} // namespace glyphmason::imaging
