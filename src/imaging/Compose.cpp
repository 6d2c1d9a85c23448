/*
 * Pixel operations that change a raster in place: pasting one picture onto another, blending away
 * an alpha channel, and painting a single colour. They share no state, and an invalid raster
 * leaves the pixels untouched.
 */
#include "imaging/Compose.h"

#include <algorithm>
#include <cstddef>

namespace glyphmason::imaging {

void mix(const Raster& source, Raster& destination, int left, int top) {
    if (!source.isValid() || !destination.isValid()) {
        return;
    }
    const Rgb key = destination.transparentColour();
    // Clip to the overlap, in source coordinates: with left = -3 copying starts at source column
    // 3, and a 10-wide source placed at 5 on an 8-wide destination stops before column 3. Without
    // overlap the loops do not run.
    const int x0 = std::max(0, -left);
    const int y0 = std::max(0, -top);
    const int x1 =
        int(std::min<long long>(source.width(), static_cast<long long>(destination.width()) - left));
    const int y1 =
        int(std::min<long long>(source.height(), static_cast<long long>(destination.height()) - top));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Rgb colour = source.pixel(x, y);
            const std::uint8_t alpha = source.alphaAt(x, y);
            // A key-coloured pixel is skipped only if it has no alpha or alpha 0; with another
            // alpha it is copied, replacing the destination pixel rather than blending.
            if (colour == key && (!source.hasAlpha() || alpha == 0)) {
                continue;
            }
            destination.setPixel(left + x, top + y, colour);
            destination.setAlphaAt(left + x, top + y, alpha);
        }
    }
}

void flattenAlpha(Raster& picture, Rgb background) {
    if (!picture.isValid() || !picture.hasAlpha()) {
        picture.removeAlpha();
        return;
    }
    const auto blend = [](std::uint8_t colour, std::uint8_t back, int alpha) {
        // Adding 127 before dividing rounds to nearest: colour 200 over 100 at alpha 128 gives
        // 38427 / 255 = 150.
        return std::uint8_t((colour * alpha + back * (255 - alpha) + 127) / 255);
    };
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const int alpha = picture.alphaAt(x, y);
            if (alpha == 255) {
                continue;
            }
            const Rgb colour = picture.pixel(x, y);
            picture.setPixel(x, y,
                             Rgb{blend(colour.red, background.red, alpha),
                                 blend(colour.green, background.green, alpha),
                                 blend(colour.blue, background.blue, alpha)});
        }
    }
    picture.removeAlpha();
}

void fill(Raster& picture, Rgb colour) {
    if (!picture.isValid()) {
        return;
    }
    if (picture.isIndexed()) {
        const int entry = picture.nearestIndex(colour);
        // A negative entry leaves the picture as it is, since the cast would wrap it into a byte
        // index.
        if (entry >= 0) {
            std::fill(picture.pixels().begin(), picture.pixels().end(), std::uint8_t(entry));
        }
        return;
    }
    std::vector<std::uint8_t>& pixels = picture.pixels();
    for (std::size_t i = 0; i + 2 < pixels.size(); i += 3) {
        pixels[i] = colour.red;
        pixels[i + 1] = colour.green;
        pixels[i + 2] = colour.blue;
    }
}

} // namespace glyphmason::imaging
