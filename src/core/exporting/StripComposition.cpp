#include "exporting/StripComposition.h"

#include "effects/Effects.h"
#include "exporting/InterpolationTable.h"
#include "exporting/StripPalette.h"
#include "imaging/Compose.h"
#include "imaging/PictureLimits.h"
#include "parallel/OrderedPipeline.h"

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
    std::vector<const model::ImageItem*> checked;
    for (const model::ImageItem& item : items) {
        if (item.checked) {
            checked.push_back(&item);
        }
    }
    ComposedStrip result;
    result.strip = createStrip(settings, std::uint64_t(checked.size()));
    if (!result.strip) {
        return result;
    }
    // Items are fitted in parallel and mixed in list order. An item without a picture is rebuilt from
    // its file for its cell alone, and that picture is dropped as soon as the cell is mixed.
    parallel::orderedPipeline(
        checked.size(),
        [&](std::size_t cell) -> std::optional<FittedCell> {
            const model::ImageItem& item = *checked[cell];
            if (item.image) {
                return item.image->isValid() ? std::optional(fitToCell(*item.image, settings.fit)) : std::nullopt;
            }
            const model::ImageItem rebuilt = effects::copyItem(item);
            return rebuilt.hasValidImage() ? std::optional(fitToCell(*rebuilt.image, settings.fit)) : std::nullopt;
        },
        [&](std::size_t cell, std::optional<FittedCell> fitted) {
            if (!fitted) {
                return;
            }
            imaging::mix(fitted->image, *result.strip, int(cell) * settings.fit.width + fitted->left, fitted->top);
            if (sink) {
                sink(*checked[cell], *fitted);
            }
            ++result.composed;
        });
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
