#pragma once

#include "imaging/ImageFormat.h"

#include <cstdint>
#include <optional>
#include <string>

namespace glyphmason::imaging {

// The largest side a format's file can state, our own bound where the format states none, and
// ImageMagick's where only it reads and writes the format for us: the memory budget of
// PictureLimits.h bounds every picture besides.
[[nodiscard]] std::uint64_t maxFileSide(ImageFormat format);

// Why a picture of this size cannot be written in the format, or nothing when it can: the format's
// own fields or our memory budget. Known before any picture is decoded.
[[nodiscard]] std::optional<std::string> sizeRefusal(ImageFormat format, std::uint64_t width,
                                                     std::uint64_t height);

// True when the format's file keeps an alpha channel or a transparent entry; elsewhere transparency
// can only be shown by the colour key itself.
[[nodiscard]] bool keepsTransparency(ImageFormat format);

} // namespace glyphmason::imaging
