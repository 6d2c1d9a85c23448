#pragma once

#include "imaging/Raster.h"

namespace glyphmason::imaging {

// Resampling methods, numbered as the interpolation table numbers them.
enum class ResampleMethod : int {
    NearestNeighbour = 1,
    Bilinear = 2,
    BSpline = 3,
    Bicubic = 4,
    Bicubic2 = 5,
    Lanczos = 6,
    Hermite = 8,
};

// The picture resampled to exactly width x height. Shrinking averages the source area each target pixel
// covers, except with nearest neighbour, which takes the source pixel under the target pixel's centre in
// both directions (pixel art keeps its hard edges). Samples outside the source repeat the nearest edge
// pixel, alpha included. An indexed picture keeps its depth and palette.
[[nodiscard]] Raster resample(const Raster& source, int width, int height, ResampleMethod method);

// A new picture holding the rectangle [left, left + width) x [top, top + height), clipped to the source;
// invalid when nothing is left. Palette, alpha and transparency come along.
[[nodiscard]] Raster crop(const Raster& source, int left, int top, int width, int height);

// Rows reversed, top to bottom.
[[nodiscard]] bool flip(Raster& picture);
// Columns reversed, left to right.
[[nodiscard]] bool mirror(Raster& picture);
// Rotation by `degrees`, positive clockwise, into the bounding box of the rotated corners, nearest
// neighbour with alpha; pixels that map outside the source are 0 (black or palette entry 0) and opaque.
// False, the picture unchanged, when the rotated box would exceed the picture limits.
[[nodiscard]] bool rotate(Raster& picture, float degrees);

} // namespace glyphmason::imaging
