#pragma once

#include "imaging/Colour.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace glyphmason::imaging {

// The bytes of a BITMAPINFOHEADER, as a BMP file and an icon's picture hold it.
inline constexpr std::size_t dibHeaderBytes = 40;

// What a device-independent bitmap's header states.
struct DibShape {
    int width = 0;
    // The rows stored: an icon states twice its height, for the colours and the mask.
    int storedHeight = 0;
    int bitsPerPixel = 0;
    std::size_t imageBytes = 0;
    // biClrImportant: 0 for "all of them".
    std::uint32_t importantColours = 0;
};

void putLittleEndian(std::uint8_t* at, std::uint32_t value, int bytes);

// Writes the header and the colour table (blue, green, red, 0 an entry) at `at`; the byte after them.
std::uint8_t* writeDibHeader(std::uint8_t* at, const DibShape& shape, const std::vector<Rgb>& table);

} // namespace glyphmason::imaging
