#pragma once

#include "model/ImageItem.h"

#include <string>

namespace glyphmason::model {

// Decodes `path` at `frame` into the item. 1 on success; -1 negative frame (item untouched), -2 empty
// path, -3 unknown extension, -4 not decodable, -5 frame above the file's frame count, -6 the decode of
// the frame failed, -7 it gave no valid picture. Every failure after -1 leaves `path` set, no image and
// the description as it was; success writes "%d X %d, %uBPP%s".
int loadImage(ImageItem& item, const std::string& path, int frame);

// "W X H, BPPBPP" with ", Transparent" when a transparent colour or an alpha plane is present.
std::string describeImage(const imaging::Raster& image);

} // namespace glyphmason::model
