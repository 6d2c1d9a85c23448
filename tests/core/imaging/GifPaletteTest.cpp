/*
 * Checks the two conversions that turn a Raster into the 8-bit indexed picture a GIF needs.
 * gifPalettePicture keeps the colours exactly and returns nothing when they and the transparent
 * entry need more than 256 entries, while gifQuantisedPicture returns a picture in either case and
 * reduces the colours where it must. The tests build small pictures, convert them and compare
 * entries and pixels with the source, with transparency coming from alpha, a key colour or a
 * palette entry. The last test measures the quantiser's mean error against that of a GIF made by
 * ImageMagick and decoded again.
 */
#include "imaging/GifPalette.h"
#include "imaging/Codec.h"
#include "imaging/FileColours.h"
#include "imaging/FormatCoders.h"
#include "imaging/MagickCodec.h"
#include "support/CaseNames.h"
#include "support/Pictures.h"
#include "support/ShadedIcons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace glyphmason::imaging {
namespace {

using testing::colours;
using testing::indexedRamp;

// One row of `count` pixels, each a colour of its own.
Raster rowOfColours(int count) {
    Raster picture = Raster::create(count, 1, 24);
    for (int x = 0; x < count; ++x) {
        // Red and green together count x, so colours stay distinct up to 65,536 pixels: x = 255
        // gives {255, 0, 9} and x = 256 gives {0, 1, 9}. The constant blue keeps the magenta key
        // used further down from turning up by accident.
        picture.setPixel(x, 0, Rgb{std::uint8_t(x % 256), std::uint8_t(x / 256), 9});
    }
    return picture;
}

struct FitCase {
    const char* name;
    int opaqueColours;
    bool transparentPixel;
    bool fits;

    // GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
    // instead of its raw bytes.
    friend void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }
};

class GifPaletteFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(GifPaletteFit, HoldsAtMost256EntriesTheTransparentOneIncluded) {
    const FitCase& c = GetParam();
    // The transparent pixel gets a column and colour of its own, so the width is also the number
    // of entries needed: 255 opaque colours and one transparent make 256, which fits, while 256
    // and one make 257, which does not.
    const int width = c.opaqueColours + (c.transparentPixel ? 1 : 0);
    Raster picture = rowOfColours(width);
    if (c.transparentPixel) {
        picture.createOpaqueAlpha();
        picture.setAlphaAt(width - 1, 0, 0);
    }

    const std::optional<Raster> fitted = gifPalettePicture(picture);

    // This has to be an assertion that ends the test, since the lines below dereference the
    // result.
    ASSERT_EQ(fitted.has_value(), c.fits);
    if (!c.fits) {
        return;
    }
    EXPECT_EQ(fitted->bitsPerPixel(), 8);
    EXPECT_EQ(fitted->palette().size(), std::size_t(width));
    EXPECT_EQ(colours(*fitted), colours(picture));
    EXPECT_FALSE(fitted->hasAlpha());
    EXPECT_EQ(fitted->isTransparent(), c.transparentPixel);
    if (c.transparentPixel) {
        EXPECT_EQ(fitted->index(width - 1, 0), fitted->transparentIndex());
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, GifPaletteFit,
                         ::testing::Values(FitCase{"Opaque256", 256, false, true},
                                           FitCase{"Opaque257", 257, false, false},
                                           FitCase{"Opaque255AndTransparent", 255, true, true},
                                           FitCase{"Opaque256AndTransparent", 256, true, false}),
                         glyphmason::testing::caseName);

TEST(GifPalette, PixelsBelowHalfAlphaAreTransparent) {
    Raster picture = rowOfColours(4);
    picture.createOpaqueAlpha();
    picture.setAlphaAt(0, 0, 0);
    // 127 and 128 lie on either side of the threshold, and pixel 3 keeps the full alpha it was
    // created with.
    picture.setAlphaAt(1, 0, 127);
    picture.setAlphaAt(2, 0, 128);

    const std::optional<Raster> fitted = gifPalettePicture(picture);

    ASSERT_TRUE(fitted.has_value());
    ASSERT_TRUE(fitted->isTransparent());
    EXPECT_EQ(fitted->index(0, 0), fitted->transparentIndex());
    EXPECT_EQ(fitted->index(1, 0), fitted->transparentIndex());
    EXPECT_NE(fitted->index(2, 0), fitted->transparentIndex());
    EXPECT_NE(fitted->index(3, 0), fitted->transparentIndex());
    // Two pixels of different colours share the one transparent entry; the entry takes the colour
    // of the first, {0, 0, 9}, not of the second, {1, 0, 9}.
    EXPECT_EQ(fitted->transparentColour(), picture.pixel(0, 0));
    EXPECT_EQ(fitted->pixel(2, 0), picture.pixel(2, 0));
    EXPECT_EQ(fitted->pixel(3, 0), picture.pixel(3, 0));
}

TEST(GifPalette, TransparentColourInForceBecomesTheTransparentEntry) {
    const Rgb key{255, 0, 255};
    Raster picture = rowOfColours(3);
    picture.setPixel(1, 0, key);
    picture.setTransparentColour(key);
    // The source is 24-bit, so this 0 does not foretell the entry in the result. The checks
    // therefore ask the fitted picture for its own transparent index.
    picture.setTransparentIndex(0);

    const std::optional<Raster> fitted = gifPalettePicture(picture);

    ASSERT_TRUE(fitted.has_value());
    ASSERT_TRUE(fitted->isTransparent());
    EXPECT_EQ(fitted->transparentColour(), key);
    EXPECT_EQ(fitted->index(1, 0), fitted->transparentIndex());
    EXPECT_NE(fitted->index(0, 0), fitted->transparentIndex());
    EXPECT_NE(fitted->index(2, 0), fitted->transparentIndex());
}

TEST(GifPalette, IndexedPictureKeepsTheColourOfItsTransparentEntry) {
    Raster picture = indexedRamp(4, 4, 4);
    picture.setTransparentIndex(3);
    // For an indexed source the palette decides: the result must report the colour of entry 3, not
    // this separately set one.
    picture.setTransparentColour(Rgb{1, 2, 3});

    const std::optional<Raster> fitted = gifPalettePicture(picture);

    ASSERT_TRUE(fitted.has_value());
    ASSERT_TRUE(fitted->isTransparent());
    EXPECT_EQ(fitted->transparentColour(), picture.palette()[3]);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Comparing two truth values checks both directions: each pixel of entry 3 becomes
            // transparent, and no other pixel does.
            EXPECT_EQ(fitted->index(x, y) == fitted->transparentIndex(), picture.index(x, y) == 3)
                << x << "," << y;
        }
    }
}

std::size_t distinctColours(const Raster& picture) {
    std::set<std::uint32_t> seen;
    for (const Rgb colour : colours(picture)) {
        // Each channel has its own byte in the key, so two keys are equal only for equal colours:
        // {1, 2, 3} becomes 0x010203.
        seen.insert(std::uint32_t(colour.red) << 16 | std::uint32_t(colour.green) << 8 | colour.blue);
    }
    return seen.size();
}

int squaredDistance(Rgb a, Rgb b) {
    // Leaving out the square root does not change which entry is nearest. The largest possible
    // sum, 3 * 255 * 255 = 195,075, fits easily in an int.
    const auto d = [](int x, int y) { return (x - y) * (x - y); };
    return d(a.red, b.red) + d(a.green, b.green) + d(a.blue, b.blue);
}

// The mean of |difference| over every channel of every pixel the file shows opaque.
double meanError(const Raster& original, const Raster& written) {
    // The alpha comes from the written picture, not the original, so each result is judged on the
    // pixels it shows itself. At least one of them must be opaque, or the final division is 0 / 0.
    const std::vector<std::uint8_t> alpha = fileAlpha(written);
    double sum = 0;
    double samples = 0;
    for (int y = 0; y < original.height(); ++y) {
        for (int x = 0; x < original.width(); ++x) {
            if (alpha[std::size_t(y) * std::size_t(original.width()) + std::size_t(x)] == 0) {
                continue;
            }
            const Rgb a = original.pixel(x, y);
            const Rgb b = written.pixel(x, y);
            sum += std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue);
            // One sample per channel: a pixel that is off by 3 in red alone adds 3 to the sum and
            // has a mean error of 1.
            samples += 3;
        }
    }
    return sum / samples;
}

TEST(GifQuantisedPicture, AStripOfMoreColoursThanFitGetsAPaletteOfThemEachPixelItsNearestEntry) {
    const Raster strip = glyphmason::testing::shadedIconStrip(40, 16, false);
    // Guards the test's premise: with 256 colours or fewer nothing would have to be reduced, and
    // the checks below would prove little.
    ASSERT_GT(distinctColours(strip), 256u);

    const Raster reduced = gifQuantisedPicture(strip);

    ASSERT_EQ(reduced.width(), strip.width());
    EXPECT_EQ(reduced.bitsPerPixel(), 8);
    EXPECT_EQ(reduced.palette().size(), 256u);
    EXPECT_FALSE(reduced.isTransparent());
    EXPECT_FALSE(reduced.hasAlpha());
    const std::vector<Rgb>& palette = reduced.palette();
    // The flat colours stay exact: the window background and the rim.
    for (const Rgb flat : {strip.pixel(0, 0), strip.pixel(8, 1)}) {
        EXPECT_NE(std::find(palette.begin(), palette.end(), flat), palette.end());
    }
    for (int y = 0; y < strip.height(); ++y) {
        for (int x = 0; x < strip.width(); ++x) {
            const Rgb colour = strip.pixel(x, y);
            int best = std::numeric_limits<int>::max();
            for (const Rgb entry : palette) {
                best = std::min(best, squaredDistance(entry, colour));
            }
            // Distances are compared rather than entries, because two entries can be equally near
            // and either is then a right answer.
            ASSERT_EQ(squaredDistance(reduced.pixel(x, y), colour), best) << x << "," << y;
        }
    }
}

TEST(GifQuantisedPicture, PixelsBelowHalfAlphaAndOnlyTheyTakeTheTransparentEntry) {
    const Raster strip = glyphmason::testing::shadedIconStrip(40, 16, true);
    ASSERT_GT(distinctColours(strip), 256u);

    const Raster reduced = gifQuantisedPicture(strip);

    EXPECT_EQ(reduced.palette().size(), 256u);
    ASSERT_TRUE(reduced.isTransparent());
    // The transparent entry counts towards the 256, which leaves 255 for the opaque colours.
    EXPECT_EQ(reduced.transparentIndex(), 0);
    EXPECT_EQ(reduced.transparentColour(), reduced.palette()[0]);
    for (int y = 0; y < strip.height(); ++y) {
        for (int x = 0; x < strip.width(); ++x) {
            ASSERT_EQ(reduced.index(x, y) == 0, strip.alphaAt(x, y) < 128) << x << "," << y;
        }
    }
}

TEST(GifQuantisedPicture, TheTransparentColourInForceIsKeyedOutOfManyColours) {
    Raster strip = glyphmason::testing::shadedIconStrip(40, 16, false);
    // The strip is opaque, so this key is the only source of transparency.
    const Rgb key = strip.pixel(0, 0);
    strip.setTransparentColour(key);
    strip.setTransparentIndex(0);

    const Raster reduced = gifQuantisedPicture(strip);

    ASSERT_TRUE(reduced.isTransparent());
    EXPECT_EQ(reduced.transparentColour(), key);
    for (int y = 0; y < strip.height(); ++y) {
        for (int x = 0; x < strip.width(); ++x) {
            // A colour close to the key must still get an opaque entry, even if the key's entry
            // would be the nearest one.
            ASSERT_EQ(reduced.index(x, y) == reduced.transparentIndex(), strip.pixel(x, y) == key)
                << x << "," << y;
        }
    }
}

TEST(GifQuantisedPicture, AFewColoursAreWrittenExactly) {
    const Raster strip = glyphmason::testing::shadedIconStrip(2, 8, false);
    ASSERT_LE(distinctColours(strip), 256u);

    const Raster reduced = gifQuantisedPicture(strip);

    EXPECT_EQ(colours(reduced), colours(strip));
}

// ImageMagick's quantiser, the one a GIF strip was made with before ours, is the peer: ours must be at
// least as faithful on the same strip.
TEST(GifQuantisedPicture, IsAtLeastAsFaithfulAsImageMagicksQuantiser) {
    for (const bool withAlpha : {false, true}) {
        const Raster strip = glyphmason::testing::shadedIconStrip(60, 16, withAlpha);
        const std::optional<std::vector<std::uint8_t>> magick =
            encodeWithMagick(strip, FormatCoder{ImageFormat::Gif, "GIF", "GIF", true, true, true});
        ASSERT_TRUE(magick);
        // ImageMagick's result is measured after a round trip through its GIF bytes, so it is
        // judged by what a reader of the file would see.
        const std::optional<Raster> theirs = decodeBytes(magick->data(), magick->size(), ImageFormat::Gif);
        ASSERT_TRUE(theirs);

        const double ourError = meanError(strip, gifQuantisedPicture(strip));
        const double theirError = meanError(strip, *theirs);

        EXPECT_LE(ourError, theirError) << (withAlpha ? "with alpha" : "opaque");
    }
}

} // namespace
} // namespace glyphmason::imaging
