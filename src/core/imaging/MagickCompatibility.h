#pragma once

#include "imaging/DecodedPicture.h"
#include "imaging/Raster.h"

#include <Magick++.h>

#include <cstddef>
#include <cstdint>

namespace glyphmason::imaging {

// The calls whose form differs between ImageMagick 6 and 7; only MagickCompatibility.cpp knows which
// one is built against.

// True when the image carries an alpha channel.
[[nodiscard]] bool hasAlphaChannel(const Magick::Image& image);

// Replaces the image's pixels with 8-bit samples laid out as `map` says ("RGB", "RGBA"), row by row;
// the image keeps its size.
[[nodiscard]] bool importPixels(Magick::Image& image, const char* map, const std::uint8_t* pixels);

// The number of entries in the image's colour map; 0 when it has none.
[[nodiscard]] std::size_t colourMapSize(const Magick::Image& image);

// Entry i of the image's colour map, in 8 bits.
[[nodiscard]] ColourMapEntry colourMapEntry(const Magick::Image& image, std::size_t i);

// Gives the image (of the picture's size) the picture's palette as an exact colour map and each pixel
// its index; entry `transparentIndex` (or none for -1) gets alpha 0.
[[nodiscard]] bool storeIndexed(Magick::Image& image, const Raster& raster, int transparentIndex);

// The colour a GIF writes into its transparent entry.
void setTransparentColour(Magick::Image& image, Rgb colour);

} // namespace glyphmason::imaging
