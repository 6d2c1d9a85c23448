#include "exporting/StripPalette.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace glyphmason::exporting {

namespace {

using imaging::Raster;
using imaging::Rgb;

struct ColourCount {
    Rgb colour;
    std::uint32_t count = 0;
};

std::uint32_t packed(Rgb colour) {
    return std::uint32_t(colour.red) << 16 | std::uint32_t(colour.green) << 8 | colour.blue;
}

std::uint8_t channel(Rgb colour, int which) {
    return which == 0 ? colour.red : which == 1 ? colour.green : colour.blue;
}

// The distinct colours of the picture other than `reserved`, with how often each occurs, in a fixed
// order so that the same picture always gives the same palette.
std::vector<ColourCount> histogram(const Raster& picture, Rgb reserved) {
    std::unordered_map<std::uint32_t, std::uint32_t> counts;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const Rgb colour = picture.pixel(x, y);
            if (colour != reserved) {
                ++counts[packed(colour)];
            }
        }
    }
    std::vector<ColourCount> colours;
    colours.reserve(counts.size());
    for (const auto& [key, count] : counts) {
        colours.push_back(
            ColourCount{Rgb{std::uint8_t(key >> 16), std::uint8_t(key >> 8), std::uint8_t(key)}, count});
    }
    std::sort(colours.begin(), colours.end(),
              [](const ColourCount& a, const ColourCount& b) { return packed(a.colour) < packed(b.colour); });
    return colours;
}

// A run [begin, end) of the histogram, the colours of one future palette entry.
struct Box {
    std::size_t begin = 0;
    std::size_t end = 0;
    int widestChannel = 0;
    int range = 0;
};

Box measured(const std::vector<ColourCount>& colours, std::size_t begin, std::size_t end) {
    Box box{begin, end, 0, -1};
    for (int which = 0; which < 3; ++which) {
        const auto [low, high] = std::minmax_element(
            colours.begin() + std::ptrdiff_t(begin), colours.begin() + std::ptrdiff_t(end),
            [which](const ColourCount& a, const ColourCount& b) {
                return channel(a.colour, which) < channel(b.colour, which);
            });
        const int range = channel(high->colour, which) - channel(low->colour, which);
        if (range > box.range) {
            box.widestChannel = which;
            box.range = range;
        }
    }
    return box;
}

// Splits the box with the widest channel range at the weighted median of that channel, until there
// are `entries` boxes or no box holds two colours.
std::vector<Box> medianCut(std::vector<ColourCount>& colours, std::size_t entries) {
    std::vector<Box> boxes{measured(colours, 0, colours.size())};
    while (boxes.size() < entries) {
        const auto widest = std::max_element(boxes.begin(), boxes.end(),
                                             [](const Box& a, const Box& b) { return a.range < b.range; });
        if (widest->range <= 0) {
            break;
        }
        const Box box = *widest;
        const auto first = colours.begin() + std::ptrdiff_t(box.begin);
        const auto last = colours.begin() + std::ptrdiff_t(box.end);
        std::sort(first, last, [&box](const ColourCount& a, const ColourCount& b) {
            return channel(a.colour, box.widestChannel) < channel(b.colour, box.widestChannel);
        });
        std::uint64_t total = 0;
        for (auto it = first; it != last; ++it) {
            total += it->count;
        }
        std::uint64_t running = 0;
        std::size_t split = box.begin + 1;
        for (std::size_t i = box.begin; i + 1 < box.end; ++i) {
            running += colours[i].count;
            split = i + 1;
            if (running * 2 >= total) {
                break;
            }
        }
        *widest = measured(colours, box.begin, split);
        boxes.push_back(measured(colours, split, box.end));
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

std::vector<Rgb> buildPalette(const Raster& picture, Rgb reserved, std::size_t capacity) {
    std::vector<ColourCount> colours = histogram(picture, reserved);
    std::vector<Rgb> palette{reserved};
    if (colours.size() < capacity) {
        for (const ColourCount& entry : colours) {
            palette.push_back(entry.colour);
        }
        return palette;
    }
    for (const Box& box : medianCut(colours, capacity - 1)) {
        palette.push_back(weightedMean(colours, box));
    }
    return palette;
}

// The nearest entry after the reserved one, remembered per colour.
class EntryMatcher {
public:
    explicit EntryMatcher(const std::vector<Rgb>& palette) : palette_(palette) {}

    std::uint8_t match(Rgb colour) {
        const auto known = matches_.find(packed(colour));
        if (known != matches_.end()) {
            return known->second;
        }
        std::size_t best = palette_.size() > 1 ? 1 : 0;
        int bestDistance = -1;
        for (std::size_t i = best; i < palette_.size(); ++i) {
            const int red = int(palette_[i].red) - colour.red;
            const int green = int(palette_[i].green) - colour.green;
            const int blue = int(palette_[i].blue) - colour.blue;
            const int distance = red * red + green * green + blue * blue;
            if (bestDistance < 0 || distance < bestDistance) {
                best = i;
                bestDistance = distance;
            }
        }
        matches_.emplace(packed(colour), std::uint8_t(best));
        return std::uint8_t(best);
    }

private:
    const std::vector<Rgb>& palette_;
    std::unordered_map<std::uint32_t, std::uint8_t> matches_;
};

} // namespace

Raster indexedCopy(const Raster& picture, int bitsPerPixel, Rgb reserved) {
    Raster result = Raster::create(picture.width(), picture.height(), bitsPerPixel, picture.type());
    if (!result.isValid() || !result.isIndexed()) {
        return result;
    }
    result.setPalette(buildPalette(picture, reserved, result.palette().size()));
    EntryMatcher matcher(result.palette());
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const Rgb colour = picture.pixel(x, y);
            result.setIndex(x, y, colour == reserved ? 0 : matcher.match(colour));
        }
    }
    result.alpha() = picture.alpha();
    result.setTransparentColour(picture.transparentColour());
    result.setTransparentIndex(picture.isTransparent() ? 0 : -1);
    result.setFrameInfo(picture.frameCount(), picture.frame());
    return result;
}

} // namespace glyphmason::exporting
