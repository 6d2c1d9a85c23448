#include "exporting/StripComposition.h"

#include "effects/Effects.h"
#include "exporting/InterpolationTable.h"
#include "exporting/StripPalette.h"
#include "imaging/Compose.h"
#include "imaging/FormatLimits.h"
#include "imaging/OwnTransparency.h"
#include "imaging/PictureLimits.h"
#include "parallel/OrderedPipeline.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace glyphmason::exporting {

namespace {

using imaging::Raster;
using imaging::Rgb;

// Strips beyond this many pixels are refused rather than allocated: typed sizes are out of range then.
constexpr std::uint64_t maxStripPixels = imaging::maxPictureArea;

// The strip before any item is mixed in: every pixel the background colour, which is also its
// transparent colour, and transparent in its alpha plane, which so says where the background shows.
// It is composed in true colour; an indexed depth is made only when it is written, with a palette from
// what it then holds.
std::optional<Raster> createStrip(const StripSettings& settings, std::uint64_t cellCount) {
    const PixelSize size = stripSize(settings.layout, settings.fit.width, settings.fit.height, cellCount);
    const std::uint64_t width = size.width;
    const std::uint64_t height = size.height;
    constexpr auto largestSide = std::uint64_t(std::numeric_limits<int>::max());
    if (width == 0 || height == 0 || width > largestSide || height > largestSide ||
        width * height > maxStripPixels) {
        return std::nullopt;
    }
    Raster strip = Raster::create(int(width), int(height), 24, settings.format);
    strip.setTransparentColour(settings.background);
    imaging::fill(strip, settings.background);
    strip.createOpaqueAlpha();
    std::fill(strip.alpha().begin(), strip.alpha().end(), std::uint8_t{0});
    return strip;
}

// A cell without transparency of its own that has an alpha plane all the same (its state's picture)
// keeps the colour key in it: its pixels of exactly the background colour show the background.
void keyBackground(FittedCell& cell, Rgb background) {
    if (cell.ownTransparency || !cell.image.hasAlpha() || cell.image.isIndexed()) {
        return;
    }
    const std::vector<std::uint8_t>& pixels = cell.image.pixels();
    std::vector<std::uint8_t>& alpha = cell.image.alpha();
    for (std::size_t i = 0; i < alpha.size(); ++i) {
        if (pixels[i * 3] == background.red && pixels[i * 3 + 1] == background.green &&
            pixels[i * 3 + 2] == background.blue) {
            alpha[i] = 0;
        }
    }
}

// With "Transparent" on, `colourKeyed` puts the picture's transparent colour in force as its key;
// otherwise its alpha plane alone says what is transparent. Where the file keeps no alpha, the
// background colour is the colour key: a transparent pixel shows it, a partly transparent one is
// blended onto it. Off, the background becomes its transparent colour, transparency is switched off
// and the alpha is blended onto the background.
void finishTransparency(Raster& picture, bool transparent, Rgb background, bool formatKeepsTransparency,
                        bool colourKeyed) {
    if (transparent) {
        picture.setTransparentIndex(colourKeyed ? 0 : -1);
        if (!formatKeepsTransparency) {
            imaging::flattenAlpha(picture, background);
        }
        return;
    }
    picture.setTransparentColour(background);
    picture.setTransparentIndex(-1);
    imaging::flattenAlpha(picture, background);
}

bool isIndexedDepth(unsigned bitsPerPixel) {
    return bitsPerPixel <= 8;
}

} // namespace

std::optional<std::string> stripSizeRefusal(const StripSettings& settings, std::uint64_t cellCount) {
    if (settings.fit.width <= 0 || settings.fit.height <= 0 || cellCount == 0) {
        return std::nullopt;
    }
    const PixelSize size = stripSize(settings.layout, settings.fit.width, settings.fit.height, cellCount);
    return imaging::sizeRefusal(settings.format, size.width, size.height);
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
                std::optional<FittedCell> fitted;
                if (item.image) {
                    if (item.image->isValid()) {
                        fitted = fitItemToCell(item, settings.fit);
                    }
                } else if (const model::ImageItem rebuilt = effects::copyItem(item);
                           rebuilt.hasValidImage()) {
                    fitted = fitItemToCell(rebuilt, settings.fit);
                }
                if (fitted) {
                    // The item's own transparency hides its pixels like alpha 0 does, in the strip and in
                    // the cell file alike.
                    imaging::ownTransparencyToAlpha(fitted->image, settings.background);
                    if (settings.state != CellState::Normal) {
                        fitted->image = cellInState(fitted->image, settings.state, settings.background);
                        keyBackground(*fitted, settings.background);
                    }
                }
                return fitted;
            },
            [&](std::size_t cell, std::optional<FittedCell> fitted) {
                if (!fitted) {
                    result.withoutPicture.push_back(checked[cell]);
                    if (missing == MissingPicture::Stop) {
                        throw Stopped{};
                    }
                    return;
                }
                const CellRectangle place = cellRectangle(
                    settings.layout, settings.fit.width, settings.fit.height, int(checked.size()), int(cell));
                imaging::mix(fitted->image, *result.strip, place.x + fitted->left, place.y + fitted->top);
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

void finishCellTransparency(FittedCell& cell, bool transparent, Rgb background,
                            bool formatKeepsTransparency) {
    finishTransparency(cell.image, transparent, background, formatKeepsTransparency, !cell.ownTransparency);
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
        // Where the file keeps alpha, the strip's alpha plane holds every key already: no pixel of a
        // picture with transparency of its own is hidden for its colour.
        const bool keeps = keepsTransparency(settings);
        finishTransparency(strip, settings.transparent, settings.background, keeps, !keeps);
        return strip;
    }
    // A palette has no partial alpha: with "Transparent" on, a pixel less than half covered is the
    // background (the transparent entry); every other pixel is blended onto the background and shown,
    // also where it has the background colour.
    std::vector<bool> hidden;
    if (settings.transparent && strip.hasAlpha()) {
        hidden.resize(strip.alpha().size());
        std::vector<std::uint8_t>& pixels = strip.pixels();
        for (std::size_t i = 0; i < strip.alpha().size(); ++i) {
            std::uint8_t& alpha = strip.alpha()[i];
            if (alpha < 128) {
                pixels[i * 3] = settings.background.red;
                pixels[i * 3 + 1] = settings.background.green;
                pixels[i * 3 + 2] = settings.background.blue;
                alpha = 255;
                hidden[i] = true;
            }
        }
    }
    finishTransparency(strip, settings.transparent, settings.background, false, true);
    return indexedCopy(strip, int(settings.bitsPerPixel), settings.background, hidden);
}

} // namespace glyphmason::exporting
