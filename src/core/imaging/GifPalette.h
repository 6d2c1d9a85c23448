#pragma once

#include "imaging/Raster.h"

#include <optional>

namespace glyphmason::imaging {

// The picture as a GIF holds it: at most 256 colours, one of them the transparent entry, which takes
// every pixel below half alpha (as GIF readers show them) and the colour of transparency in force.
// Nothing when the picture has more colours than that. Made here because ImageMagick's quantizer takes
// a tenth of a second even for a tiny picture.
[[nodiscard]] std::optional<Raster> gifPalettePicture(const Raster& raster);

// The same for a picture of any number of colours: gifPalettePicture when they fit; otherwise the
// transparent entry first (when transparency is in force or a pixel is below half alpha) and the
// opaque pixels' colours reduced to the other 255 or 256 entries by quantisedPalette, every opaque
// pixel taking its nearest entry. It does not dither: a strip is many small pictures side by side, and
// error diffusion would carry one icon's error into the next and sprinkle noise over flat areas,
// while the nearest entry keeps every colour the palette holds exact and gives the least error.
[[nodiscard]] Raster gifQuantisedPicture(const Raster& raster);

} // namespace glyphmason::imaging
