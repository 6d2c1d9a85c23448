/*
 * Checks how rasterToImage turns a raster into a QImage of a requested size. Small pictures with
 * known pixels go in, and the tests read back colour, alpha and size for palette pictures,
 * true-colour pictures, stretched ones and input that gives a null image.
 */
#include "listview/RasterImage.h"

#include "imaging/Raster.h"

#include <gtest/gtest.h>

namespace glyphmason::listview {
namespace {

// Undoes the multiplication of colour by alpha: green 255 at alpha 51 is stored as 51, and 51 *
// 255 / 51 gives 255 again.
QRgb straight(const QImage& image, int x, int y) {
    return qUnpremultiply(image.pixel(x, y));
}

TEST(RasterImage, IndexedPictureUsesItsPaletteAndItsTransparentIndex) {
    imaging::Raster picture = imaging::Raster::create(2, 1, 8);
    picture.setPalette({{0, 0, 0}, {200, 100, 50}, {1, 2, 3}});
    picture.setIndex(0, 0, 1);
    picture.setIndex(1, 0, 2);
    picture.setTransparentIndex(2);

    const QImage image = rasterToImage(picture, QSize(2, 1));
    ASSERT_EQ(image.size(), QSize(2, 1));
    EXPECT_EQ(straight(image, 0, 0), qRgba(200, 100, 50, 255));
    EXPECT_EQ(qAlpha(image.pixel(1, 0)), 0);
}

TEST(RasterImage, TrueColourPictureKeepsItsAlphaPlaneAndTransparentColour) {
    imaging::Raster picture = imaging::Raster::create(3, 1, 24);
    picture.setPixel(0, 0, {255, 0, 0});
    picture.setPixel(1, 0, {0, 255, 0});
    picture.setPixel(2, 0, {9, 9, 9});
    picture.createOpaqueAlpha();
    picture.setAlphaAt(1, 0, 51);
    picture.setTransparentIndex(0);
    // The third pixel has this colour, so it must come out with alpha 0 although its entry in the
    // alpha plane was left as opaque as the first pixel's.
    picture.setTransparentColour({9, 9, 9});

    const QImage image = rasterToImage(picture, QSize(3, 1));
    EXPECT_EQ(straight(image, 0, 0), qRgba(255, 0, 0, 255));
    EXPECT_EQ(qAlpha(image.pixel(1, 0)), 51);
    EXPECT_EQ(qGreen(straight(image, 1, 0)), 255);
    EXPECT_EQ(qAlpha(image.pixel(2, 0)), 0);
}

TEST(RasterImage, StretchingTakesThePixelUnderEachTargetCentre) {
    imaging::Raster picture = imaging::Raster::create(4, 1, 24);
    for (int x = 0; x < 4; ++x) {
        // The reds 10, 20, 30 and 40 tell which source pixel a target pixel was taken from.
        picture.setPixel(x, 0, {static_cast<std::uint8_t>(10 * (x + 1)), 0, 0});
    }
    struct Case {
        int width;
        std::vector<int> reds;
    };
    // Target x reads source pixel floor((x + 0.5) * 4 / width). For width 3 the centres fall at
    // 0.67, 2 and 3.33, so pixels 0, 2 and 3 give 10, 30 and 40, and 20 is skipped.
    const Case cases[] = {
        {2, {20, 40}},
        {4, {10, 20, 30, 40}},
        {8, {10, 10, 20, 20, 30, 30, 40, 40}},
        {3, {10, 30, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "width " << c.width);
        const QImage image = rasterToImage(picture, QSize(c.width, 2));
        ASSERT_EQ(image.width(), c.width);
        for (int x = 0; x < c.width; ++x) {
            EXPECT_EQ(qRed(image.pixel(x, 0)), c.reds[static_cast<std::size_t>(x)]) << "x " << x;
            // The single source row fills both target rows.
            EXPECT_EQ(image.pixel(x, 1), image.pixel(x, 0));
        }
    }
}

TEST(RasterImage, NothingForAnInvalidPictureOrAnEmptySize) {
    EXPECT_TRUE(rasterToImage(imaging::Raster(), QSize(4, 4)).isNull());
    EXPECT_TRUE(rasterToImage(imaging::Raster::create(2, 2, 24), QSize(0, 4)).isNull());
}

} // namespace
} // namespace glyphmason::listview
