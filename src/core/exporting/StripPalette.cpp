#include "exporting/StripPalette.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace glyphmason::exporting {

namespace {

using imaging::Raster;
using imaging::Rgb;

struct ColourCount {
    // Red, green and blue in bits 16 to 23, 8 to 15 and 0 to 7; bit 24 marks a shown pixel of the
    // reserved colour, apart from the hidden ones.
    std::uint32_t colour = 0;
    std::uint32_t count = 0;
    std::uint32_t rank = 0; // its place among the distinct colours in ascending order
};

std::uint32_t packed(Rgb colour) {
    return std::uint32_t(colour.red) << 16 | std::uint32_t(colour.green) << 8 | colour.blue;
}

Rgb unpacked(std::uint32_t colour) {
    return Rgb{std::uint8_t(colour >> 16), std::uint8_t(colour >> 8), std::uint8_t(colour)};
}

int channel(std::uint32_t colour, int which) {
    return int(colour >> unsigned(16 - 8 * which)) & 0xFF;
}

constexpr std::uint32_t shownReserved = 1u << 24;

// Every pixel's colour, packed, beside its position (colour in the high half): sorted, they give the
// distinct colours and which pixels have each, with one sort. The pixels start in the order of their
// positions, so stable counting passes over the colour's bytes, lowest first, sort them in linear
// time; the fourth byte only where a shown pixel has the reserved colour.
std::vector<std::uint64_t> sortedPixels(const Raster& picture, std::uint32_t reservedKey,
                                        const std::vector<bool>& hidden) {
    const std::vector<std::uint8_t>& rgb = picture.pixels();
    std::vector<std::uint64_t> pixels(rgb.size() / 3);
    bool shownReservedPixels = false;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        std::uint32_t colour =
            std::uint32_t(rgb[i * 3]) << 16 | std::uint32_t(rgb[i * 3 + 1]) << 8 | rgb[i * 3 + 2];
        if (!hidden.empty() && colour == reservedKey && !hidden[i]) {
            colour |= shownReserved;
            shownReservedPixels = true;
        }
        pixels[i] = std::uint64_t(colour) << 32 | i;
    }
    std::vector<std::uint64_t> sorted(pixels.size());
    std::vector<unsigned> shifts{32u, 40u, 48u};
    if (shownReservedPixels) {
        shifts.push_back(56u);
    }
    for (const unsigned shift : shifts) {
        std::array<std::size_t, 257> starts{};
        for (const std::uint64_t pixel : pixels) {
            ++starts[((pixel >> shift) & 0xFFu) + 1];
        }
        for (std::size_t value = 1; value < starts.size(); ++value) {
            starts[value] += starts[value - 1];
        }
        for (const std::uint64_t pixel : pixels) {
            sorted[starts[(pixel >> shift) & 0xFFu]++] = pixel;
        }
        pixels.swap(sorted);
    }
    return pixels;
}

std::uint32_t colourOf(std::uint64_t pixel) {
    return std::uint32_t(pixel >> 32);
}

// The distinct colours in ascending order, with how often each occurs: the same picture always gives
// the same palette.
std::vector<ColourCount> histogram(const std::vector<std::uint64_t>& pixels) {
    std::vector<ColourCount> counts;
    for (std::size_t i = 0; i < pixels.size();) {
        std::size_t end = i + 1;
        while (end < pixels.size() && colourOf(pixels[end]) == colourOf(pixels[i])) {
            ++end;
        }
        counts.push_back(
            ColourCount{colourOf(pixels[i]), std::uint32_t(end - i), std::uint32_t(counts.size())});
        i = end;
    }
    return counts;
}

// A run [begin, end) of the colours, those of one future palette entry.
struct Box {
    std::size_t begin = 0;
    std::size_t end = 0;
    int widestChannel = 0;
    int low = 0;
    int range = 0;
};

Box measured(const std::vector<ColourCount>& colours, std::size_t begin, std::size_t end) {
    std::array<int, 3> low{255, 255, 255};
    std::array<int, 3> high{0, 0, 0};
    for (std::size_t i = begin; i < end; ++i) {
        for (int which = 0; which < 3; ++which) {
            const int value = channel(colours[i].colour, which);
            low[std::size_t(which)] = std::min(low[std::size_t(which)], value);
            high[std::size_t(which)] = std::max(high[std::size_t(which)], value);
        }
    }
    Box box{begin, end, 0, 0, -1};
    for (int which = 0; which < 3; ++which) {
        const int range = high[std::size_t(which)] - low[std::size_t(which)];
        if (range > box.range) {
            box = Box{begin, end, which, low[std::size_t(which)], range};
        }
    }
    return box;
}

// Where the box splits: after the channel value at which half of its pixels are reached, kept below
// the highest value so that both halves hold colours. The colours are then partitioned around it, in
// linear time, without sorting the box.
std::size_t split(std::vector<ColourCount>& colours, const Box& box) {
    std::array<std::uint64_t, 256> weights{};
    std::uint64_t total = 0;
    for (std::size_t i = box.begin; i < box.end; ++i) {
        weights[std::size_t(channel(colours[i].colour, box.widestChannel))] += colours[i].count;
        total += colours[i].count;
    }
    int threshold = box.low;
    std::uint64_t running = weights[std::size_t(threshold)];
    while (running * 2 < total && threshold < box.low + box.range - 1) {
        ++threshold;
        running += weights[std::size_t(threshold)];
    }
    const auto middle = std::stable_partition(colours.begin() + std::ptrdiff_t(box.begin),
                                              colours.begin() + std::ptrdiff_t(box.end),
                                              [&box, threshold](const ColourCount& c) {
                                                  return channel(c.colour, box.widestChannel) <= threshold;
                                              });
    return std::size_t(middle - colours.begin());
}

// Splits the box with the widest channel range until there are `entries` boxes or no box holds two
// colours.
std::vector<Box> medianCut(std::vector<ColourCount>& colours, std::size_t entries) {
    std::vector<Box> boxes{measured(colours, 0, colours.size())};
    while (boxes.size() < entries) {
        const auto widest = std::max_element(boxes.begin(), boxes.end(),
                                             [](const Box& a, const Box& b) { return a.range < b.range; });
        if (widest->range <= 0) {
            break;
        }
        const Box box = *widest;
        const std::size_t middle = split(colours, box);
        *widest = measured(colours, box.begin, middle);
        boxes.push_back(measured(colours, middle, box.end));
    }
    return boxes;
}

Rgb weightedMean(const std::vector<ColourCount>& colours, const Box& box) {
    std::array<std::uint64_t, 3> sums{};
    std::uint64_t total = 0;
    for (std::size_t i = box.begin; i < box.end; ++i) {
        for (int which = 0; which < 3; ++which) {
            sums[std::size_t(which)] += std::uint64_t(channel(colours[i].colour, which)) * colours[i].count;
        }
        total += colours[i].count;
    }
    const auto mean = [&](int which) { return std::uint8_t((sums[std::size_t(which)] + total / 2) / total); };
    return Rgb{mean(0), mean(1), mean(2)};
}

} // namespace

Raster indexedCopy(const Raster& picture, int bitsPerPixel, Rgb reserved, const std::vector<bool>& hidden) {
    Raster result = Raster::create(picture.width(), picture.height(), bitsPerPixel, picture.type());
    if (!result.isValid() || !result.isIndexed() || picture.isIndexed()) {
        return result;
    }
    const std::size_t capacity = result.palette().size();
    const std::uint32_t reservedKey = packed(reserved);
    const std::vector<std::uint64_t> pixels = sortedPixels(picture, reservedKey, hidden);
    std::vector<ColourCount> colours = histogram(pixels);
    // The entry each distinct colour takes, by its rank.
    std::vector<std::uint8_t> entryOfRank(colours.size(), 0);
    const auto reservedAt = std::find_if(colours.begin(), colours.end(), [reservedKey](const ColourCount& c) {
        return c.colour == reservedKey;
    });
    const bool reserving = reservedAt != colours.end();
    std::vector<Rgb> palette;
    if (reserving) {
        palette.push_back(reserved);
        colours.erase(reservedAt);
    }
    const std::size_t free = capacity - palette.size();
    if (colours.size() <= free) {
        for (const ColourCount& c : colours) {
            entryOfRank[c.rank] = std::uint8_t(palette.size());
            palette.push_back(unpacked(c.colour));
        }
    } else {
        for (const Box& box : medianCut(colours, free)) {
            const auto entry = std::uint8_t(palette.size());
            palette.push_back(weightedMean(colours, box));
            for (std::size_t i = box.begin; i < box.end; ++i) {
                entryOfRank[colours[i].rank] = entry;
            }
        }
    }
    result.setPalette(std::move(palette));

    // The sorted pixels come colour by colour, in rank order.
    std::vector<std::uint8_t>& indices = result.pixels();
    std::size_t rank = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (i > 0 && colourOf(pixels[i]) != colourOf(pixels[i - 1])) {
            ++rank;
        }
        indices[std::size_t(pixels[i] & 0xFFFFFFFFu)] = entryOfRank[rank];
    }
    result.alpha() = picture.alpha();
    result.setTransparentColour(picture.transparentColour());
    result.setTransparentIndex(picture.isTransparent() && reserving ? 0 : -1);
    result.setFrameInfo(picture.frameCount(), picture.frame());
    return result;
}

} // namespace glyphmason::exporting
