#pragma once

#include "imaging/Colour.h"
#include "imaging/Raster.h"

namespace glyphmason::imaging {

// Copies `source` into `destination` with its top-left corner at (left, top), clipped to the
// destination: every pixel takes the source's colour, and its alpha where the source has an alpha plane
// (the destination's alpha, when it has one, stays opaque where the source has none), except where the
// source pixel equals the destination's transparent colour exactly (with alpha 0, for a source with an
// alpha plane): there the destination keeps its pixel. Indexed destinations store the nearest entry.
void mix(const Raster& source, Raster& destination, int left, int top);

// Blends every pixel onto `background` by its alpha and drops the alpha plane.
void flattenAlpha(Raster& picture, Rgb background);

// Fills every pixel with the colour (nearest entry when indexed).
void fill(Raster& picture, Rgb colour);

} // namespace glyphmason::imaging
