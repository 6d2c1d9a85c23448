/*
 * Works out the alpha and the colour table that a file needs to show a raster as it is. fileAlpha
 * calls fileAlphaOfRow for each row, which starts from the alpha plane or 255 and then sets
 * transparent pixels to 0, so transparency wins over the plane.
 */
#include "imaging/FileColours.h"

#include <algorithm>

namespace glyphmason::imaging {

void fileAlphaOfRow(const Raster& raster, int y, std::uint8_t* out) {
    const std::size_t width = std::size_t(raster.width());
    const std::size_t first = std::size_t(y) * width;
    if (raster.hasAlpha()) {
        std::copy_n(raster.alpha().begin() + std::ptrdiff_t(first), width, out);
    } else {
        std::fill_n(out, width, std::uint8_t{255});
    }
    if (!raster.isTransparent()) {
        return;
    }
    const std::uint8_t* pixels = raster.pixels().data();
    if (raster.isIndexed()) {
        for (std::size_t x = 0; x < width; ++x) {
            if (pixels[first + x] == raster.transparentIndex()) {
                out[x] = 0;
            }
        }
        return;
    }
    const Rgb key = raster.transparentColour();
    // Pixels take three bytes here, so the row starts at three times its first pixel's number.
    const std::uint8_t* rgb = pixels + first * 3;
    for (std::size_t x = 0; x < width; ++x, rgb += 3) {
        if (rgb[0] == key.red && rgb[1] == key.green && rgb[2] == key.blue) {
            out[x] = 0;
        }
    }
}

std::vector<std::uint8_t> fileAlpha(const Raster& raster) {
    const std::size_t width = std::size_t(raster.width());
    std::vector<std::uint8_t> alpha(width * std::size_t(raster.height()));
    for (int y = 0; y < raster.height(); ++y) {
        fileAlphaOfRow(raster, y, alpha.data() + std::size_t(y) * width);
    }
    return alpha;
}

std::vector<Rgb> fileColourTable(const Raster& raster) {
    std::vector<Rgb> table = raster.palette();
    const std::vector<std::uint8_t>& indices = raster.pixels();
    if (!indices.empty()) {
        const std::size_t highest = *std::max_element(indices.begin(), indices.end());
        // A palette of 4 entries with highest index 6 grows to 7 entries; one longer than the
        // pixels need is not shortened.
        if (highest >= table.size()) {
            table.resize(highest + 1, Rgb{});
        }
    }
    return table;
}

} // namespace glyphmason::imaging
