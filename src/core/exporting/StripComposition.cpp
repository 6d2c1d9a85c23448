#include "exporting/StripComposition.h"

#include "effects/Effects.h"
#include "exporting/InterpolationTable.h"
#include "exporting/StripPalette.h"
#include "imaging/Compose.h"
#include "imaging/PictureLimits.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace glyphmason::exporting {

namespace {

using imaging::Raster;
using imaging::Rgb;

// Strips beyond this many pixels are refused rather than allocated: typed sizes are out of range then.
constexpr std::uint64_t maxStripPixels = imaging::maxPictureArea;

// The strip before any item is mixed in: every pixel the background colour, which is also its
// transparent colour, and an opaque alpha plane. It is composed in true colour; an indexed depth is
// made only when it is written, with a palette from what it then holds.
std::optional<Raster> createStrip(const StripSettings& settings, std::uint64_t cellCount) {
    const std::uint64_t width = std::uint64_t(settings.fit.width) * cellCount;
    const std::uint64_t height = std::uint64_t(settings.fit.height);
    if (width == 0 || height == 0 || width > std::uint64_t(std::numeric_limits<int>::max()) ||
        width * height > maxStripPixels) {
        return std::nullopt;
    }
    Raster strip = Raster::create(int(width), int(height), 24, settings.format);
    strip.setTransparentColour(settings.background);
    imaging::fill(strip, settings.background);
    strip.createOpaqueAlpha();
    return strip;
}

bool isIndexedDepth(unsigned bitsPerPixel) {
    return bitsPerPixel <= 8;
}

} // namespace

StripSettings stripSettings(const session::StripOptions& options, imaging::Rgb background,
                            int interpolationIndex, imaging::ImageFormat format) {
    StripSettings settings;
    settings.fit = CellFit{int(options.cellWidth), int(options.cellHeight), options.autoResize != 0,
                           options.autoCenter != 0, resampleMethodFor(interpolationIndex)};
    settings.background = background;
    settings.transparent = options.transparent != 0;
    settings.bitsPerPixel = options.bitsPerPixel;
    settings.format = format;
    return settings;
}

ComposedStrip composeCheckedItems(const std::vector<model::ImageItem>& items, const StripSettings& settings,
                                  const CellSink& sink) {
    const auto checkedCount =
        std::count_if(items.begin(), items.end(), [](const model::ImageItem& item) { return item.checked; });
    ComposedStrip result;
    result.strip = createStrip(settings, std::uint64_t(checkedCount));
    if (!result.strip) {
        return result;
    }
    int cell = 0;
    for (const model::ImageItem& item : items) {
        if (!item.checked) {
            continue;
        }
        const model::ImageItem copy = effects::copyItem(item);
        if (copy.hasValidImage()) {
            FittedCell fitted = fitItemToCell(copy, settings.fit);
            imaging::mix(fitted.image, *result.strip, cell * settings.fit.width + fitted.left, fitted.top);
            if (sink) {
                sink(item, fitted);
            }
            ++result.composed;
        }
        ++cell;
    }
    return result;
}

void finishTransparency(Raster& picture, bool transparent, Rgb background) {
    if (transparent) {
        picture.setTransparentIndex(0);
        return;
    }
    picture.setTransparentColour(background);
    picture.setTransparentIndex(-1);
    imaging::flattenAlpha(picture, background);
}

Raster finishStrip(Raster strip, const StripSettings& settings) {
    finishTransparency(strip, settings.transparent, settings.background);
    if (isIndexedDepth(settings.bitsPerPixel)) {
        return indexedCopy(strip, int(settings.bitsPerPixel), settings.background);
    }
    return strip;
}

} // namespace glyphmason::exporting
