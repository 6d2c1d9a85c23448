/*
 * Turns a raster into an indexed one by asking a PaletteBuilder for an entry for each pixel's
 * colour. The transparent colour in force, if there is one, is registered before any pixel. The
 * first pixel that gets no entry ends the work with nothing.
 */
#include "imaging/GifPalette.h"

#include "imaging/FileColours.h"
#include "imaging/PaletteBuilder.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace glyphmason::imaging {

std::optional<Raster> gifPalettePicture(const Raster& raster) {
    const std::vector<std::uint8_t> alpha = fileAlpha(raster);
    PaletteBuilder palette;
    if (raster.isTransparent()) {
        // The transparent index may lie outside the palette; then the raster's transparentColour()
        // is used in place of an entry.
        const bool entryKnown =
            raster.isIndexed() && std::size_t(raster.transparentIndex()) < raster.palette().size();
        // The first entry of an empty palette always fits; its index is looked up again per pixel.
        static_cast<void>(palette.transparent(entryKnown
                                                  ? raster.palette()[std::size_t(raster.transparentIndex())]
                                                  : raster.transparentColour()));
    }
    std::vector<std::uint8_t> indices(alpha.size());
    for (std::size_t i = 0; i < indices.size(); ++i) {
        // The running index is split into column and row: at width 10, pixel 23 is column 3 of row
        // 2.
        const Rgb colour =
            raster.pixel(int(i % std::size_t(raster.width())), int(i / std::size_t(raster.width())));
        // Alpha 127 still counts as transparent and 128 as opaque.
        const std::optional<std::uint8_t> entry =
            alpha[i] < 128 ? palette.transparent(colour) : palette.opaque(colour);
        if (!entry) {
            return std::nullopt;
        }
        indices[i] = *entry;
    }
    return palette.picture(raster.width(), raster.height(), std::move(indices));
}

} // namespace glyphmason::imaging
