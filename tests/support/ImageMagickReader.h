#pragma once

#include "imaging/Colour.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace glyphmason::testing {

// A file as ImageMagick's command line reads it, apart from our decoders: its size and every pixel as
// 8-bit red, green, blue and alpha, row by row from the top.
struct IndependentPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    [[nodiscard]] imaging::Rgb colour(int x, int y) const;
    [[nodiscard]] std::uint8_t alpha(int x, int y) const;
};

// Nothing when ImageMagick cannot read the file.
[[nodiscard]] std::optional<IndependentPicture> readWithImageMagick(const std::string& path);

} // namespace glyphmason::testing
