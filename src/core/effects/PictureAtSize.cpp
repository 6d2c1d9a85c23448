#include "effects/PictureAtSize.h"

#include "effects/Effects.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace glyphmason::effects {

namespace {

struct RenderSize {
    int width = 0;
    int height = 0;
};

// The size to render the document at so that, after the effects, the picture is width x height.
// The item's own picture is the document at its natural size after the same effects: when they keep
// the size, the target itself; otherwise the natural size scaled as much as the target needs.
RenderSize renderSizeFor(const imaging::VectorPicture& document, const imaging::Raster& shown, int width,
                         int height) {
    const int naturalWidth = document.naturalWidth();
    const int naturalHeight = document.naturalHeight();
    if (shown.width() == naturalWidth && shown.height() == naturalHeight) {
        return {width, height};
    }
    const double scale = std::max(double(width) / shown.width(), double(height) / shown.height());
    return {std::max(1, int(std::lround(naturalWidth * scale))),
            std::max(1, int(std::lround(naturalHeight * scale)))};
}

// The document rendered at the size and the item's effects applied in order, stopping at the first that
// fails as a rebuild does; the frame was chosen when the document was read.
std::optional<imaging::Raster> renderWithEffects(const model::ImageItem& item, RenderSize size) {
    std::optional<imaging::Raster> picture = item.vectorSource->render(size.width, size.height);
    if (!picture) {
        return std::nullopt;
    }
    picture->setType(item.image->type());
    for (const Effect& effect : item.effects) {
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

imaging::Raster pictureAtSize(const model::ImageItem& item, int width, int height,
                              imaging::ResampleMethod method) {
    if (!item.hasValidImage() || width < 1 || height < 1) {
        return imaging::Raster{};
    }
    if (item.vectorSource) {
        const RenderSize size = renderSizeFor(*item.vectorSource, *item.image, width, height);
        if (std::optional<imaging::Raster> rendered = renderWithEffects(item, size)) {
            if (rendered->width() == width && rendered->height() == height) {
                return std::move(*rendered);
            }
            return imaging::resample(*rendered, width, height, method);
        }
    }
    return imaging::resample(*item.image, width, height, method);
}

} // namespace glyphmason::effects
