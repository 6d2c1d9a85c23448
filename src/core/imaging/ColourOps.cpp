/*
 * Recolours a picture in place. Negative, shiftRgb, colorize and light each build a function from
 * colour to colour and pass it to changeColours, which applies it to the pixels or, for an indexed
 * picture, to the palette alone, leaving the indices as they are. GrayScale instead rebuilds the
 * picture as 8-bit indices into a grey ramp. In both ways the transparent colour has to be kept in
 * step with the colours it refers to.
 */
#include "imaging/ColourOps.h"

#include "imaging/Hls.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace glyphmason::imaging {

namespace {

// Limits before narrowing; a bare cast would wrap 300 to 44.
std::uint8_t clampChannel(int value) {
    return std::uint8_t(std::clamp(value, 0, 255));
}

// Runs `change` on every pixel of a true-colour picture or on every palette entry of an indexed one.
// `changeEntry` is used for palette entries where it differs.
template <typename PixelChange, typename EntryChange>
bool changeColours(Raster& picture, PixelChange change, EntryChange changeEntry) {
    if (!picture.isValid()) {
        return false;
    }
    if (picture.isIndexed()) {
        std::vector<Rgb> palette = picture.palette();
        for (Rgb& entry : palette) {
            entry = changeEntry(entry);
        }
        picture.setPalette(std::move(palette));
        // The transparent colour is a copy of its palette entry, so it is taken afresh from the
        // changed palette. A negative index becomes a huge size_t and fails the range check.
        if (picture.isTransparent() && std::size_t(picture.transparentIndex()) < picture.palette().size()) {
            picture.setTransparentColour(picture.palette()[std::size_t(picture.transparentIndex())]);
        }
        return true;
    }
    std::vector<std::uint8_t>& pixels = picture.pixels();
    for (std::size_t i = 0; i + 2 < pixels.size(); i += 3) {
        const Rgb changed = change(Rgb{pixels[i], pixels[i + 1], pixels[i + 2]});
        pixels[i] = changed.red;
        pixels[i + 1] = changed.green;
        pixels[i + 2] = changed.blue;
    }
    return true;
}

template <typename Change> bool changeColours(Raster& picture, Change change) {
    return changeColours(picture, change, change);
}

template <typename ChannelChange> Rgb perChannel(Rgb colour, ChannelChange change) {
    return Rgb{change(colour.red), change(colour.green), change(colour.blue)};
}

} // namespace

std::uint8_t greyLevel(Rgb colour) {
    // The weights add up to 1024, so white stays 255; pure red gives 306 * 255 >> 10 = 76.
    return std::uint8_t((306 * colour.red + 601 * colour.green + 117 * colour.blue) >> 10);
}

bool grayScale(Raster& picture) {
    if (!picture.isValid()) {
        return false;
    }
    const int width = picture.width();
    const int height = picture.height();
    // The grey levels are gathered in a separate buffer because pixel() needs the old depth and
    // palette, which reshape and setPalette replace.
    std::vector<std::uint8_t> grey(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            grey[std::size_t(y) * std::size_t(width) + std::size_t(x)] = greyLevel(picture.pixel(x, y));
        }
    }
    // The transparent colour turns grey with the pixels; its grey level is the new transparent index.
    const bool transparent = picture.isTransparent();
    // An indexed picture's key comes from its palette entry; with an index outside the palette,
    // the stored transparent colour serves instead.
    const Rgb key = picture.isIndexed() && std::size_t(picture.transparentIndex()) < picture.palette().size()
                        ? picture.palette()[std::size_t(picture.transparentIndex())]
                        : picture.transparentColour();
    const std::uint8_t keyGrey = greyLevel(key);
    // Taken out before reshape and put back after it, so that the alpha plane outlasts the change
    // of depth.
    std::vector<std::uint8_t> alpha = std::move(picture.alpha());
    picture.reshape(width, height, 8);
    std::vector<Rgb> palette(256);
    for (std::size_t level = 0; level < palette.size(); ++level) {
        palette[level] = Rgb{std::uint8_t(level), std::uint8_t(level), std::uint8_t(level)};
    }
    picture.setPalette(std::move(palette));
    picture.pixels() = std::move(grey);
    picture.alpha() = std::move(alpha);
    picture.setTransparentColour(Rgb{keyGrey, keyGrey, keyGrey});
    // Entry n of the new palette is grey n, so the grey level serves directly as the index. It is
    // set only if the picture was transparent before.
    if (transparent) {
        picture.setTransparentIndex(keyGrey);
    }
    return true;
}

bool negative(Raster& picture) {
    const auto invert = [](Rgb colour) {
        return perChannel(colour, [](std::uint8_t c) { return std::uint8_t(255 - c); });
    };
    if (!changeColours(picture, invert)) {
        return false;
    }
    // For an indexed picture changeColours has already dealt with the transparent colour;
    // inverting it here as well would undo that.
    if (!picture.isIndexed()) {
        picture.setTransparentColour(invert(picture.transparentColour()));
    }
    return true;
}

bool shiftRgb(Raster& picture, int red, int green, int blue) {
    // Shifts beyond a full channel give the same clamped result and cannot overflow.
    red = std::clamp(red, -255, 255);
    green = std::clamp(green, -255, 255);
    blue = std::clamp(blue, -255, 255);
    // The sums are made in int, so 200 shifted by 100 reaches 300 and is then held at 255.
    return changeColours(picture, [=](Rgb colour) {
        return Rgb{clampChannel(colour.red + red), clampChannel(colour.green + green),
                   clampChannel(colour.blue + blue)};
    });
}

bool colorize(Raster& picture, std::uint8_t hue, std::uint8_t saturation, float blend) {
    blend = blend >= 0.0f ? std::min(blend, 1.0f) : 0.0f; // NaN counts as 0

    const auto target = [=](Rgb colour) {
        return hlsToRgb(Hls{hue, rgbToHls(colour).lightness, saturation});
    };
    if (blend > 0.999f) {
        return changeColours(picture, target);
    }
    // The weight in 256ths, at most 255 here: a blend of 0.5 gives 128, and mixing 100 towards 201
    // gives 38528 >> 8 = 150.
    const int f = int(blend * 256.0f);
    const auto pixelBlend = [=](Rgb colour) {
        const Rgb wanted = target(colour);
        const auto mixChannel = [f](std::uint8_t to, std::uint8_t from) {
            return std::uint8_t((f * to + (256 - f) * from) >> 8);
        };
        return Rgb{mixChannel(wanted.red, colour.red), mixChannel(wanted.green, colour.green),
                   mixChannel(wanted.blue, colour.blue)};
    };
    // Palette entries are mixed with the unrounded blend, so they can differ from pixels: at 0.3,
    // going from 0 to 255 gives 76 here but 76 * 255 >> 8 = 75 above.
    const auto entryBlend = [=](Rgb colour) {
        const Rgb wanted = target(colour);
        const auto mixChannel = [blend](std::uint8_t to, std::uint8_t from) {
            return std::uint8_t((1.0f - blend) * float(from) + blend * float(to));
        };
        return Rgb{mixChannel(wanted.red, colour.red), mixChannel(wanted.green, colour.green),
                   mixChannel(wanted.blue, colour.blue)};
    };
    return changeColours(picture, pixelBlend, entryBlend);
}

bool light(Raster& picture, int brightness, int contrast) {
    // Contrast 0 gives factor 1 and contrast -100 gives 0, which turns all channels into 128 +
    // brightness. At contrast 100 the factor is 2: 100 becomes 72, and 200 becomes 272, held at
    // 255.
    const double factor = (double(contrast) + 100.0) * 0.01;
    std::uint8_t table[256];
    for (int v = 0; v < 256; ++v) {
        const double value = double(brightness) + 128.0 + factor * double(v - 128);
        // Limited first so that the conversion cannot overflow; the conversion truncates toward zero.
        table[v] = clampChannel(int(std::clamp(value, -1.0, 256.0)));
    }
    // The table is captured by reference, which holds because changeColours finishes before this
    // function returns.
    return changeColours(picture, [&table](Rgb colour) {
        return perChannel(colour, [&table](std::uint8_t c) { return table[c]; });
    });
}

} // namespace glyphmason::imaging
