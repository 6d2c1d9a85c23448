#pragma once

#include "imaging/Raster.h"
#include "imaging/Transform.h"
#include "model/ImageItem.h"

namespace glyphmason::effects {

// The item's picture as it is drawn at exactly width x height, for every caller that shows an item at
// a size of its own (a cell of the strip, a thumbnail): a vector item is rendered from its document at
// that size and its effects are applied to the rendering, so it is never scaled from one raster; a
// raster item's picture is resampled with `method`. Where the effects change the picture's size
// (a rotation), the document is rendered at the scale the target needs and the result resampled to
// the exact size. Invalid when the item has no picture.
[[nodiscard]] imaging::Raster pictureAtSize(const model::ImageItem& item, int width, int height,
                                            imaging::ResampleMethod method);

} // namespace glyphmason::effects
