#include "effects/PictureAtSize.h"

#include "effects/Effects.h"

#include "imaging/DecodeProblem.h"

#include <algorithm>
#include <cmath>

namespace glyphmason::effects {

namespace {

struct RenderSize {
    int width = 0;
    int height = 0;
};

// The size to render the document at so that, after the effects, the picture is width x height.
// The item's own picture is the document at its natural size after the same effects: when they keep
// the size, the target itself; otherwise the natural size scaled as much as the target needs.
RenderSize renderSizeFor(const VectorDrawing& drawing, int width, int height) {
    const int naturalWidth = drawing.document->naturalWidth();
    const int naturalHeight = drawing.document->naturalHeight();
    if (drawing.shownWidth == naturalWidth && drawing.shownHeight == naturalHeight) {
        return {width, height};
    }
    const double scale = std::max(double(width) / drawing.shownWidth, double(height) / drawing.shownHeight);
    return {std::max(1, int(std::lround(naturalWidth * scale))),
            std::max(1, int(std::lround(naturalHeight * scale)))};
}

// The document rendered at the size and the item's effects applied in order, stopping at the first that
// fails as a rebuild does; the frame was chosen when the document was read.
std::optional<imaging::Raster> renderWithEffects(const VectorDrawing& drawing, RenderSize size) {
    std::optional<imaging::Raster> picture = drawing.document->render(size.width, size.height);
    if (!picture) {
        return std::nullopt;
    }
    picture->setType(drawing.type);
    for (const Effect& effect : drawing.effects) {
        // Past the time budget the caller shows the item's own picture instead, as a rebuild would
        // have left it without one.
        if (imaging::decodeTimeLeft().count() == 0) {
            return std::nullopt;
        }
        if (effect.kind == EffectKind::UsedFrame) {
            continue;
        }
        if (applyEffect(effect, &*picture, -1, nullptr) != EffectStatus::Applied) {
            break;
        }
    }
    return picture;
}

} // namespace

std::optional<VectorDrawing> vectorDrawingOf(const model::ImageItem& item) {
    if (!item.vectorSource || !item.hasValidImage()) {
        return std::nullopt;
    }
    return VectorDrawing{item.vectorSource, item.effects, item.image->width(), item.image->height(),
                         item.image->type()};
}

std::optional<imaging::Raster> drawAtSize(const VectorDrawing& drawing, int width, int height,
                                          imaging::ResampleMethod method) {
    if (!drawing.document || width < 1 || height < 1 || drawing.shownWidth < 1 || drawing.shownHeight < 1) {
        return std::nullopt;
    }
    // The rendering and the effects keep to one decode time budget.
    const imaging::DecodeScope scope;
    std::optional<imaging::Raster> rendered =
        renderWithEffects(drawing, renderSizeFor(drawing, width, height));
    if (!rendered || (rendered->width() == width && rendered->height() == height)) {
        return rendered;
    }
    return imaging::resample(*rendered, width, height, method);
}

imaging::Raster pictureAtSize(const model::ImageItem& item, int width, int height,
                              imaging::ResampleMethod method) {
    if (!item.hasValidImage() || width < 1 || height < 1) {
        return imaging::Raster{};
    }
    if (const std::optional<VectorDrawing> drawing = vectorDrawingOf(item)) {
        if (std::optional<imaging::Raster> drawn = drawAtSize(*drawing, width, height, method)) {
            return std::move(*drawn);
        }
    }
    return imaging::resample(*item.image, width, height, method);
}

} // namespace glyphmason::effects
