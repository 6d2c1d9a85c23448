#pragma once

#include "model/ImageItem.h"

#include <string>

namespace glyphmason::model {

// How loading a picture into an item ended; fixed values, the codes the loader has always given.
enum class ImageLoadStatus : int {
    Loaded = 1,
    // The only failure that leaves the item untouched.
    NegativeFrame = -1,
    EmptyPath = -2,
    UnknownExtension = -3,
    NotDecodable = -4,
    FrameAboveFrameCount = -5,
    FrameNotDecoded = -6,
    FrameNotValid = -7,
};

// Decodes `path` at `frame` into the item. Every failure after NegativeFrame leaves `path` set, no image
// and the description as it was; success writes "%d X %d, %uBPP%s". A vector picture is rendered at
// its own size and keeps its document in the item, to be drawn again at other sizes.
[[nodiscard]] ImageLoadStatus loadImage(ImageItem& item, const std::string& path, int frame);

// "W X H, BPPBPP" with ", Transparent" when a transparent colour or an alpha plane is present.
[[nodiscard]] std::string describeImage(const imaging::Raster& image);

} // namespace glyphmason::model
