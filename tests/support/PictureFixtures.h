#pragma once

// Small picture files written by the tests themselves, shared by the model and effects tests.

#include "imaging/Codec.h"
#include "imaging/Raster.h"
#include "support/GifFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace glyphmason::imaging {

// Lets GoogleTest show colours in failure messages.
inline void PrintTo(const Rgb& colour, std::ostream* out) {
    *out << "(" << int(colour.red) << ", " << int(colour.green) << ", " << int(colour.blue) << ")";
}

} // namespace glyphmason::imaging

namespace glyphmason::testing {

// A true-colour picture, or an indexed one whose palette holds the colours in order of first use.
inline imaging::Raster pictureOf(const std::vector<std::vector<imaging::Rgb>>& rows, bool indexed) {
    const int height = int(rows.size());
    const int width = height > 0 ? int(rows[0].size()) : 0;
    imaging::Raster picture = imaging::Raster::create(width, height, indexed ? 8 : 24);
    if (indexed) {
        std::vector<imaging::Rgb> palette;
        for (const auto& row : rows) {
            for (const imaging::Rgb colour : row) {
                if (std::find(palette.begin(), palette.end(), colour) == palette.end()) {
                    palette.push_back(colour);
                }
            }
        }
        palette.resize(256);
        picture.setPalette(palette);
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.setPixel(x, y, rows[std::size_t(y)][std::size_t(x)]);
        }
    }
    return picture;
}

inline std::vector<std::vector<imaging::Rgb>> pixelsOf(const imaging::Raster& picture) {
    std::vector<std::vector<imaging::Rgb>> rows(std::size_t(picture.height()));
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            rows[std::size_t(y)].push_back(picture.pixel(x, y));
        }
    }
    return rows;
}

inline std::string savePicture(const TempDir& dir, const std::string& name, const imaging::Raster& picture,
                               imaging::ImageFormat format = imaging::ImageFormat::Png) {
    std::string path = dir.file(name);
    EXPECT_TRUE(imaging::encodeFile(picture, path, format)) << path;
    return path;
}

// A GIF with one frame of width x height in each colour.
inline std::string saveGif(const TempDir& dir, const std::string& name,
                           const std::vector<imaging::Rgb>& colours, int width, int height) {
    std::string path = dir.file(name);
    writeGifFrames(path, colours, width, height);
    return path;
}

} // namespace glyphmason::testing
