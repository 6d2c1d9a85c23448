#pragma once

#include "imaging/Colour.h"
#include "imaging/Raster.h"

namespace glyphmason::exporting {

// An indexed copy of a true-colour picture at `bitsPerPixel` (rounded up to 1, 4 or 8) with a palette
// computed from its content: entry 0 is `reserved` and holds exactly the pixels of that colour, the
// other entries are the picture's own colours when they fit and a median-cut reduction of them when
// they do not. Alpha, the transparent colour and whether transparency is in force come along; the
// transparent index becomes entry 0.
[[nodiscard]] imaging::Raster indexedCopy(const imaging::Raster& picture, int bitsPerPixel,
                                          imaging::Rgb reserved);

} // namespace glyphmason::exporting
