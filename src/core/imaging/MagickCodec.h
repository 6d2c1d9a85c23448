#pragma once

#include "imaging/FileLayout.h"
#include "imaging/FormatCoders.h"
#include "imaging/Raster.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace glyphmason::imaging {

// Decodes frame `frame` of the bytes with the coder's reader. The result has the frame count the file
// reports when the format has frames (0 otherwise) and the frame decoded; its type is left to the
// caller. Nothing when the bytes cannot be decoded or the frame does not exist.
[[nodiscard]] std::optional<Raster> decodeWithMagick(const std::uint8_t* data, std::size_t size,
                                                     const FormatCoder& coder, int frame);

// Decodes every frame of the bytes with the coder's reader in one pass, each with the frame count and
// its number set; empty when the bytes cannot be decoded.
[[nodiscard]] std::vector<Raster> decodeFramesWithMagick(const std::uint8_t* data, std::size_t size,
                                                         const FormatCoder& coder);

// The bytes of the valid picture in the coder's format, the layout kept as far as the format can
// (FileLayout.h); nothing when the coder writes nothing or the picture cannot be written.
[[nodiscard]] std::optional<std::vector<std::uint8_t>>
encodeWithMagick(const Raster& raster, const FormatCoder& coder, FileLayout layout = FileLayout::Picture);

// The longest side ImageMagick accepts: our limit, or the system policy's where that is lower.
[[nodiscard]] std::uint64_t magickSideLimit();

// True when this ImageMagick can write with the coder.
[[nodiscard]] bool magickCanWrite(const FormatCoder& coder);

} // namespace glyphmason::imaging
