/*
 * Checks how one picture is laid over another, how an alpha plane is blended away against a
 * background, and how a raster is filled with one colour. The mix tests place a small source on a
 * 3 x 2 strip and read back colours and alpha row by row, so the expected lists show the top row
 * first. Indexed rasters take the palette entry nearest to a colour, which is why the palettes
 * here are chosen with care.
 */
#include "imaging/Compose.h"
#include "support/CaseNames.h"
#include "support/Pictures.h"

#include <gtest/gtest.h>

#include <vector>

namespace glyphmason::imaging {
namespace {

using testing::colours;
using testing::pictureOf;

// Serves as both the strip's fill and its transparent colour, so source pixels of this colour are
// the ones that mix may skip.
const Rgb background{225, 222, 212};
const Rgb red{255, 0, 0};
const Rgb green{0, 255, 0};
const Rgb blue{0, 0, 255};

// A 3 x 2 strip of background colour, which is also its transparent colour, with an opaque alpha plane.
Raster strip(int bitsPerPixel = 24) {
    Raster strip = Raster::create(3, 2, bitsPerPixel);
    if (strip.isIndexed()) {
        // The order fixes the indices that later tests expect: background 0, red 1, green 2, blue
        // 3.
        strip.setPalette({background, red, green, blue});
    }
    strip.setTransparentColour(background);
    // Needs the palette set above, since filling an indexed raster looks up the nearest entry.
    fill(strip, background);
    strip.createOpaqueAlpha();
    return strip;
}

TEST(Mix, CopiesColoursExceptTheTransparentColour) {
    Raster destination = strip();
    const Raster source = pictureOf(false, 2, {red, background, green, blue});

    // The 2 x 2 source covers columns 1 and 2 of both rows; column 0 stays as it was.
    mix(source, destination, 1, 0);

    EXPECT_EQ(colours(destination), (std::vector<Rgb>{background, red, background, background, green, blue}));
    EXPECT_EQ(destination.alpha(), std::vector<std::uint8_t>(6, 255));
}

TEST(Mix, CarriesSourceAlphaAndSkipsOnlyTransparentKeyPixels) {
    Raster destination = strip();
    // Starts at a value other than 255 so that the expected 100 can come only from the source's
    // alpha.
    destination.setAlphaAt(0, 0, 9);
    Raster source = pictureOf(false, 3, {red, background, background, green, blue, red});
    source.createOpaqueAlpha();
    source.setAlphaAt(0, 0, 100);
    source.setAlphaAt(1, 0, 0);   // the key with alpha 0: the strip keeps its pixel
    source.setAlphaAt(2, 0, 128); // the key but visible: copied
    source.setAlphaAt(1, 1, 0);   // transparent but not the key: copied with alpha 0

    mix(source, destination, 0, 0);

    EXPECT_EQ(colours(destination), (std::vector<Rgb>{red, background, background, green, blue, red}));
    // The second value stays 255 because a skipped pixel leaves the strip's alpha alone too,
    // whereas the fifth drops to 0 because green is not the key.
    EXPECT_EQ(destination.alpha(), (std::vector<std::uint8_t>{100, 255, 128, 255, 0, 255}));
}

TEST(Mix, ClipsToTheDestination) {
    Raster destination = strip();
    const Rgb yellow{255, 255, 0};
    const Raster source = pictureOf(false, 2, {red, green, blue, yellow});

    // Source and offsets are chosen so that each corner that lands has its own colour, which shows
    // that clipping also shifts the start within the source.
    mix(source, destination, 2, 1);   // only the top-left pixel lands, at the bottom-right corner
    mix(source, destination, -1, -1); // only the bottom-right pixel lands, at the top-left corner
    mix(source, destination, 5, 0);   // nothing lands

    EXPECT_EQ(colours(destination),
              (std::vector<Rgb>{yellow, background, background, background, background, red}));
}

TEST(Mix, DestinationWithoutAlphaTakesColoursOnly) {
    Raster destination = strip();
    destination.removeAlpha();
    Raster source = pictureOf(false, 2, {red, green, blue, background});
    source.createOpaqueAlpha();
    // With no alpha plane to receive it, the 7 is dropped: red arrives at full strength and is not
    // blended.
    source.setAlphaAt(0, 0, 7);

    mix(source, destination, 1, 0);

    EXPECT_FALSE(destination.hasAlpha());
    EXPECT_EQ(colours(destination), (std::vector<Rgb>{background, red, green, background, blue, background}));
}

TEST(Mix, IndexedDestinationStoresNearestEntry) {
    Raster destination = strip(8);
    const Raster source = pictureOf(false, 2, {{250, 10, 0}, {0, 0, 240}});

    mix(source, destination, 0, 1);

    // (250, 10, 0) is closest to red, entry 1, and (0, 0, 240) to blue, entry 3; the third pixel
    // of the row is outside the source and keeps entry 0.
    EXPECT_EQ(destination.index(0, 1), 1);
    EXPECT_EQ(destination.index(1, 1), 3);
    EXPECT_EQ(destination.index(2, 1), 0);
}

TEST(Mix, IndexedSourceComparesItsColours) {
    Raster destination = strip();
    // The transparent colour has to be matched through the source's palette, not by comparing
    // index numbers.
    const Raster source = pictureOf(true, 2, {background, green});

    mix(source, destination, 0, 0);

    EXPECT_EQ(colours(destination)[1], green);
    EXPECT_EQ(colours(destination)[0], background);
}

class Flatten : public ::testing::TestWithParam<testing::PictureKind> {};

INSTANTIATE_TEST_SUITE_P(Kinds, Flatten, ::testing::ValuesIn(testing::pictureKinds),
                         glyphmason::testing::caseName);

TEST_P(Flatten, BlendsOntoBackgroundAndDropsAlpha) {
    Raster picture = pictureOf(GetParam().indexed, 3, {{200, 100, 0}, red, green});
    // Blending makes colours that the palette may not hold. Adding the exact results keeps the
    // nearest-entry lookup from settling on another colour, so both kinds can share one
    // expectation.
    if (picture.isIndexed()) {
        std::vector<Rgb> palette = picture.palette();
        palette.push_back(Rgb{100, 50, 127});
        palette.push_back(blue);
        picture.setPalette(palette);
    }
    picture.createOpaqueAlpha();
    picture.setAlphaAt(0, 0, 128);
    // At alpha 0 nothing of the red remains and the pixel becomes pure background; the third pixel
    // stays opaque and keeps its green.
    picture.setAlphaAt(1, 0, 0);

    flattenAlpha(picture, blue);

    EXPECT_FALSE(picture.hasAlpha());
    // (200 * 128 + 0 * 127) / 255 = 100.4, (100 * 128) / 255 = 50.2, (255 * 127) / 255 = 127, rounded.
    EXPECT_EQ(colours(picture), (std::vector<Rgb>{{100, 50, 127}, blue, green}));
}

TEST(Fill, PaintsEveryPixelWithNearestEntryWhenIndexed) {
    Raster trueColour = Raster::create(2, 2, 24);
    Raster indexed = strip(8);

    fill(trueColour, red);
    fill(indexed, Rgb{10, 250, 10});

    EXPECT_EQ(colours(trueColour), std::vector<Rgb>(4, red));
    // (10, 250, 10) is nearest to green, so all six pixels hold index 2.
    EXPECT_EQ(indexed.pixels(), std::vector<std::uint8_t>(6, 2));
}

} // namespace
} // namespace glyphmason::imaging
