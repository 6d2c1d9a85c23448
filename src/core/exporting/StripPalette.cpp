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
    std::uint32_t colour = 0; // red, green and blue in bits 16 to 23, 8 to 15 and 0 to 7
    std::uint32_t count = 0;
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

// Every pixel's colour, packed, row by row.
std::vector<std::uint32_t> packedPixels(const Raster& picture) {
    const std::vector<std::uint8_t>& rgb = picture.pixels();
    std::vector<std::uint32_t> colours(rgb.size() / 3);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        colours[i] = std::uint32_t(rgb[i * 3]) << 16 | std::uint32_t(rgb[i * 3 + 1]) << 8 | rgb[i * 3 + 2];
    }
    return colours;
}

// The distinct colours in ascending order, with how often each occurs: the same picture always gives
// the same palette.
std::vector<ColourCount> histogram(std::vector<std::uint32_t> colours) {
    std::sort(colours.begin(), colours.end());
    std::vector<ColourCount> counts;
    for (std::size_t i = 0; i < colours.size();) {
        std::size_t end = i + 1;
        while (end < colours.size() && colours[end] == colours[i]) {
            ++end;
        }
        counts.push_back(ColourCount{colours[i], std::uint32_t(end - i)});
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

// Each distinct colour (ascending) and the entry it takes.
struct ColourEntry {
    std::uint32_t colour;
    std::uint8_t entry;
};

} // namespace

Raster indexedCopy(const Raster& picture, int bitsPerPixel, Rgb reserved) {
    Raster result = Raster::create(picture.width(), picture.height(), bitsPerPixel, picture.type());
    if (!result.isValid() || !result.isIndexed() || picture.isIndexed()) {
        return result;
    }
    const std::size_t capacity = result.palette().size();
    const std::vector<std::uint32_t> pixels = packedPixels(picture);
    std::vector<ColourCount> colours = histogram(pixels);
    const std::uint32_t reservedKey = packed(reserved);
    const auto reservedAt = std::find_if(colours.begin(), colours.end(), [reservedKey](const ColourCount& c) {
        return c.colour == reservedKey;
    });
    const bool reserving = reservedAt != colours.end();
    if (reserving) {
        colours.erase(reservedAt);
    }

    std::vector<Rgb> palette;
    std::vector<ColourEntry> entries;
    entries.reserve(colours.size() + 1);
    if (reserving) {
        palette.push_back(reserved);
        entries.push_back(ColourEntry{reservedKey, 0});
    }
    const std::size_t free = capacity - palette.size();
    if (colours.size() <= free) {
        for (const ColourCount& c : colours) {
            entries.push_back(ColourEntry{c.colour, std::uint8_t(palette.size())});
            palette.push_back(unpacked(c.colour));
        }
    } else {
        for (const Box& box : medianCut(colours, free)) {
            const auto entry = std::uint8_t(palette.size());
            palette.push_back(weightedMean(colours, box));
            for (std::size_t i = box.begin; i < box.end; ++i) {
                entries.push_back(ColourEntry{colours[i].colour, entry});
            }
        }
    }
    std::sort(entries.begin(), entries.end(),
              [](const ColourEntry& a, const ColourEntry& b) { return a.colour < b.colour; });
    result.setPalette(std::move(palette));

    // Neighbouring pixels mostly share a colour: its entry is looked up once per run.
    std::vector<std::uint8_t>& indices = result.pixels();
    std::uint32_t last = 0;
    std::uint8_t lastEntry = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (i == 0 || pixels[i] != last) {
            last = pixels[i];
            lastEntry =
                std::lower_bound(entries.begin(), entries.end(), last,
                                 [](const ColourEntry& e, std::uint32_t colour) { return e.colour < colour; })
                    ->entry;
        }
        indices[i] = lastEntry;
    }
    result.alpha() = picture.alpha();
    result.setTransparentColour(picture.transparentColour());
    result.setTransparentIndex(picture.isTransparent() && reserving ? 0 : -1);
    result.setFrameInfo(picture.frameCount(), picture.frame());
    return result;
}

} // namespace glyphmason::exporting
