/*
 * Gathers a palette of up to 256 colours and hands out indices for them, then joins palette and
 * indices into a picture. A repeated opaque colour gets its earlier index, and all transparent
 * requests share one entry. When the palette is full, new colours are refused but known ones are
 * still found.
 */
#include "imaging/PaletteBuilder.h"

namespace glyphmason::imaging {

namespace {

constexpr std::size_t maxEntries = 256;

std::uint32_t packed(Rgb colour) {
    return std::uint32_t(colour.red) << 16 | std::uint32_t(colour.green) << 8 | colour.blue;
}

} // namespace

int indexedDepthFor(std::size_t entries) {
    if (entries <= 2) {
        return 1;
    }
    // 16 entries still fit in 4 bits; 17 need 8.
    return entries <= 16 ? 4 : 8;
}

bool PaletteBuilder::append(Rgb colour, bool transparent) {
    // The limit also keeps the new index within a byte: the last one is 255.
    if (palette_.size() >= maxEntries) {
        return false;
    }
    const auto index = std::uint8_t(palette_.size());
    palette_.push_back(colour);
    if (transparent && transparentIndex_ < 0) {
        transparentIndex_ = index;
    } else if (!transparent) {
        // The transparent entry stays out of this lookup, so an opaque pixel of the same colour
        // gets an entry of its own and remains visible.
        opaqueEntries_.emplace(packed(colour), index);
    }
    return true;
}

std::optional<std::uint8_t> PaletteBuilder::opaque(Rgb colour) {
    const auto found = opaqueEntries_.find(packed(colour));
    if (found != opaqueEntries_.end()) {
        return found->second;
    }
    if (!append(colour, false)) {
        return std::nullopt;
    }
    return std::uint8_t(palette_.size() - 1);
}

std::optional<std::uint8_t> PaletteBuilder::transparent(Rgb colour) {
    // Only the first transparent colour is stored; later ones are ignored and get its index.
    if (transparentIndex_ < 0 && !append(colour, true)) {
        return std::nullopt;
    }
    return std::uint8_t(transparentIndex_);
}

Raster PaletteBuilder::picture(int width, int height, std::vector<std::uint8_t> indices) const {
    Raster raster = Raster::withPixels(width, height, indexedDepthFor(palette_.size()), std::move(indices));
    raster.setPalette(palette_);
    if (transparentIndex_ >= 0) {
        raster.setTransparentIndex(transparentIndex_);
        raster.setTransparentColour(palette_[std::size_t(transparentIndex_)]);
    }
    return raster;
}

} // namespace glyphmason::imaging
