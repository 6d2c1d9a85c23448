#pragma once

#include "imaging/Colour.h"
#include "imaging/Raster.h"

#include <vector>

namespace glyphmason::exporting {

// An indexed copy of a true-colour picture at `bitsPerPixel` (rounded up to 1, 4 or 8) with a palette
// computed from its content: where pixels of the `reserved` colour occur, entry 0 is that colour and
// holds exactly those pixels; the other entries are the picture's own colours when they fit and a
// median-cut reduction of them when they do not, every pixel taking the entry of its colour's box.
// Alpha and the transparent colour come along; transparency stays in force on entry 0 when that is
// the reserved colour, and is switched off otherwise (no pixel has the key colour).
// `hidden`, when not empty, flags every pixel that entry 0 holds (each of the reserved colour): other
// pixels of that colour are shown, so they take an entry as any other colour does.
[[nodiscard]] imaging::Raster indexedCopy(const imaging::Raster& picture, int bitsPerPixel,
                                          imaging::Rgb reserved, const std::vector<bool>& hidden = {});

} // namespace glyphmason::exporting
