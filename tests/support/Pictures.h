#pragma once

#include "imaging/Hls.h"
#include "imaging/Raster.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace glyphmason::imaging {

// Lets GoogleTest show colours in failure messages.
void PrintTo(const Rgb& colour, std::ostream* out);
void PrintTo(const Hls& hls, std::ostream* out);

} // namespace glyphmason::imaging

namespace glyphmason::imaging::testing {

// A true-colour picture whose pixel (x, y) has a colour of its own.
Raster distinctColours(int width, int height);

// An indexed picture of the given depth, palette entry i = (i, 255 - i, i / 2), pixel (x, y) = (x + y *
// width) modulo the palette size.
Raster indexedRamp(int width, int height, int bitsPerPixel);

// A picture whose pixels, row by row, have the given colours: 24-bit, or 8-bit with one palette entry
// per pixel (entry i for pixel i).
Raster pictureOf(bool indexed, int width, const std::vector<Rgb>& pixels);

// The two kinds of picture that suites run over, each named for the test names.
struct PictureKind {
    const char* name;
    bool indexed;

    friend void PrintTo(const PictureKind& kind, std::ostream* out) { *out << kind.name; }
};
inline constexpr PictureKind pictureKinds[] = {{"TrueColour", false}, {"Palette", true}};

// Every pixel's colour, row by row.
std::vector<Rgb> colours(const Raster& raster);

// Writes the bytes to a file.
void writeBytes(const std::string& path, const std::vector<unsigned char>& bytes);

// Fills the bytes with a fixed stream, the same for the same seed, that no compressor shortens much:
// pixels of it decode slowly and compress as shaded icons do, not as flat colours.
void fillWithNoise(std::vector<std::uint8_t>& bytes, std::uint32_t seed);

} // namespace glyphmason::imaging::testing
