/*
 * Turns a decoder's output into a Raster, trying the indexed form first when the file stored a
 * table of 1 to 256 entries. That attempt only reads the decoded buffers and gives up at the first
 * entry or pixel that does not fit, so the 24-bit fallback can still move them into its raster.
 */
#include "imaging/DecodedPicture.h"

#include "imaging/PaletteBuilder.h"

#include <optional>

namespace glyphmason::imaging {

namespace {

constexpr std::size_t maxIndexedEntries = 256;

std::optional<Raster> indexedFromColourMap(const DecodedPicture& decoded) {
    const bool withAlpha = !decoded.alpha.empty();
    PaletteBuilder palette;
    for (const ColourMapEntry& entry : decoded.colourMap) {
        if (withAlpha && entry.alpha != 0 && entry.alpha != 255) {
            return std::nullopt;
        }
        // The caller passes at most maxIndexedEntries entries, so every one fits.
        static_cast<void>(palette.append(entry.colour, withAlpha && entry.alpha == 0));
    }
    const std::vector<std::uint8_t>& rgb = decoded.rgb;
    const std::size_t count = rgb.size() / 3;
    std::vector<std::uint8_t> indices(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Rgb colour{rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]};
        const std::uint8_t pixelAlpha = withAlpha ? decoded.alpha[i] : 255;
        if (pixelAlpha != 0 && pixelAlpha != 255) {
            return std::nullopt;
        }
        // Opaque and fully transparent pixels are looked up separately, even for the same colour.
        // An empty answer means this pixel gets no index, and the whole picture then falls back to
        // 24 bits.
        const std::optional<std::uint8_t> entry =
            pixelAlpha == 0 ? palette.transparent(colour) : palette.opaque(colour);
        if (!entry) {
            return std::nullopt;
        }
        indices[i] = *entry;
    }
    return palette.picture(decoded.width, decoded.height, std::move(indices));
}

} // namespace

Raster rasterFromDecoded(DecodedPicture decoded) {
    if (!decoded.colourMap.empty() && decoded.colourMap.size() <= maxIndexedEntries) {
        if (std::optional<Raster> indexed = indexedFromColourMap(decoded)) {
            return std::move(*indexed);
        }
    }
    Raster raster = Raster::withPixels(decoded.width, decoded.height, 24, std::move(decoded.rgb));
    // For a picture without alpha this moves in an empty vector.
    raster.alpha() = std::move(decoded.alpha);
    return raster;
}

} // namespace glyphmason::imaging
