#pragma once

#include "support/ImageMagickReader.h"

#include <optional>
#include <string>

namespace glyphmason::testing {

// A GIF as netpbm's giftopnm reads it (its first picture, at any width, apart from our decoders and
// ImageMagick's side limit): colours, and alpha 0 where its transparency mask is set. Nothing when
// giftopnm cannot read the file.
[[nodiscard]] std::optional<IndependentPicture> readGifWithNetpbm(const std::string& path);

// A PNG as netpbm's pngtopam reads it, alpha included.
[[nodiscard]] std::optional<IndependentPicture> readPngWithNetpbm(const std::string& path);

} // namespace glyphmason::testing
