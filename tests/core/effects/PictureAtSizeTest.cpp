#include "effects/PictureAtSize.h"

#include "ItemFixtures.h"
#include "support/CaseNames.h"
#include "support/VectorFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace glyphmason::effects {
namespace {

using glyphmason::testing::TempDir;
using imaging::Raster;
using imaging::ResampleMethod;
using imaging::Rgb;

constexpr Rgb red{255, 0, 0};
constexpr Rgb blue{0, 0, 255};
constexpr Rgb cyan{0, 255, 255};
constexpr Rgb yellow{255, 255, 0};

model::ImageItem vectorItem(const TempDir& dir) {
    const std::string path = dir.file("quarters.svg");
    std::ofstream(path, std::ios::binary) << glyphmason::testing::quartersSvg();
    model::ImageItem item = glyphmason::testing::itemOf(path);
    EXPECT_NE(item.vectorSource, nullptr);
    return item;
}

// Whether every pixel of the picture is the colour of its quarter, fully opaque or fully clear: the
// edges at the middle fall between pixels, so a rendering at the size has no blended pixel, while a
// picture scaled up from 16 pixels would.
void expectSharpQuarters(const Raster& picture, Rgb left, Rgb topRight) {
    const int midX = picture.width() / 2;
    const int midY = picture.height() / 2;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const bool empty = x >= midX && y >= midY;
            ASSERT_EQ(picture.alphaAt(x, y), empty ? 0 : 255) << x << ", " << y;
            if (!empty) {
                ASSERT_EQ(picture.pixel(x, y), x < midX ? left : topRight) << x << ", " << y;
            }
        }
    }
}

struct SizeCase {
    const char* name;
    int width;
    int height;
};

class VectorItemAtSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(VectorItemAtSize, IsRenderedAtTheSizeWithItsEffectsOnTheRendering) {
    const SizeCase& c = GetParam();
    const TempDir dir;
    model::ImageItem item = vectorItem(dir);
    ASSERT_TRUE(addEffect(item, glyphmason::testing::negativeEffect(1), -1, true, nullptr));

    const Raster picture = pictureAtSize(item, c.width, c.height, ResampleMethod::Bicubic);

    ASSERT_EQ(picture.width(), c.width);
    ASSERT_EQ(picture.height(), c.height);
    expectSharpQuarters(picture, cyan, yellow);
    // The item's own picture stays at the document's size.
    EXPECT_EQ(item.image->width(), 16);
}

INSTANTIATE_TEST_SUITE_P(Sizes, VectorItemAtSize,
                         ::testing::Values(SizeCase{"Natural", 16, 16}, SizeCase{"Cell48", 48, 48},
                                           SizeCase{"Wide", 64, 32}),
                         glyphmason::testing::caseName);

TEST(PictureAtSize, AnEffectThatTurnsThePictureStillGivesTheSize) {
    const TempDir dir;
    model::ImageItem item = vectorItem(dir);
    const model::Effect quarterTurn{model::EffectKind::Rotate, {90.0f}, 1};
    ASSERT_TRUE(addEffect(item, quarterTurn, -1, true, nullptr));

    const Raster picture = pictureAtSize(item, 32, 32, ResampleMethod::Bicubic);

    ASSERT_EQ(picture.width(), 32);
    ASSERT_EQ(picture.height(), 32);
    // Turned clockwise, the red left half becomes the top half and the blue quarter the bottom right.
    EXPECT_EQ(picture.pixel(16, 4), red);
    EXPECT_EQ(picture.pixel(28, 28), blue);
    EXPECT_EQ(picture.alphaAt(4, 28), 0);
}

TEST(PictureAtSize, AnEffectThatEnlargesThePictureIsRenderedAtTheScaleNeeded) {
    const TempDir dir;
    model::ImageItem item = vectorItem(dir);
    const model::Effect eighthTurn{model::EffectKind::Rotate, {45.0f}, 1};
    ASSERT_TRUE(addEffect(item, eighthTurn, -1, true, nullptr));
    ASSERT_EQ(item.image->width(), 23);

    const Raster picture = pictureAtSize(item, 46, 46, ResampleMethod::Bicubic);

    ASSERT_EQ(picture.width(), 46);
    ASSERT_EQ(picture.height(), 46);
    // The corners lie outside the turned square, where the turn leaves black.
    EXPECT_EQ(picture.pixel(0, 0), (Rgb{0, 0, 0}));
    // Straight above the middle lies the red half's top corner region turned right: red.
    EXPECT_EQ(picture.pixel(16, 20), red);
}

TEST(PictureAtSize, ARasterItemIsResampled) {
    const TempDir dir;
    const model::ImageItem item = glyphmason::testing::itemOf(glyphmason::testing::saveItemFile(dir));
    ASSERT_EQ(item.vectorSource, nullptr);

    const Raster picture = pictureAtSize(item, 4, 3, ResampleMethod::NearestNeighbour);

    EXPECT_EQ(glyphmason::testing::pixelsOf(picture),
              glyphmason::testing::pixelsOf(
                  imaging::resample(*item.image, 4, 3, ResampleMethod::NearestNeighbour)));
}

TEST(PictureAtSize, AnItemWithoutAPictureGivesNothing) {
    const TempDir dir;
    const model::ImageItem item = glyphmason::testing::itemOf(dir.file("missing.svg"));

    EXPECT_FALSE(pictureAtSize(item, 16, 16, ResampleMethod::Bicubic).isValid());
}

} // namespace
} // namespace glyphmason::effects
