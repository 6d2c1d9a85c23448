#include "exporting/StripComposition.h"

#include "effects/Effects.h"
#include "exporting/InterpolationTable.h"
#include "exporting/StripPalette.h"
#include "imaging/Compose.h"
#include "imaging/FormatLimits.h"
#include "imaging/OwnTransparency.h"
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

std::optional<std::string> stripSizeRefusal(const StripSettings& settings, std::uint64_t cellCount) {
    if (settings.fit.width <= 0 || settings.fit.height <= 0 || cellCount == 0) {
        return std::nullopt;
    }
    const std::uint64_t width = std::uint64_t(settings.fit.width) * cellCount;
    const std::uint64_t height = std::uint64_t(settings.fit.height);
    return imaging::sizeRefusal(settings.format, width, height);
}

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
            // The item's own transparency hides its pixels like alpha 0 does, in the strip and in the
            // cell file alike.
            imaging::ownTransparencyToAlpha(fitted.image, settings.background);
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

void finishTransparency(Raster& picture, bool transparent, Rgb background, bool formatKeepsTransparency) {
    if (transparent) {
        picture.setTransparentIndex(0);
        // Where the file keeps no alpha, the background colour is the colour key: a transparent pixel
        // shows it, a partly transparent one is blended onto it.
        if (!formatKeepsTransparency) {
            imaging::flattenAlpha(picture, background);
        }
        return;
    }
    picture.setTransparentColour(background);
    picture.setTransparentIndex(-1);
    imaging::flattenAlpha(picture, background);
}

bool keepsTransparency(const StripSettings& settings) {
    return imaging::keepsTransparency(settings.format) ||
           (settings.bitsPerPixel == alphaBitsPerPixel && settings.format == imaging::ImageFormat::Bmp);
}

imaging::FileLayout stripLayout(const StripSettings& settings) {
    return settings.bitsPerPixel == alphaBitsPerPixel ? imaging::FileLayout::StripWithAlpha
                                                      : imaging::FileLayout::Strip;
}

Raster finishStrip(Raster strip, const StripSettings& settings) {
    if (!isIndexedDepth(settings.bitsPerPixel)) {
        finishTransparency(strip, settings.transparent, settings.background, keepsTransparency(settings));
        return strip;
    }
    // A palette has no partial alpha: with "Transparent" on, a pixel less than half covered is the
    // background (the transparent entry); every other pixel is blended onto the background.
    if (settings.transparent && strip.hasAlpha()) {
        std::vector<std::uint8_t>& pixels = strip.pixels();
        for (std::size_t i = 0; i < strip.alpha().size(); ++i) {
            std::uint8_t& alpha = strip.alpha()[i];
            if (alpha < 128) {
                pixels[i * 3] = settings.background.red;
                pixels[i * 3 + 1] = settings.background.green;
                pixels[i * 3 + 2] = settings.background.blue;
                alpha = 255;
            }
        }
    }
    finishTransparency(strip, settings.transparent, settings.background, false);
    return indexedCopy(strip, int(settings.bitsPerPixel), settings.background);
}

} // namespace glyphmason::exporting
