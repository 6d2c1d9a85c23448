#pragma once

#include "imaging/EncodeProgress.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace glyphmason::imaging {

// What a strip's PNG holds: its size, PNG's colour type (2 RGB, 3 palette, 6 RGBA) and bit depth
// (8, or 1, 2 or 4 for a palette), the palette as RGB triples and the alpha of its first entries.
struct PngStripFormat {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int colourType = 2;
    int bitDepth = 8;
    std::vector<std::uint8_t> palette;
    std::vector<std::uint8_t> paletteAlpha;
};

// Writes row y of the strip into `out`: one byte per sample, a palette index per byte whatever the
// depth. Called from several threads at once.
using PngStripRow = std::function<void(std::uint32_t y, std::uint8_t* out)>;

// A strip as a PNG file, as small as this writer makes it: its rows are written both filtered (each
// row by the filter whose bytes sum smallest, as libpng chooses) and unfiltered, stretch by stretch,
// each stretch compressed in blocks on the shared thread pool, and the smaller form of each stretch
// kept. The file is the same whatever the number of jobs. Nothing when memory runs out. `progress`
// is told each stretch done; nothing when it asks to stop.
[[nodiscard]] std::optional<std::vector<std::uint8_t>>
writePngStrip(const PngStripFormat& format, const PngStripRow& row, const EncodeProgress& progress = {});

} // namespace glyphmason::imaging
