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
                                  const CellSink& sink, MissingPicture missing) {
    std::vector<std::size_t> checked;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].checked) {
            checked.push_back(i);
        }
    }
    ComposedStrip result;
    result.strip = createStrip(settings, std::uint64_t(checked.size()));
    if (!result.strip) {
        return result;
    }
    // Thrown by the mixing side to end the run early; the pipeline stops its workers.
    struct Stopped {};
    try {
        parallel::orderedPipeline(
            checked.size(),
            [&](std::size_t cell) -> std::optional<FittedCell> {
                const model::ImageItem& item = items[checked[cell]];
                if (item.image) {
                    return item.image->isValid() ? std::optional(fitItemToCell(item, settings.fit))
                                                 : std::nullopt;
                }
                const model::ImageItem rebuilt = effects::copyItem(item);
                return rebuilt.hasValidImage() ? std::optional(fitItemToCell(rebuilt, settings.fit))
                                               : std::nullopt;
            },
            [&](std::size_t cell, std::optional<FittedCell> fitted) {
                if (!fitted) {
                    result.withoutPicture.push_back(checked[cell]);
                    if (missing == MissingPicture::Stop) {
                        throw Stopped{};
                    }
                    return;
                }
                imaging::mix(fitted->image, *result.strip, int(cell) * settings.fit.width + fitted->left,
                             fitted->top);
                if (sink) {
                    sink(items[checked[cell]], *fitted);
                }
                ++result.composed;
            });
    } catch (const Stopped&) {
        // The item that stopped the run is in withoutPicture.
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
