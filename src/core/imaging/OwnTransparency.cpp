/*
 * Clears the alpha of the pixels that match the picture's transparent index or colour key; other
 * pixels keep the alpha they had.
 */
#include "imaging/OwnTransparency.h"

#include <cstdint>
#include <vector>

namespace glyphmason::imaging {

void ownTransparencyToAlpha(Raster& picture, Rgb hiddenColour) {
    if (!picture.isValid() || !picture.isTransparent()) {
        return;
    }
    if (!picture.hasAlpha()) {
        // Starting from 255 everywhere leaves the pixels that don't match fully opaque.
        picture.createOpaqueAlpha();
    }
    std::vector<std::uint8_t>& alpha = picture.alpha();
    const std::vector<std::uint8_t>& pixels = picture.pixels();
    if (picture.isIndexed()) {
        const auto index = std::size_t(picture.transparentIndex());
        for (std::size_t i = 0; i < alpha.size(); ++i) {
            // An indexed picture is compared one byte per pixel, so pixel i and alpha i correspond
            // directly.
            if (pixels[i] == index) {
                alpha[i] = 0;
            }
        }
        std::vector<Rgb> palette = picture.palette();
        if (index < palette.size()) {
            palette[index] = hiddenColour;
            picture.setPalette(std::move(palette));
        }
        return;
    }
    const Rgb key = picture.transparentColour();
    for (std::size_t i = 0; i < alpha.size(); ++i) {
        // True-colour pixels take three bytes each: pixel 2 is at bytes 6 to 8.
        if (pixels[i * 3] == key.red && pixels[i * 3 + 1] == key.green && pixels[i * 3 + 2] == key.blue) {
            alpha[i] = 0;
        }
    }
}

} // namespace glyphmason::imaging
