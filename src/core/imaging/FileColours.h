#pragma once

#include "imaging/Raster.h"

#include <cstdint>
#include <vector>

namespace glyphmason::imaging {

// Every pixel's final alpha in a file that keeps alpha: the alpha plane (or opaque), and 0 where
// transparency is in force and the pixel is the transparent one (the transparent index of an indexed
// picture, the transparent colour of a true-colour one).
[[nodiscard]] std::vector<std::uint8_t> fileAlpha(const Raster& raster);
// The same for the `width()` pixels of row y, written to `out`.
void fileAlphaOfRow(const Raster& raster, int y, std::uint8_t* out);

// The colour table a file needs for an indexed picture: its palette, extended with black up to the
// highest index a pixel uses, so that the file shows every pixel as the picture does.
[[nodiscard]] std::vector<Rgb> fileColourTable(const Raster& raster);

} // namespace glyphmason::imaging
