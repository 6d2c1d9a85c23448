#pragma once

#include "imaging/Colour.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace glyphmason::imaging {

// A colour of a picture and how many pixels have it.
struct ColourCount {
    Rgb colour;
    std::uint64_t count = 0;
};

// The colours of these pixels (one packed 0xRRGGBB value each; the order of the vector is lost) with
// their counts, in increasing order of their packed value: each distinct colour, or, when there are
// more than 262,144 (noise, photographs), cubes of 4 x 4 x 4 colours, each standing as its mean or as
// the colour that holds at least half of its pixels, so that the work on them stays bounded whatever
// the picture's size.
[[nodiscard]] std::vector<ColourCount> countColours(std::vector<std::uint32_t> packedPixels);

// A palette of at most `entries` (1 to 256) colours standing for `colours` (distinct, with their counts)
// with little squared error. When there are no more colours than entries, they are the palette as they
// are. Otherwise median cut: the box of colours with the largest squared error is split across its
// widest channel where the two halves keep the least error, until there are `entries` boxes; their
// means are refined by passes of k-means (every colour to its nearest entry, every entry to the mean of
// its colours). Last, an entry that one colour holds at least half of takes that colour exactly, so
// that flat areas (a background, an outline) keep their colour.
[[nodiscard]] std::vector<Rgb> quantisedPalette(std::vector<ColourCount> colours, std::size_t entries);

} // namespace glyphmason::imaging
