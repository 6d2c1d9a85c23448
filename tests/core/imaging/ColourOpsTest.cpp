/*
 * Runs each colour operation over small pictures and compares the resulting colours with values
 * worked out by hand. One table of cases drives the parameterised test, which builds every picture
 * both as true colour and as indexed, so the pixel path and the palette path must agree except
 * where a case gives palette values of its own. The remaining tests cover the grey conversion, the
 * refusal of an empty raster, and the transparent colour and index, which have to follow the
 * pixels through a change of colour.
 */
#include "imaging/ColourOps.h"
#include "support/CaseNames.h"
#include "support/Pictures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace glyphmason::imaging {
namespace {

using testing::colours;
using testing::pictureOf;

// One row of the table: the operation runs on a picture made of the before colours, and the
// outcome is compared with one of the two after lists, chosen by the kind of picture.
struct ColourCase {
    std::string name;
    std::function<bool(Raster&)> operation;
    std::vector<Rgb> before;
    std::vector<Rgb> afterTrueColour;
    std::vector<Rgb> afterPalette; // empty: the same as for true colour
};

const std::vector<ColourCase>& colourCases() {
    // Several rows sit on limits. The shifts of 2147483647 and -2147483648 would overflow if added
    // to a channel as plain int, yet must end at 255 and 0. Contrast 27 scales the distance from
    // 128 by 1.27: 200 gives 128 + 91.44, cut to 219, and 10 falls below zero and is held at 0.
    // Blends of 2.0 and -1.0 must act like 1.0 and 0.0. In the 0.3 blend, red comes to (76 * 1 +
    // 180 * 255) >> 8 = 179 on pixels, but to 178.8, cut to 178, on a palette entry.
    static const std::vector<ColourCase> cases{
        {"negative",
         [](Raster& p) { return negative(p); },
         {{0, 128, 255}, {10, 20, 30}},
         {{255, 127, 0}, {245, 235, 225}},
         {}},
        {"shift clamps",
         [](Raster& p) { return shiftRgb(p, 10, -20, 300); },
         {{250, 10, 0}, {0, 30, 0}},
         {{255, 0, 255}, {10, 10, 255}},
         {}},
        {"shift beyond int range",
         [](Raster& p) { return shiftRgb(p, 2147483647, -2147483647 - 1, 0); },
         {{1, 2, 3}},
         {{255, 0, 3}},
         {}},
        {"light unchanged",
         [](Raster& p) { return light(p, 0, 0); },
         {{0, 127, 255}, {1, 128, 254}},
         {{0, 127, 255}, {1, 128, 254}},
         {}},
        {"light brightness",
         [](Raster& p) { return light(p, 20, 0); },
         {{0, 100, 250}},
         {{20, 120, 255}},
         {}},
        // 128 + 0.5 (v - 128): 64, 64.5 and 191.5 truncate to 64, 64 and 191.
        {"light contrast truncates",
         [](Raster& p) { return light(p, 0, -50); },
         {{0, 1, 255}},
         {{64, 64, 191}},
         {}},
        {"light contrast up",
         [](Raster& p) { return light(p, 0, 27); },
         {{200, 128, 10}},
         {{219, 128, 0}},
         {}},
        {"light darkens to zero",
         [](Raster& p) { return light(p, -200, 0); },
         {{10, 250, 255}},
         {{0, 50, 55}},
         {}},
        // Red has lightness 128; the target is (1, 255, 1). f = 76: (76 t + 180 o) >> 8 on pixels,
        // 0.7 o + 0.3 t on palette entries.
        {"colorize blend",
         [](Raster& p) { return colorize(p, 85, 255, 0.3f); },
         {{255, 0, 0}},
         {{179, 75, 0}},
         {{178, 76, 0}}},
        {"colorize full",
         [](Raster& p) { return colorize(p, 85, 255, 1.0f); },
         {{255, 0, 0}},
         {{1, 255, 1}},
         {}},
        {"colorize blend above one",
         [](Raster& p) { return colorize(p, 85, 255, 2.0f); },
         {{255, 0, 0}},
         {{1, 255, 1}},
         {}},
        {"colorize blend below zero",
         [](Raster& p) { return colorize(p, 85, 255, -1.0f); },
         {{255, 0, 0}, {3, 4, 5}},
         {{255, 0, 0}, {3, 4, 5}},
         {}},
        {"colorize keeps grey lightness",
         [](Raster& p) { return colorize(p, 0, 0, 1.0f); },
         {{255, 255, 255}},
         {{255, 255, 255}},
         {}},
    };
    return cases;
}

// The leading :: matters: inside glyphmason, a bare testing means the project's own support
// namespace and not GoogleTest's.
class ColourOps : public ::testing::TestWithParam<testing::PictureKind> {};

INSTANTIATE_TEST_SUITE_P(Kinds, ColourOps, ::testing::ValuesIn(testing::pictureKinds),
                         glyphmason::testing::caseName);

TEST_P(ColourOps, FollowTheFormulas) {
    for (const ColourCase& c : colourCases()) {
        Raster picture = pictureOf(GetParam().indexed, int(c.before.size()), c.before);
        // The loop covers all cases in one test, so every message carries the case name. The
        // assertion ends the test at the first refused operation, since its colours would mean
        // nothing.
        ASSERT_TRUE(c.operation(picture)) << c.name;
        const std::vector<Rgb>& expected =
            GetParam().indexed && !c.afterPalette.empty() ? c.afterPalette : c.afterTrueColour;
        // Comparing colours and not raw pixels lets one expectation serve both kinds, as indexed
        // pixels are resolved through the palette.
        EXPECT_EQ(colours(picture), expected) << c.name;
        // An operation may not convert the picture to the other kind on the way.
        EXPECT_EQ(picture.isIndexed(), GetParam().indexed) << c.name;
    }
}

TEST_P(ColourOps, GrayScaleGivesEightBitsWithGreyPalette) {
    Raster picture =
        pictureOf(GetParam().indexed, 4, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}});
    picture.createOpaqueAlpha();
    // A single odd value in an otherwise opaque plane shows whether the conversion carries alpha
    // along.
    picture.setAlphaAt(1, 0, 7);

    ASSERT_TRUE(grayScale(picture));

    EXPECT_EQ(picture.bitsPerPixel(), 8);
    // Fatal on a mismatch, because the loop below reads entries 0 to 255.
    ASSERT_EQ(picture.palette().size(), 256u);
    for (std::size_t level = 0; level < 256; ++level) {
        EXPECT_EQ(picture.palette()[level],
                  (Rgb{std::uint8_t(level), std::uint8_t(level), std::uint8_t(level)}));
    }
    // The usual luma weights 0.299, 0.587 and 0.114 would give 76.2, 149.7 and 29.1 for pure red,
    // green and blue, so 149 asks for truncation, not rounding.
    const std::vector<std::uint8_t> levels{76, 149, 29, 255};
    EXPECT_EQ(picture.pixels(), levels);
    EXPECT_EQ(picture.alphaAt(1, 0), 7);
}

TEST_P(ColourOps, RefuseAnInvalidPicture) {
    // A default-constructed raster holds no picture; each operation has to report that by
    // returning false.
    Raster nothing;
    EXPECT_FALSE(grayScale(nothing));
    EXPECT_FALSE(negative(nothing));
    EXPECT_FALSE(shiftRgb(nothing, 1, 1, 1));
    EXPECT_FALSE(colorize(nothing, 1, 1, 0.5f));
    EXPECT_FALSE(light(nothing, 1, 1));
}

// A plain TEST can share the fixture's name because the parameterised suite is registered as
// Kinds/ColourOps.
TEST(ColourOps, NegativeInvertsTrueColourTransparentColour) {
    Raster picture = pictureOf(false, 1, {{255, 0, 255}});
    picture.setTransparentColour(Rgb{255, 0, 255});
    picture.setTransparentIndex(0);

    ASSERT_TRUE(negative(picture));

    EXPECT_EQ(picture.transparentColour(), (Rgb{0, 255, 0}));
    // The key must change together with the pixels: if it stayed (255, 0, 255), the inverted pixel
    // would no longer match it and would turn visible.
    EXPECT_EQ(picture.pixel(0, 0), picture.transparentColour());
}

TEST(ColourOps, PaletteOperationsKeepIndicesAndTransparentEntry) {
    Raster picture = pictureOf(true, 3, {{255, 0, 255}, {10, 10, 10}, {200, 200, 200}});
    picture.setTransparentIndex(0);
    picture.setTransparentColour(Rgb{255, 0, 255});
    const std::vector<std::uint8_t> indices = picture.pixels();

    ASSERT_TRUE(negative(picture));

    // On an indexed picture the palette entries change and the pixels do not, so entry 0 stays the
    // transparent one while its colour becomes (0, 255, 0).
    EXPECT_EQ(picture.pixels(), indices);
    EXPECT_EQ(picture.transparentIndex(), 0);
    EXPECT_EQ(picture.transparentColour(), (Rgb{0, 255, 0}));
}

TEST(ColourOps, GrayScaleMovesTransparencyToTheKeysGreyLevel) {
    Raster picture = pictureOf(false, 2, {{255, 0, 0}, {0, 0, 255}});
    picture.setTransparentColour(Rgb{255, 0, 0});
    picture.setTransparentIndex(0);

    ASSERT_TRUE(grayScale(picture));

    // Grey pixels are palette indices equal to their level. The red key becomes level 76, so the
    // index has to move from 0 to 76 and the colour to that grey.
    EXPECT_EQ(picture.transparentIndex(), 76);
    EXPECT_EQ(picture.transparentColour(), (Rgb{76, 76, 76}));
}

} // namespace
} // namespace glyphmason::imaging
