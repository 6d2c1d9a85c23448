/*
 * Derives the alpha bytes and the colour table of a raster as separate vectors, leaving the raster
 * itself unchanged. The two functions work independently of one another.
 */
#include "imaging/FileColours.h"

#include <algorithm>

namespace glyphmason::imaging {

std::vector<std::uint8_t> fileAlpha(const Raster& raster) {
    const std::size_t count = std::size_t(raster.width()) * std::size_t(raster.height());
    std::vector<std::uint8_t> alpha =
        raster.hasAlpha() ? raster.alpha() : std::vector<std::uint8_t>(count, 255);
    if (!raster.isTransparent()) {
        return alpha;
    }
    const std::vector<std::uint8_t>& pixels = raster.pixels();
    // Transparency by index or by colour overrides the stored alpha: a match becomes 0 even where
    // the channel says 255.
    if (raster.isIndexed()) {
        for (std::size_t i = 0; i < alpha.size(); ++i) {
            if (pixels[i] == raster.transparentIndex()) {
                alpha[i] = 0;
            }
        }
        return alpha;
    }
    const Rgb key = raster.transparentColour();
    for (std::size_t i = 0; i < alpha.size(); ++i) {
        if (pixels[i * 3] == key.red && pixels[i * 3 + 1] == key.green && pixels[i * 3 + 2] == key.blue) {
            alpha[i] = 0;
        }
    }
    return alpha;
}

// Expects index bytes as pixels. The table is padded so that the highest index used has an entry:
// 4 colours and a highest index of 6 give 7 entries, the last three default.
std::vector<Rgb> fileColourTable(const Raster& raster) {
    std::vector<Rgb> table = raster.palette();
    const std::vector<std::uint8_t>& indices = raster.pixels();
    if (!indices.empty()) {
        const std::size_t highest = *std::max_element(indices.begin(), indices.end());
        if (highest >= table.size()) {
            table.resize(highest + 1, Rgb{});
        }
    }
    return table;
}

} // namespace glyphmason::imaging
