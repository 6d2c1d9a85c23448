#pragma once

#include "imaging/Raster.h"

#include <optional>

namespace glyphmason::imaging {

// The picture as a GIF holds it: at most 256 colours, one of them the transparent entry, which takes
// every pixel below half alpha (as GIF readers show them) and the colour of transparency in force.
// Nothing when the picture has more colours than that. Made here because ImageMagick's quantizer takes
// a tenth of a second even for a tiny picture.
[[nodiscard]] std::optional<Raster> gifPalettePicture(const Raster& raster);

} // namespace glyphmason::imaging
