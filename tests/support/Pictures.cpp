/*
 * Builds rasters whose pixels can be predicted from their coordinates or from a list, and flattens
 * rasters back into colour lists for comparison. It also writes raw bytes, produces repeatable
 * noise, and prints colours as numbers in test failures.
 */
#include "support/Pictures.h"

#include <fstream>

namespace glyphmason::imaging {

void PrintTo(const Rgb& colour, std::ostream* out) {
    *out << "(" << int(colour.red) << ", " << int(colour.green) << ", " << int(colour.blue) << ")";
}

void PrintTo(const Hls& hls, std::ostream* out) {
    *out << "H" << int(hls.hue) << " L" << int(hls.lightness) << " S" << int(hls.saturation);
}

} // namespace glyphmason::imaging

namespace glyphmason::imaging::testing {

Raster distinctColours(int width, int height) {
    Raster raster = Raster::create(width, height, 24);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The channels wrap at 256: x = 7 gives red 283 - 256 = 27. Red repeats after 32
            // columns and green after 64 rows, so up to 32 x 64 no two pixels share a colour.
            raster.setPixel(
                x, y, Rgb{std::uint8_t(x * 40 + 3), std::uint8_t(y * 60 + 7), std::uint8_t((x + y) * 17)});
        }
    }
    return raster;
}

Raster indexedRamp(int width, int height, int bitsPerPixel) {
    Raster raster = Raster::create(width, height, bitsPerPixel);
    std::vector<Rgb> palette(raster.palette().size());
    for (std::size_t i = 0; i < palette.size(); ++i) {
        palette[i] = Rgb{std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i / 2)};
    }
    raster.setPalette(palette);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // With 16 entries and width 5, pixel (2, 3) gets 17 % 16 = 1. The depth must be one
            // that has a palette, as its size is the divisor.
            raster.setIndex(x, y, std::uint8_t((x + y * width) % int(palette.size())));
        }
    }
    return raster;
}

Raster pictureOf(bool indexed, int width, const std::vector<Rgb>& pixels) {
    // The width must not be 0, and the pixel count should be a multiple of it, since the division
    // drops a partial row.
    const int height = int(pixels.size()) / width;
    Raster raster = Raster::create(width, height, indexed ? 8 : 24);
    if (indexed) {
        // The pixel list itself becomes the palette, so equal colours keep separate entries.
        // Indices are one byte, which limits an indexed picture to 256 pixels.
        raster.setPalette(pixels);
    }
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const int x = int(i) % width;
        const int y = int(i) / width;
        if (indexed) {
            raster.setIndex(x, y, std::uint8_t(i));
        } else {
            raster.setPixel(x, y, pixels[i]);
        }
    }
    return raster;
}

std::vector<Rgb> colours(const Raster& raster) {
    std::vector<Rgb> result;
    for (int y = 0; y < raster.height(); ++y) {
        for (int x = 0; x < raster.width(); ++x) {
            result.push_back(raster.pixel(x, y));
        }
    }
    return result;
}

void writeBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void fillWithNoise(std::vector<std::uint8_t>& bytes, std::uint32_t seed) {
    std::uint32_t state = seed;
    for (std::uint8_t& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        // The top byte is used because the low bits of such a generator, which wraps modulo 2^32,
        // repeat quickly; the lowest one merely alternates.
        byte = std::uint8_t(state >> 24);
    }
}

} // namespace glyphmason::imaging::testing
