/*
 * Checks flip, mirror, crop and rotate on small pictures whose pixel order is written out by hand.
 * The fixture supplies a fresh 3 by 2 picture, once for each picture kind, so that indexed and
 * direct-colour storage must give the same results. Flip, mirror and rotate change the picture in
 * place and return whether they did, while crop returns a new raster that is invalid when nothing
 * is left. The later tests cover odd angles, refused input and the pixel budget.
 */
#include "imaging/Transform.h"
#include "support/BudgetsInForce.h"
#include "support/CaseNames.h"
#include "support/Pictures.h"

#include <gtest/gtest.h>

#include <vector>

namespace glyphmason::imaging {
namespace {

using testing::colours;
using testing::pictureOf;

const Rgb a{10, 0, 0};
const Rgb b{20, 0, 0};
const Rgb c{30, 0, 0};
const Rgb d{40, 0, 0};
const Rgb e{50, 0, 0};
const Rgb f{60, 0, 0};

class Transform : public ::testing::TestWithParam<testing::PictureKind> {
protected:
    // a b c
    // d e f
    Raster picture() const {
        // Width 3 with six colours gives two rows. Only a (alpha 1) and f (alpha 6) differ from
        // 255, so a transform that moves colours but forgets the alpha plane is caught.
        Raster p = pictureOf(GetParam().indexed, 3, {a, b, c, d, e, f});
        p.createOpaqueAlpha();
        p.setAlphaAt(0, 0, 1);
        p.setAlphaAt(2, 1, 6);
        return p;
    }
};

INSTANTIATE_TEST_SUITE_P(Kinds, Transform, ::testing::ValuesIn(testing::pictureKinds),
                         glyphmason::testing::caseName);

TEST_P(Transform, FlipReversesRowsWithAlpha) {
    Raster p = this->picture();
    ASSERT_TRUE(flip(p));
    EXPECT_EQ(colours(p), (std::vector<Rgb>{d, e, f, a, b, c}));
    EXPECT_EQ(p.alpha(), (std::vector<std::uint8_t>{255, 255, 6, 1, 255, 255}));
}

TEST_P(Transform, MirrorReversesColumnsWithAlpha) {
    Raster p = this->picture();
    ASSERT_TRUE(mirror(p));
    EXPECT_EQ(colours(p), (std::vector<Rgb>{c, b, a, f, e, d}));
    EXPECT_EQ(p.alpha(), (std::vector<std::uint8_t>{255, 255, 1, 6, 255, 255}));
}

TEST_P(Transform, CropClipsAndKeepsPaletteAlphaAndTransparency) {
    Raster p = this->picture();
    p.setTransparentIndex(1);
    p.setTransparentColour(b);

    const Raster inside = crop(p, 1, 0, 2, 2);
    // The rectangle spans columns 2 to 6 and rows -1 to 3; clipped to the picture, only column 2
    // of both rows remains, which is c over f.
    const Raster clipped = crop(p, 2, -1, 5, 5);

    EXPECT_EQ(colours(inside), (std::vector<Rgb>{b, c, e, f}));
    EXPECT_EQ(inside.alpha(), (std::vector<std::uint8_t>{255, 255, 255, 6}));
    EXPECT_EQ(inside.palette(), p.palette());
    EXPECT_EQ(inside.bitsPerPixel(), p.bitsPerPixel());
    EXPECT_EQ(inside.transparentIndex(), 1);
    EXPECT_EQ(inside.transparentColour(), b);
    EXPECT_EQ(colours(clipped), (std::vector<Rgb>{c, f}));
    // Column 3 is the first one past the right edge. Below, a width of 0 is empty, and columns -5
    // to -1 end just before the picture, so both also leave nothing.
    EXPECT_FALSE(crop(p, 3, 0, 1, 1).isValid());
    EXPECT_FALSE(crop(p, 0, 0, 0, 1).isValid());
    EXPECT_FALSE(crop(p, -5, 0, 5, 1).isValid());
}

TEST_P(Transform, RotateQuarterTurnClockwise) {
    Raster p = this->picture();
    ASSERT_TRUE(rotate(p, 90.0f));
    // d a
    // e b
    // f c
    ASSERT_EQ(p.width(), 2);
    ASSERT_EQ(p.height(), 3);
    EXPECT_EQ(colours(p), (std::vector<Rgb>{d, a, e, b, f, c}));
    // The alpha follows its pixels: a's 1 is now at (1, 0) and f's 6 at (0, 2).
    EXPECT_EQ(p.alpha(), (std::vector<std::uint8_t>{255, 1, 255, 255, 6, 255}));
}

TEST_P(Transform, RotateOtherExactTurns) {
    Raster counter = this->picture();
    Raster half = this->picture();
    Raster full = this->picture();
    ASSERT_TRUE(rotate(counter, -90.0f));
    ASSERT_TRUE(rotate(half, 180.0f));
    ASSERT_TRUE(rotate(full, 360.0f));
    EXPECT_EQ(colours(counter), (std::vector<Rgb>{c, f, b, e, a, d}));
    EXPECT_EQ(colours(half), (std::vector<Rgb>{f, e, d, c, b, a}));
    EXPECT_EQ(colours(full), colours(this->picture()));
}

TEST(Rotate, NinetyDegreesOfSixteenByTwentyFourIsTwentyFourBySixteen) {
    Raster p = Raster::create(16, 24, 24);
    p.setPixel(0, 0, Rgb{1, 2, 3});
    p.setPixel(15, 23, Rgb{4, 5, 6});

    ASSERT_TRUE(rotate(p, 90.0f));

    EXPECT_EQ(p.width(), 24);
    EXPECT_EQ(p.height(), 16);
    // A clockwise quarter turn takes (x, y) to (height - 1 - y, x), so (0, 0) goes to (23, 0) and
    // (15, 23) to (0, 15).
    EXPECT_EQ(p.pixel(23, 0), (Rgb{1, 2, 3}));
    EXPECT_EQ(p.pixel(0, 15), (Rgb{4, 5, 6}));
}

TEST(Rotate, FortyFiveDegreesGrowsWithOpaqueBlackCorners) {
    Raster p = Raster::create(16, 16, 24);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            p.setPixel(x, y, Rgb{255, 255, 255});
        }
    }
    p.createOpaqueAlpha();
    p.setAlphaAt(8, 8, 40);

    ASSERT_TRUE(rotate(p, 45.0f));

    // 16 (cos 45 + sin 45) = 22.6: the box of the turned corners is 23 pixels wide and high.
    ASSERT_EQ(p.width(), 23);
    ASSERT_EQ(p.height(), 23);
    for (const auto& [x, y] : {std::pair{0, 0}, {22, 0}, {0, 22}, {22, 22}}) {
        EXPECT_EQ(p.pixel(x, y), (Rgb{0, 0, 0})) << x << "," << y;
        EXPECT_EQ(p.alphaAt(x, y), 255) << x << "," << y;
    }
    // The turned corner reaches 8 x 1.414 = 11.3 pixels above the centre, and this pixel's centre
    // lies 11 above it, just inside the tip.
    EXPECT_EQ(p.pixel(11, 0), (Rgb{255, 255, 255}));
    EXPECT_EQ(p.pixel(11, 11), (Rgb{255, 255, 255}));
    // The marked pixel (8, 8) touches the middle of the source, which lands on pixel (11, 11), the
    // middle of 23.
    EXPECT_EQ(p.alphaAt(11, 11), 40);
}

TEST(Rotate, OutsidePixelsOfIndexedPictureAreEntryZero) {
    Raster p = pictureOf(true, 2, {{9, 9, 9}, {8, 8, 8}, {7, 7, 7}, {6, 6, 6}});

    ASSERT_TRUE(rotate(p, 30.0f));

    EXPECT_EQ(p.index(0, 0), 0);
    EXPECT_EQ(p.bitsPerPixel(), 8);
    EXPECT_FALSE(p.hasAlpha());
}

TEST(Rotate, RefusesInvalidPictureAndAngle) {
    Raster nothing;
    EXPECT_FALSE(rotate(nothing, 90.0f));
    EXPECT_FALSE(flip(nothing));
    EXPECT_FALSE(mirror(nothing));
    Raster p = Raster::create(2, 2, 24);
    // No turn can be computed from NaN, so the call must fail and keep the size.
    EXPECT_FALSE(rotate(p, std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(p.width(), 2);
}

TEST(Rotate, PastThePictureBudgetFailsAndLeavesThePictureAsItWas) {
    const glyphmason::testing::BudgetsInForce budget(glyphmason::testing::withPicturePixels(200));
    // 10 x 20 is exactly the budget of 200, which is still allowed.
    Raster p = testing::distinctColours(10, 20);
    // A quarter turn keeps the 200 pixels; an eighth needs a 22 x 22 box.
    ASSERT_TRUE(rotate(p, 90.0f));
    EXPECT_EQ(p.width(), 20);
    // 30 x 0.707 = 21.2 rounds up to 22, and 22 x 22 = 484 pixels exceed 200. The picture must
    // keep the 20 x 10 shape of the first turn.
    EXPECT_FALSE(rotate(p, 45.0f));
    EXPECT_EQ(p.width(), 20);
    EXPECT_EQ(p.height(), 10);
}

} // namespace
} // namespace glyphmason::imaging
