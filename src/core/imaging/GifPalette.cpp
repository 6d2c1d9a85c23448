/*
 * Brings a picture down to an indexed one of at most 256 colours. gifPalettePicture collects the
 * exact colours pixel by pixel and gives up as soon as one does not fit. gifQuantisedPicture tries
 * that first, then counts the opaque colours, reduces them and maps each opaque pixel to its
 * nearest entry. Both take alpha from fileAlpha and split it at 128, so they agree on which pixels
 * are transparent.
 */
#include "imaging/GifPalette.h"

#include "imaging/ColourQuantiser.h"
#include "imaging/FileColours.h"
#include "imaging/NearestColour.h"
#include "imaging/PaletteBuilder.h"

#include <algorithm>

#include <cstdint>
#include <utility>
#include <vector>

namespace glyphmason::imaging {

std::optional<Raster> gifPalettePicture(const Raster& raster) {
    const std::vector<std::uint8_t> alpha = fileAlpha(raster);
    PaletteBuilder palette;
    // Entered before any pixel, so the colour in force has its entry even when no pixel is
    // transparent.
    if (raster.isTransparent()) {
        const bool entryKnown =
            raster.isIndexed() && std::size_t(raster.transparentIndex()) < raster.palette().size();
        // The first entry of an empty palette always fits; its index is looked up again per pixel.
        static_cast<void>(palette.transparent(entryKnown
                                                  ? raster.palette()[std::size_t(raster.transparentIndex())]
                                                  : raster.transparentColour()));
    }
    std::vector<std::uint8_t> indices(alpha.size());
    for (std::size_t i = 0; i < indices.size(); ++i) {
        // Pixel 23 of a picture 10 wide is column 3, row 2.
        const Rgb colour =
            raster.pixel(int(i % std::size_t(raster.width())), int(i / std::size_t(raster.width())));
        // Alpha 127 is transparent, 128 opaque.
        const std::optional<std::uint8_t> entry =
            alpha[i] < 128 ? palette.transparent(colour) : palette.opaque(colour);
        if (!entry) {
            return std::nullopt;
        }
        indices[i] = *entry;
    }
    return palette.picture(raster.width(), raster.height(), std::move(indices));
}

namespace {

constexpr std::uint8_t halfAlpha = 128;

// Red in the highest byte: the colour 1, 2, 3 becomes 0x010203.
std::uint32_t packed(Rgb colour) {
    return std::uint32_t(colour.red) << 16 | std::uint32_t(colour.green) << 8 | colour.blue;
}

// The colour of pixel i, row by row.
Rgb colourAt(const Raster& raster, std::size_t i) {
    // Pixels that are not indexed take three bytes each, so pixel 2 starts at byte 6.
    const std::vector<std::uint8_t>& pixels = raster.pixels();
    if (!raster.isIndexed()) {
        return Rgb{pixels[i * 3], pixels[i * 3 + 1], pixels[i * 3 + 2]};
    }
    return raster.pixel(int(i % std::size_t(raster.width())), int(i / std::size_t(raster.width())));
}

} // namespace

Raster gifQuantisedPicture(const Raster& raster) {
    if (std::optional<Raster> exact = gifPalettePicture(raster)) {
        return std::move(*exact);
    }
    const std::vector<std::uint8_t> alpha = fileAlpha(raster);
    const auto firstTransparent =
        std::find_if(alpha.begin(), alpha.end(), [](std::uint8_t a) { return a < halfAlpha; });
    std::vector<Rgb> palette;
    if (raster.isTransparent()) {
        const bool entryKnown =
            raster.isIndexed() && std::size_t(raster.transparentIndex()) < raster.palette().size();
        palette.push_back(entryKnown ? raster.palette()[std::size_t(raster.transparentIndex())]
                                     : raster.transparentColour());
    } else if (firstTransparent != alpha.end()) {
        // With no transparent colour in force, the first transparent pixel lends the entry its
        // colour.
        palette.push_back(colourAt(raster, std::size_t(firstTransparent - alpha.begin())));
    }
    // Either 0 or 1: both the room taken from the 256 entries and the offset of the opaque colours
    // behind it.
    const std::size_t transparentEntries = palette.size();
    std::vector<std::uint32_t> opaque;
    opaque.reserve(alpha.size());
    for (std::size_t i = 0; i < alpha.size(); ++i) {
        // Colours hidden under transparent pixels are left out, so they take no share of the
        // palette.
        if (alpha[i] >= halfAlpha) {
            opaque.push_back(packed(colourAt(raster, i)));
        }
    }
    const std::vector<Rgb> colours =
        quantisedPalette(countColours(std::move(opaque)), 256 - transparentEntries);
    palette.insert(palette.end(), colours.begin(), colours.end());
    // Searches the opaque colours alone, so an opaque pixel cannot land on the transparent entry
    // even when the colours match. With that entry present, result 7 becomes index 8.
    const NearestColour nearest(colours);
    std::vector<std::uint8_t> indices(alpha.size());
    for (std::size_t i = 0; i < indices.size(); ++i) {
        indices[i] =
            alpha[i] < halfAlpha ? 0 : std::uint8_t(transparentEntries + nearest(colourAt(raster, i)));
    }
    Raster picture = Raster::withPixels(raster.width(), raster.height(), indexedDepthFor(palette.size()),
                                        std::move(indices));
    picture.setPalette(palette);
    // Matches the 0 written above for every pixel below half alpha.
    if (transparentEntries > 0) {
        picture.setTransparentIndex(0);
        picture.setTransparentColour(palette.front());
    }
    return picture;
}

} // namespace glyphmason::imaging
