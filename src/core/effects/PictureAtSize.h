#pragma once

#include "imaging/Raster.h"
#include "imaging/Transform.h"
#include "model/ImageItem.h"

#include <memory>
#include <optional>
#include <vector>

namespace glyphmason::effects {

// The item's picture as it is drawn at exactly width x height, for every caller that shows an item at
// a size of its own (a cell of the strip, a thumbnail): a vector item is rendered from its document at
// that size and its effects are applied to the rendering, so it is never scaled from one raster; a
// raster item's picture is resampled with `method`. Where the effects change the picture's size
// (a rotation), the document is rendered at the scale the target needs and the result resampled to
// the exact size. Invalid when the item has no picture.
[[nodiscard]] imaging::Raster pictureAtSize(const model::ImageItem& item, int width, int height,
                                            imaging::ResampleMethod method);

// What drawing a vector item at a size needs of it, taken apart from the item so that another thread
// can draw it while the item itself changes or goes.
struct VectorDrawing {
    std::shared_ptr<const imaging::VectorPicture> document;
    std::vector<model::Effect> effects;
    // The item's own picture: the document at its natural size after the effects.
    int shownWidth = 0;
    int shownHeight = 0;
    imaging::ImageFormat type = imaging::ImageFormat::None;
};

// Nothing for an item without a vector document or picture.
[[nodiscard]] std::optional<VectorDrawing> vectorDrawingOf(const model::ImageItem& item);

// The drawing at exactly width x height as pictureAtSize draws a vector item; nothing when the document
// cannot be rendered (pictureAtSize then resamples the item's own picture).
[[nodiscard]] std::optional<imaging::Raster> drawAtSize(const VectorDrawing& drawing, int width, int height,
                                                        imaging::ResampleMethod method);

} // namespace glyphmason::effects
