/*
 * Checks how gifPalettePicture turns a raster into an 8-bit palette picture of at most 256
 * entries, one of which may have to stand for transparency. The parameterised cases take the
 * number of entries up to the limit and one past it. The single tests cover the ways a picture can
 * say what is transparent: an alpha plane, a transparent colour on 24-bit pixels, or a transparent
 * index into a palette. They build a Raster, convert it and compare the optional result with the
 * input.
 */
#include "imaging/GifPalette.h"
#include "support/CaseNames.h"
#include "support/Pictures.h"

#include <gtest/gtest.h>

#include <ostream>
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
        // Red takes the low byte of x and green the high one, so the colours stay distinct past
        // 256: pixel 255 is (255, 0, 9) and pixel 256 is (0, 1, 9).
        picture.setPixel(x, 0, Rgb{std::uint8_t(x % 256), std::uint8_t(x / 256), 9});
    }
    return picture;
}

struct FitCase {
    const char* name;
    int opaqueColours;
    bool transparentPixel;
    bool fits;

    friend void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }
};

class GifPaletteFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(GifPaletteFit, HoldsAtMost256EntriesTheTransparentOneIncluded) {
    const FitCase& c = GetParam();
    // The transparent pixel gets a column of its own, so the width is also the number of palette
    // entries needed: 255 + 1 = 256 still fits, 256 + 1 = 257 does not.
    const int width = c.opaqueColours + (c.transparentPixel ? 1 : 0);
    Raster picture = rowOfColours(width);
    if (c.transparentPixel) {
        picture.createOpaqueAlpha();
        picture.setAlphaAt(width - 1, 0, 0);
    }

    const std::optional<Raster> fitted = gifPalettePicture(picture);

    // A mismatch ends the test here, so the dereferences below are reached only with a picture
    // present.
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
    // 127 and 128 sit on either side of the threshold; pixel 3 keeps the opaque alpha it started
    // with.
    picture.setAlphaAt(1, 0, 127);
    picture.setAlphaAt(2, 0, 128);

    const std::optional<Raster> fitted = gifPalettePicture(picture);

    ASSERT_TRUE(fitted.has_value());
    ASSERT_TRUE(fitted->isTransparent());
    EXPECT_EQ(fitted->index(0, 0), fitted->transparentIndex());
    EXPECT_EQ(fitted->index(1, 0), fitted->transparentIndex());
    EXPECT_NE(fitted->index(2, 0), fitted->transparentIndex());
    EXPECT_NE(fitted->index(3, 0), fitted->transparentIndex());
    // Pixels 0 and 1 differ in colour but share one entry, which takes the colour of the first of
    // them.
    EXPECT_EQ(fitted->transparentColour(), picture.pixel(0, 0));
    EXPECT_EQ(fitted->pixel(2, 0), picture.pixel(2, 0));
    EXPECT_EQ(fitted->pixel(3, 0), picture.pixel(3, 0));
}

TEST(GifPalette, TransparentColourInForceBecomesTheTransparentEntry) {
    const Rgb key{255, 0, 255};
    Raster picture = rowOfColours(3);
    picture.setPixel(1, 0, key);
    picture.setTransparentColour(key);
    // A 24-bit picture has no palette for this index to point into. Transparency goes by the
    // colour: pixel 1 alone matches the key.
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
    // For an indexed picture the palette entry decides, not this separately set colour.
    picture.setTransparentColour(Rgb{1, 2, 3});

    const std::optional<Raster> fitted = gifPalettePicture(picture);

    ASSERT_TRUE(fitted.has_value());
    ASSERT_TRUE(fitted->isTransparent());
    EXPECT_EQ(fitted->transparentColour(), picture.palette()[3]);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // The result may number its entries differently, so the test compares which pixels are
            // transparent, not whether the index is still 3.
            EXPECT_EQ(fitted->index(x, y) == fitted->transparentIndex(), picture.index(x, y) == 3)
                << x << "," << y;
        }
    }
}

} // namespace
} // namespace glyphmason::imaging
