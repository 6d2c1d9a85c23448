#pragma once

#include "imaging/Raster.h"

#include <cstdint>
#include <vector>

namespace glyphmason::imaging {

// One entry of the colour table a file stored.
struct ColourMapEntry {
    Rgb colour;
    std::uint8_t alpha = 255;
};

// What a decoder delivers before it becomes a Raster: 8-bit red, green and blue per pixel row by row
// from the top, one alpha byte per pixel when the picture has alpha (empty otherwise), and the
// colour table the file stored (empty when it stored none).
struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
    std::vector<std::uint8_t> alpha;
    std::vector<ColourMapEntry> colourMap;
};

// A picture whose file stored a colour table of at most 256 entries becomes indexed: the table in
// its order, one fully transparent entry as the transparent index. Colours the table lacks are
// added while they fit. Partial alpha, or more colours than fit, give 24 bits with the alpha plane;
// so does a picture without a colour table. Without alpha the table's alpha values mean nothing.
[[nodiscard]] Raster rasterFromDecoded(DecodedPicture decoded);

} // namespace glyphmason::imaging
