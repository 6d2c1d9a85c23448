/*
 * Checks the nearest-entry lookup, the counting of colours and the reduction to a palette, all on
 * data built in memory. The lookup is compared, index for index, with a plain search over the
 * whole palette, and that same search measures the error of a reduced palette. Pixels travel as
 * packed integers into countColours, whose colour and count pairs are what quantisedPalette takes.
 * Random content comes from generators with fixed seeds, so a run repeats with the same standard
 * library.
 */
#include "imaging/ColourQuantiser.h"
#include "imaging/NearestColour.h"
#include "support/CaseNames.h"
#include "support/Pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <ostream>
#include <random>
#include <vector>

namespace glyphmason::imaging {
namespace {

// The lambda takes int, so a channel difference may go negative before it is squared. The largest
// result, black against white, is 3 x 255 x 255 = 195,075.
int squaredDistance(Rgb a, Rgb b) {
    const auto d = [](int x, int y) { return (x - y) * (x - y); };
    return d(a.red, b.red) + d(a.green, b.green) + d(a.blue, b.blue);
}

// The nearest entry by comparing every one, the first of equally near ones.
std::uint8_t nearestByHand(const std::vector<Rgb>& palette, Rgb colour) {
    // Entry 0 stands until a strictly nearer one turns up, which is what lets the first of equal
    // entries win. The index is returned in 8 bits, so a palette may have at most 256 entries.
    std::size_t best = 0;
    for (std::size_t i = 1; i < palette.size(); ++i) {
        if (squaredDistance(colour, palette[i]) < squaredDistance(colour, palette[best])) {
            best = i;
        }
    }
    return std::uint8_t(best);
}

// Drawn as int because the standard does not define this distribution for 8-bit types. The braces
// fix the order of the draws: red, green, blue.
Rgb randomColour(std::mt19937& random) {
    std::uniform_int_distribution<int> value(0, 255);
    return Rgb{std::uint8_t(value(random)), std::uint8_t(value(random)), std::uint8_t(value(random))};
}

// The palette is held as a function, so it is built when its test runs. PrintTo makes GoogleTest
// show the case by its name instead of its bytes.
struct PaletteCase {
    const char* name;
    std::vector<Rgb> (*palette)();

    friend void PrintTo(const PaletteCase& c, std::ostream* out) { *out << c.name; }
};

std::vector<Rgb> randomPalette(std::size_t entries, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<Rgb> palette(entries);
    std::generate(palette.begin(), palette.end(), [&] { return randomColour(random); });
    return palette;
}

const PaletteCase paletteCases[] = {
    {"OneEntry",
     [] {
         return std::vector<Rgb>{{10, 200, 30}};
     }},
    {"BlackAndWhite",
     [] {
         return std::vector<Rgb>{{0, 0, 0}, {255, 255, 255}};
     }},
    // Equal entries: the first is the nearest.
    {"Repeated",
     [] {
         return std::vector<Rgb>{{9, 9, 9}, {200, 0, 0}, {9, 9, 9}, {200, 0, 0}};
     }},
    // Entries on cell borders (multiples of 16 and one below), where a wrong bound shows first.
    {"OnCellBorders",
     [] {
         std::vector<Rgb> palette;
         // v takes 15, 63, 111, 159, 207 and 255. The first entry is {15, 16, 240}: red one below
         // a border, green and blue on one. At 255 the green is held at 255, where v + 1 would
         // wrap to 0 in 8 bits.
         for (int v = 15; v < 256; v += 48) {
             palette.push_back(
                 Rgb{std::uint8_t(v), std::uint8_t(v + 1 > 255 ? 255 : v + 1), std::uint8_t(255 - v)});
         }
         return palette;
     }},
    {"Random17", [] { return randomPalette(17, 1); }},
    {"Random256", [] { return randomPalette(256, 2); }},
    // Crowded into one corner: most cells are far from every entry.
    {"Crowded",
     [] {
         std::vector<Rgb> palette = randomPalette(200, 3);
         for (Rgb& entry : palette) {
             // Dividing by 8 leaves channels of 0 to 31, so the entries fill at most two 16-wide
             // cells along each axis.
             entry = Rgb{std::uint8_t(entry.red / 8), std::uint8_t(entry.green / 8),
                         std::uint8_t(entry.blue / 8)};
         }
         return palette;
     }},
};

class NearestColourOf : public ::testing::TestWithParam<PaletteCase> {};

TEST_P(NearestColourOf, IsTheEntryAComparisonOfAllGives) {
    const std::vector<Rgb> palette = GetParam().palette();
    const NearestColour nearest(palette);
    std::vector<Rgb> probes;
    // Every corner of every cell and the entries themselves, then random colours.
    for (int r = 0; r < 256; r += 15) {
        for (int g = 0; g < 256; g += 15) {
            for (int b = 0; b < 256; b += 15) {
                probes.push_back(Rgb{std::uint8_t(r), std::uint8_t(g), std::uint8_t(b)});
            }
        }
    }
    // An entry probed with itself is at distance 0, so with repeated entries the lookup has to
    // give the first of them.
    probes.insert(probes.end(), palette.begin(), palette.end());
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        probes.push_back(randomColour(random));
    }
    for (const Rgb colour : probes) {
        // Indices are compared, not distances: an equally near entry further down the palette
        // fails too.
        ASSERT_EQ(nearest(colour), nearestByHand(palette, colour))
            << int(colour.red) << "," << int(colour.green) << "," << int(colour.blue);
    }
}

INSTANTIATE_TEST_SUITE_P(Palettes, NearestColourOf, ::testing::ValuesIn(paletteCases),
                         glyphmason::testing::caseName);

// Red sits in the highest bits, so packed values sort by red, then green, then blue: {0, 0, 9} is
// 9 and {1, 2, 3} is 66,051.
std::uint32_t packed(Rgb colour) {
    return std::uint32_t(colour.red) << 16 | std::uint32_t(colour.green) << 8 | colour.blue;
}

// Each colour weighs as much as its pixels: three pixels matched exactly and one at squared
// distance 4 give 1.0. Neither list may be empty, as the palette is indexed and the pixel total
// divides.
double meanSquaredError(const std::vector<ColourCount>& colours, const std::vector<Rgb>& palette) {
    double error = 0;
    double pixels = 0;
    for (const ColourCount& colour : colours) {
        error += double(colour.count) *
                 squaredDistance(colour.colour, palette[nearestByHand(palette, colour.colour)]);
        pixels += double(colour.count);
    }
    return error / pixels;
}

TEST(CountColours, GivesEachColourOnceWithItsPixels) {
    const std::vector<ColourCount> counted = countColours(
        {packed({1, 2, 3}), packed({0, 0, 9}), packed({1, 2, 3}), packed({255, 0, 0}), packed({1, 2, 3})});
    // The expected order is ascending by packed value, not the order in which the colours first
    // appear.
    ASSERT_EQ(counted.size(), 3u);
    EXPECT_EQ(counted[0].colour, (Rgb{0, 0, 9}));
    EXPECT_EQ(counted[0].count, 1u);
    EXPECT_EQ(counted[1].colour, (Rgb{1, 2, 3}));
    EXPECT_EQ(counted[1].count, 3u);
    EXPECT_EQ(counted[2].colour, (Rgb{255, 0, 0}));
    EXPECT_EQ(counted[2].count, 1u);
}

TEST(CountColours, GathersMoreColoursThanItKeepsApartInCubesAFlatColourStayingExact) {
    // Every red and green with blue 0 to 7: 524,288 colours, each once, and a flat colour 1,000 times.
    std::vector<std::uint32_t> pixels;
    pixels.reserve(std::size_t(1) << 19);
    for (std::uint32_t value = 0; value < (std::uint32_t(1) << 24); value += 256) {
        for (std::uint32_t blue = 0; blue < 8; ++blue) {
            pixels.push_back(value + blue);
        }
    }
    // The loop has already added this colour once, so it has 1,001 of the 1,064 pixels in its cube
    // of 4 x 4 x 4 colours.
    const Rgb flat{225, 222, 5};
    pixels.insert(pixels.end(), 1000, packed(flat));

    const std::vector<ColourCount> counted = countColours(pixels);

    // 64 x 64 cubes of red and green, 2 of blue.
    EXPECT_EQ(counted.size(), 64u * 64u * 2u);
    // Gathering may merge colours but not lose pixels: the counts must still add up to 524,288 +
    // 1,000.
    std::uint64_t total = 0;
    for (const ColourCount& colour : counted) {
        total += colour.count;
    }
    EXPECT_EQ(total, pixels.size());
    const auto holds = [&](Rgb colour) {
        return std::any_of(counted.begin(), counted.end(),
                           [&](const ColourCount& c) { return c.colour == colour; });
    };
    // The flat colour holds most of its cube; the first cube's 64 colours stand as their mean.
    EXPECT_TRUE(holds(flat));
    // Channels 0 to 3, equally often, average 1.5, which has to round up to 2.
    EXPECT_TRUE(holds(Rgb{2, 2, 2}));
}

TEST(QuantisedPalette, KeepsTheColoursExactlyWhenThereAreNoMoreThanEntries) {
    // Deliberately unsorted: when the colours fit, they come back in the order given, and a larger
    // limit adds no filler entries.
    const std::vector<ColourCount> colours{{{5, 6, 7}, 10}, {{200, 1, 1}, 1}, {{0, 0, 0}, 4}};
    const std::vector<Rgb> palette = quantisedPalette(colours, 3);
    EXPECT_EQ(palette, (std::vector<Rgb>{{5, 6, 7}, {200, 1, 1}, {0, 0, 0}}));
    EXPECT_EQ(quantisedPalette(colours, 256).size(), 3u);
}

// Icon-like content: a few flat colours covering most pixels, shading between them and some noise.
std::vector<ColourCount> iconColours() {
    // Gives 11,648 pixels but at most 5,051 colours: 3 flat, 2,048 shades and up to 3,000 random.
    // The check for more than 5,000 colours below leaves little room for using fewer.
    std::vector<std::uint32_t> pixels(5000, packed({225, 222, 212}));
    for (int i = 0; i < 800; ++i) {
        pixels.push_back(packed({0, 0, 0}));
        pixels.push_back(packed({52, 101, 164}));
    }
    for (int a = 0; a < 64; ++a) {
        for (int b = 0; b < 32; ++b) {
            pixels.push_back(packed({std::uint8_t(a * 4), std::uint8_t(255 - a * 2), std::uint8_t(b * 8)}));
        }
    }
    std::mt19937 random(11);
    for (int i = 0; i < 3000; ++i) {
        pixels.push_back(packed(randomColour(random)));
    }
    return countColours(std::move(pixels));
}

TEST(QuantisedPalette, ReducesManyColoursToTheEntriesAsked) {
    const std::vector<ColourCount> colours = iconColours();
    ASSERT_GT(colours.size(), 5000u);
    for (const std::size_t entries :
         {std::size_t{1}, std::size_t{2}, std::size_t{16}, std::size_t{255}, std::size_t{256}}) {
        // Exactly the number asked for, not merely at most that many, down to a single entry.
        EXPECT_EQ(quantisedPalette(colours, entries).size(), entries) << entries;
    }
}

TEST(QuantisedPalette, FlatColoursThatHoldMostOfTheirEntryStayExact) {
    // With over 5,000 colours for 255 entries, a flat colour survives only if the reduction itself
    // keeps it, without averaging in its neighbours.
    const std::vector<Rgb> palette = quantisedPalette(iconColours(), 255);
    for (const Rgb flat : {Rgb{225, 222, 212}, Rgb{0, 0, 0}, Rgb{52, 101, 164}}) {
        EXPECT_NE(std::find(palette.begin(), palette.end(), flat), palette.end())
            << int(flat.red) << "," << int(flat.green) << "," << int(flat.blue);
    }
}

// A palette fitted to the colours must beat a fixed palette of the same size spread over the whole
// cube clearly, or the quantiser has lost its way.
TEST(QuantisedPalette, HasLessErrorThanAFixedPaletteOfTheSameSize) {
    const std::vector<ColourCount> colours = iconColours();
    // 6 x 7 x 6 levels: 252 entries spread over the whole cube.
    std::vector<Rgb> fixed;
    for (int r = 0; r < 6; ++r) {
        for (int g = 0; g < 7; ++g) {
            for (int b = 0; b < 6; ++b) {
                fixed.push_back(Rgb{std::uint8_t(r * 51), std::uint8_t(g * 42), std::uint8_t(b * 51)});
            }
        }
    }
    const double fixedError = meanSquaredError(colours, fixed);
    // Asks for as many entries as the fixed palette has, 252, and uses the same pixel weights, so
    // only the choice of entries differs. The fitted palette must stay below a quarter of the
    // fixed one's error.
    const double ourError = meanSquaredError(colours, quantisedPalette(colours, fixed.size()));
    EXPECT_LT(ourError, fixedError / 4) << ourError << " against " << fixedError;
}

TEST(QuantisedPalette, DependsOnTheColoursNotOnTheirOrder) {
    std::vector<ColourCount> colours = iconColours();
    // Taken before the shuffle, which reorders the list in place. The comparison covers the order
    // of the entries as well. It needs fewer entries than colours, since a list that fits keeps
    // its own order.
    const std::vector<Rgb> palette = quantisedPalette(colours, 200);
    std::mt19937 random(5);
    std::shuffle(colours.begin(), colours.end(), random);
    EXPECT_EQ(quantisedPalette(colours, 200), palette);
}

} // namespace
} // namespace glyphmason::imaging
