/*
 * Draws one picture onto another, flattens alpha onto a background and fills a picture with one
 * colour. Mix clips the source to the destination, then picks the mixPixels instance for the two
 * kinds of picture, so the pixel loop does not test them again. Wherever an indexed picture has to
 * take a new colour, the nearest palette entry is stored and the palette itself stays unchanged;
 * mix and flattenAlpha remember those searches in NearestEntries.
 */
#include "imaging/Compose.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace glyphmason::imaging {

namespace {

// The part of the source that lands inside the destination: source columns [x0, x1), rows [y0, y1).
struct Overlap {
    int x0;
    int y0;
    int x1;
    int y1;

    // The bounds can cross, not just meet, when the source lies wholly outside: a destination 5
    // wide with left = 7 gives x1 = -2, hence >= and not ==.
    bool isEmpty() const { return x0 >= x1 || y0 >= y1; }
};

// With left = -3, a source 10 wide and a destination 5 wide, x0 is 3 and x1 is min(10, 5 + 3) = 8,
// so source columns 3 to 7 land on columns 0 to 4. The subtraction is done in long long so that a
// far offset cannot overflow.
Overlap overlapOf(const Raster& source, const Raster& destination, int left, int top) {
    return Overlap{
        std::max(0, -left), std::max(0, -top),
        int(std::min<long long>(source.width(), static_cast<long long>(destination.width()) - left)),
        int(std::min<long long>(source.height(), static_cast<long long>(destination.height()) - top))};
}

// The colour of every palette index a byte can hold; indices beyond the palette are black.
std::array<Rgb, 256> coloursByIndex(const Raster& picture) {
    // With 256 entries, a pixel byte can be used as a subscript without a range check.
    std::array<Rgb, 256> colours{};
    const std::vector<Rgb>& palette = picture.palette();
    std::copy_n(palette.begin(), std::min(palette.size(), colours.size()), colours.begin());
    return colours;
}

// An indexed destination stores the nearest entry of each colour, found once per colour.
class NearestEntries {
public:
    // Keeps a reference, so the picture must outlive this object. Its palette must not change
    // meanwhile, or the remembered entries would go stale.
    explicit NearestEntries(const Raster& picture) : picture_(picture) {}

    int operator()(Rgb colour) {
        // One byte per channel, so different colours never share a key: red 1, green 2, blue 3
        // gives 0x010203.
        const std::uint32_t key =
            std::uint32_t(colour.red) << 16 | std::uint32_t(colour.green) << 8 | colour.blue;
        const auto known = entries_.find(key);
        if (known != entries_.end()) {
            return known->second;
        }
        const int entry = picture_.nearestIndex(colour);
        // A negative result is remembered like any other; callers test for it before storing.
        entries_.emplace(key, entry);
        return entry;
    }

private:
    const Raster& picture_;
    std::unordered_map<std::uint32_t, int> entries_;
};

// The pixel loop of mix, made once for each kind of source and destination.
template <bool indexedSource, bool indexedDestination>
void mixPixels(const Raster& source, Raster& destination, int left, int top, const Overlap& overlap) {
    // The key is the destination's transparent colour, not the source's.
    const Rgb key = destination.transparentColour();
    const bool sourceAlpha = source.hasAlpha();
    const bool destinationAlpha = destination.hasAlpha();
    std::array<Rgb, 256> sourceColours{};
    if constexpr (indexedSource) {
        sourceColours = coloursByIndex(source);
    }
    NearestEntries nearest(destination);
    const std::size_t sourceWidth = std::size_t(source.width());
    const std::size_t destinationWidth = std::size_t(destination.width());
    const std::uint8_t* sourcePixels = source.pixels().data();
    // Read only when sourceAlpha is set, just as destinationAlphas is used only when
    // destinationAlpha is.
    const std::uint8_t* sourceAlphas = source.alpha().data();
    std::uint8_t* destinationPixels = destination.pixels().data();
    std::uint8_t* destinationAlphas = destination.alpha().data();
    for (int y = overlap.y0; y < overlap.y1; ++y) {
        for (int x = overlap.x0; x < overlap.x1; ++x) {
            const std::size_t s = std::size_t(y) * sourceWidth + std::size_t(x);
            // The clipping keeps left + x and top + y inside the destination; with left = -3 the
            // first x is 3, giving column 0.
            const std::size_t d = std::size_t(top + y) * destinationWidth + std::size_t(left + x);
            Rgb colour;
            if constexpr (indexedSource) {
                colour = sourceColours[sourcePixels[s]];
            } else {
                colour = Rgb{sourcePixels[s * 3], sourcePixels[s * 3 + 1], sourcePixels[s * 3 + 2]};
            }
            const std::uint8_t alpha = sourceAlpha ? sourceAlphas[s] : std::uint8_t{255};
            // A key-coloured pixel is skipped if the source has no alpha plane or the pixel is
            // fully clear; at alpha 128 it is still copied. A clear pixel of another colour is
            // copied too, along with its alpha of 0.
            if (colour == key && (!sourceAlpha || alpha == 0)) {
                continue;
            }
            if constexpr (indexedDestination) {
                const int entry = nearest(colour);
                // Without a usable entry the old index stays, though the alpha below is still
                // written.
                if (entry >= 0) {
                    destinationPixels[d] = std::uint8_t(entry);
                }
            } else {
                destinationPixels[d * 3] = colour.red;
                destinationPixels[d * 3 + 1] = colour.green;
                destinationPixels[d * 3 + 2] = colour.blue;
            }
            if (destinationAlpha) {
                // The source alpha replaces the old value; nothing is blended. A source without a
                // plane writes 255.
                destinationAlphas[d] = alpha;
            }
        }
    }
}

} // namespace

void mix(const Raster& source, Raster& destination, int left, int top) {
    if (!source.isValid() || !destination.isValid()) {
        return;
    }
    const Overlap overlap = overlapOf(source, destination, left, top);
    if (overlap.isEmpty()) {
        return;
    }
    if (source.isIndexed()) {
        if (destination.isIndexed()) {
            mixPixels<true, true>(source, destination, left, top, overlap);
        } else {
            mixPixels<true, false>(source, destination, left, top, overlap);
        }
    } else if (destination.isIndexed()) {
        mixPixels<false, true>(source, destination, left, top, overlap);
    } else {
        mixPixels<false, false>(source, destination, left, top, overlap);
    }
}

void flattenAlpha(Raster& picture, Rgb background) {
    if (!picture.isValid() || !picture.hasAlpha()) {
        picture.removeAlpha();
        return;
    }
    // Adding 127 rounds to the nearest value: 200 over 100 at alpha 128 gives 38427 / 255 = 150.
    // Alpha 0 yields exactly the background, and no result exceeds 255.
    const auto blend = [](std::uint8_t colour, std::uint8_t back, int alpha) {
        return std::uint8_t((colour * alpha + back * (255 - alpha) + 127) / 255);
    };
    const std::vector<std::uint8_t>& alphas = picture.alpha();
    std::vector<std::uint8_t>& pixels = picture.pixels();
    if (picture.isIndexed()) {
        // The nearest entry of each blended colour is searched for once.
        const std::array<Rgb, 256> colours = coloursByIndex(picture);
        NearestEntries nearest(picture);
        for (std::size_t i = 0; i < alphas.size(); ++i) {
            const int alpha = alphas[i];
            // Opaque pixels keep their index untouched, which also spares them a search that might
            // settle on another entry of the same colour.
            if (alpha == 255) {
                continue;
            }
            const Rgb colour = colours[pixels[i]];
            const int entry = nearest(Rgb{blend(colour.red, background.red, alpha),
                                          blend(colour.green, background.green, alpha),
                                          blend(colour.blue, background.blue, alpha)});
            if (entry >= 0) {
                pixels[i] = std::uint8_t(entry);
            }
        }
    } else {
        for (std::size_t i = 0; i < alphas.size(); ++i) {
            const int alpha = alphas[i];
            if (alpha == 255) {
                continue;
            }
            std::uint8_t* rgb = &pixels[i * 3];
            rgb[0] = blend(rgb[0], background.red, alpha);
            rgb[1] = blend(rgb[1], background.green, alpha);
            rgb[2] = blend(rgb[2], background.blue, alpha);
        }
    }
    // Only now, since both loops read the plane through a reference.
    picture.removeAlpha();
}

void fill(Raster& picture, Rgb colour) {
    if (!picture.isValid()) {
        return;
    }
    if (picture.isIndexed()) {
        // A negative entry means no match, and the picture is left as it was. The alpha plane is
        // not touched for either kind of picture.
        const int entry = picture.nearestIndex(colour);
        if (entry >= 0) {
            std::fill(picture.pixels().begin(), picture.pixels().end(), std::uint8_t(entry));
        }
        return;
    }
    // The first row pixel by pixel, the others as copies of it.
    std::vector<std::uint8_t>& pixels = picture.pixels();
    const std::size_t rowBytes = std::size_t(picture.width()) * 3;
    for (std::size_t i = 0; i < rowBytes; i += 3) {
        pixels[i] = colour.red;
        pixels[i + 1] = colour.green;
        pixels[i + 2] = colour.blue;
    }
    // Rows lie back to back without padding, so the size is a whole multiple of rowBytes and the
    // last copy ends exactly at the end.
    for (std::size_t row = rowBytes; row < pixels.size(); row += rowBytes) {
        std::copy_n(pixels.begin(), rowBytes, pixels.begin() + std::ptrdiff_t(row));
    }
}

} // namespace glyphmason::imaging
