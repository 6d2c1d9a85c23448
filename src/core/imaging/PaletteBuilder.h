#pragma once

#include "imaging/Raster.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace glyphmason::imaging {

// The smallest indexed depth (1, 4 or 8 bits per pixel) that holds `entries` palette entries.
[[nodiscard]] int indexedDepthFor(std::size_t entries);

// Collects colours into a palette of at most 256 entries with at most one transparent entry, and
// turns indices into an indexed picture of the smallest depth that holds the palette.
class PaletteBuilder {
public:
    // Appends an entry as it stands (a file's colour map, in its order); the first transparent one
    // becomes the transparent entry. False when the palette is full.
    [[nodiscard]] bool append(Rgb colour, bool transparent);
    // The entry of an opaque colour, added when new; nothing when the palette is full.
    [[nodiscard]] std::optional<std::uint8_t> opaque(Rgb colour);
    // The transparent entry, added with this colour when there is none yet; nothing when full.
    [[nodiscard]] std::optional<std::uint8_t> transparent(Rgb colour);

    // The picture of these indices, row by row, with the palette and transparent index collected.
    [[nodiscard]] Raster picture(int width, int height, std::vector<std::uint8_t> indices) const;

private:
    std::vector<Rgb> palette_;
    std::unordered_map<std::uint32_t, std::uint8_t> opaqueEntries_;
    int transparentIndex_ = -1;
};

} // namespace glyphmason::imaging
