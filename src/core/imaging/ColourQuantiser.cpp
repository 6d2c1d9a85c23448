#include "imaging/ColourQuantiser.h"

#include "imaging/NearestColour.h"

#include <algorithm>
#include <array>

namespace glyphmason::imaging {

namespace {

constexpr int refinementPasses = 8;
// More distinct colours than this (noise, photographs) are gathered into cubes of 4 x 4 x 4 colours,
// which bounds the work whatever the picture's size.
constexpr std::size_t maxExactColours = std::size_t(1) << 18;
constexpr int cubeBits = 6;

int channel(Rgb colour, int which) {
    return which == 0 ? colour.red : which == 1 ? colour.green : colour.blue;
}

std::uint32_t packed(Rgb colour) {
    return std::uint32_t(colour.red) << 16 | std::uint32_t(colour.green) << 8 | colour.blue;
}

// Pixel count, and sums of the channels and of their squares, weighted by count: whole numbers, so
// that no order of adding changes them.
struct Sums {
    std::uint64_t count = 0;
    std::array<std::uint64_t, 3> sum{};
    std::array<std::uint64_t, 3> squares{};

    void add(const ColourCount& colour) {
        count += colour.count;
        for (int c = 0; c < 3; ++c) {
            const auto value = std::uint64_t(channel(colour.colour, c));
            sum[std::size_t(c)] += colour.count * value;
            squares[std::size_t(c)] += colour.count * value * value;
        }
    }
    [[nodiscard]] Sums minus(const Sums& part) const {
        Sums rest = *this;
        rest.count -= part.count;
        for (std::size_t c = 0; c < 3; ++c) {
            rest.sum[c] -= part.sum[c];
            rest.squares[c] -= part.squares[c];
        }
        return rest;
    }
    // The squared error of the colours against their mean, along one channel or all.
    [[nodiscard]] double error(std::size_t c) const {
        return count > 0 ? double(squares[c]) - double(sum[c]) * double(sum[c]) / double(count) : 0;
    }
    [[nodiscard]] double error() const { return error(0) + error(1) + error(2); }
    [[nodiscard]] Rgb mean() const {
        const auto of = [this](std::size_t c) { return std::uint8_t((sum[c] * 2 + count) / (count * 2)); };
        return Rgb{of(0), of(1), of(2)};
    }
};

// The colours [begin, end) of the list, and their sums.
struct Box {
    std::size_t begin = 0;
    std::size_t end = 0;
    Sums sums;
};

Sums sumsOf(const std::vector<ColourCount>& colours, std::size_t begin, std::size_t end) {
    Sums sums;
    for (std::size_t i = begin; i < end; ++i) {
        sums.add(colours[i]);
    }
    return sums;
}

// Splits a box of two colours or more across the channel along which it spreads most, at the place
// that leaves the least squared error in the two halves.
std::pair<Box, Box> split(std::vector<ColourCount>& colours, const Box& box) {
    std::size_t axis = 0;
    for (std::size_t c = 1; c < 3; ++c) {
        if (box.sums.error(c) > box.sums.error(axis)) {
            axis = c;
        }
    }
    const auto first = colours.begin() + std::ptrdiff_t(box.begin);
    const auto last = colours.begin() + std::ptrdiff_t(box.end);
    // The whole colour breaks ties, so that the split does not depend on the sort's order.
    std::sort(first, last, [axis](const ColourCount& a, const ColourCount& b) {
        const int ca = channel(a.colour, int(axis));
        const int cb = channel(b.colour, int(axis));
        return ca != cb ? ca < cb : packed(a.colour) < packed(b.colour);
    });
    Sums left;
    double bestError = -1;
    std::size_t bestAt = box.begin + 1;
    Sums bestLeft;
    for (std::size_t at = box.begin + 1; at < box.end; ++at) {
        left.add(colours[at - 1]);
        const double error = left.error() + box.sums.minus(left).error();
        if (bestError < 0 || error < bestError) {
            bestError = error;
            bestAt = at;
            bestLeft = left;
        }
    }
    return {Box{box.begin, bestAt, bestLeft}, Box{bestAt, box.end, box.sums.minus(bestLeft)}};
}

std::vector<Rgb> medianCut(std::vector<ColourCount>& colours, std::size_t entries) {
    std::vector<Box> boxes{Box{0, colours.size(), sumsOf(colours, 0, colours.size())}};
    while (boxes.size() < entries) {
        std::size_t worst = boxes.size();
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].end - boxes[i].begin >= 2 &&
                (worst == boxes.size() || boxes[i].sums.error() > boxes[worst].sums.error())) {
                worst = i;
            }
        }
        if (worst == boxes.size()) {
            break;
        }
        auto [low, high] = split(colours, boxes[worst]);
        boxes[worst] = low;
        boxes.push_back(high);
    }
    std::vector<Rgb> palette;
    palette.reserve(boxes.size());
    for (const Box& box : boxes) {
        palette.push_back(box.sums.mean());
    }
    return palette;
}

// Every colour to its nearest entry, every entry to the mean of its colours (an entry without any
// keeps its colour), until nothing moves.
void refine(const std::vector<ColourCount>& colours, std::vector<Rgb>& palette) {
    for (int pass = 0; pass < refinementPasses; ++pass) {
        const NearestColour nearest(palette);
        std::vector<Sums> clusters(palette.size());
        for (const ColourCount& colour : colours) {
            clusters[nearest(colour.colour)].add(colour);
        }
        bool moved = false;
        for (std::size_t i = 0; i < palette.size(); ++i) {
            if (clusters[i].count > 0) {
                const Rgb mean = clusters[i].mean();
                moved = moved || mean != palette[i];
                palette[i] = mean;
            }
        }
        if (!moved) {
            return;
        }
    }
}

void keepDominantColours(const std::vector<ColourCount>& colours, std::vector<Rgb>& palette) {
    const NearestColour nearest(palette);
    std::vector<std::uint64_t> total(palette.size(), 0);
    std::vector<const ColourCount*> heaviest(palette.size(), nullptr);
    for (const ColourCount& colour : colours) {
        const std::uint8_t entry = nearest(colour.colour);
        total[entry] += colour.count;
        // Of equally heavy colours the lowest packed value, whatever the order of the list.
        if (heaviest[entry] == nullptr || colour.count > heaviest[entry]->count ||
            (colour.count == heaviest[entry]->count &&
             packed(colour.colour) < packed(heaviest[entry]->colour))) {
            heaviest[entry] = &colour;
        }
    }
    for (std::size_t i = 0; i < palette.size(); ++i) {
        if (heaviest[i] != nullptr && heaviest[i]->count * 2 >= total[i]) {
            palette[i] = heaviest[i]->colour;
        }
    }
}

Rgb unpacked(std::uint32_t value) {
    return Rgb{std::uint8_t(value >> 16), std::uint8_t(value >> 8), std::uint8_t(value)};
}

// Calls `each` with every run of equal values of the sorted pixels: the colour and its count.
template <typename Each> void forEachColour(const std::vector<std::uint32_t>& sorted, Each each) {
    for (std::size_t i = 0; i < sorted.size();) {
        std::size_t next = i + 1;
        while (next < sorted.size() && sorted[next] == sorted[i]) {
            ++next;
        }
        each(ColourCount{unpacked(sorted[i]), next - i});
        i = next;
    }
}

// The colours gathered into cubes, each standing as its mean, or as the colour that holds at least
// half of its pixels. The cubes follow the order of packed values.
std::vector<ColourCount> gatheredInCubes(const std::vector<std::uint32_t>& sorted) {
    constexpr int shift = 8 - cubeBits;
    std::vector<Sums> cubes(std::size_t(1) << (3 * cubeBits));
    std::vector<ColourCount> heaviest(cubes.size());
    forEachColour(sorted, [&](const ColourCount& colour) {
        const std::size_t cube = std::size_t(colour.colour.red >> shift) << (2 * cubeBits) |
                                 std::size_t(colour.colour.green >> shift) << cubeBits |
                                 std::size_t(colour.colour.blue >> shift);
        cubes[cube].add(colour);
        if (colour.count > heaviest[cube].count) {
            heaviest[cube] = colour;
        }
    });
    std::vector<ColourCount> gathered;
    for (std::size_t cube = 0; cube < cubes.size(); ++cube) {
        if (cubes[cube].count > 0) {
            const bool dominant = heaviest[cube].count * 2 >= cubes[cube].count;
            gathered.push_back(
                ColourCount{dominant ? heaviest[cube].colour : cubes[cube].mean(), cubes[cube].count});
        }
    }
    return gathered;
}

} // namespace

std::vector<ColourCount> countColours(std::vector<std::uint32_t> packedPixels) {
    std::sort(packedPixels.begin(), packedPixels.end());
    std::size_t distinct = 0;
    for (std::size_t i = 0; i < packedPixels.size(); ++i) {
        if (i == 0 || packedPixels[i] != packedPixels[i - 1]) {
            ++distinct;
        }
    }
    if (distinct > maxExactColours) {
        return gatheredInCubes(packedPixels);
    }
    std::vector<ColourCount> colours;
    colours.reserve(distinct);
    forEachColour(packedPixels, [&colours](const ColourCount& colour) { colours.push_back(colour); });
    return colours;
}

std::vector<Rgb> quantisedPalette(std::vector<ColourCount> colours, std::size_t entries) {
    if (colours.size() <= entries) {
        std::vector<Rgb> exact;
        exact.reserve(colours.size());
        for (const ColourCount& colour : colours) {
            exact.push_back(colour.colour);
        }
        return exact;
    }
    std::vector<Rgb> palette = medianCut(colours, entries);
    refine(colours, palette);
    keepDominantColours(colours, palette);
    return palette;
}

} // namespace glyphmason::imaging
