/*
 * Applies single effects to small pictures through applyEffect and checks the returned status
 * together with the pixels, size, alpha and transparent colour that result. The exact-pixel table
 * and the rotations run once on a palette picture and once on a true-colour one, so that both
 * forms of storage are covered. The picture is changed in place, so each test builds its own. The
 * last test is the exception in style: it sends one valid picture through a row of failing calls
 * and expects it to come out untouched.
 */
#include "effects/Effects.h"

#include "imaging/Hls.h"
#include "support/PictureFixtures.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <utility>

namespace glyphmason::effects {
namespace {

using imaging::Raster;
using imaging::Rgb;
using model::EffectParameter;
using Grid = std::vector<std::vector<Rgb>>;

constexpr Rgb a{10, 100, 200};
constexpr Rgb b{255, 0, 128};
constexpr Rgb c{128, 64, 32};
constexpr Rgb d{255, 255, 255};
// Rows run from top to bottom and pixels from left to right, so source[1][0] is the bottom-left
// pixel. Some channels sit at 0 and 255, so that clamping shows as soon as a value is added or
// subtracted.
const Grid source{{a, b}, {c, d}};

Rgb grey(std::uint8_t level) {
    return {level, level, level};
}

// The target of colorize: hue 85 and saturation 255 with the pixel's own lightness.
Rgb greenOfLightness(Rgb colour) {
    // The fields are hue, lightness and saturation in that order, with lightness in the middle.
    // Since the result comes from the imaging conversions, the expected pixels carry the same
    // rounding as these do.
    return imaging::hlsToRgb({85, imaging::rgbToHls(colour).lightness, 255});
}

// Names a case after the kind of picture it runs on.
std::string kindName(bool indexed) {
    return indexed ? "Palette" : "TrueColour";
}

// One row of the exact-pixel table: expected holds the whole picture after the effect. The name
// becomes the first part of the test's name, so it must be unique and made of letters, digits and
// underscores.
struct PictureCase {
    const char* name;
    Effect effect;
    Grid expected;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// PictureCase; otherwise a failing case would be printed as raw bytes.
void PrintTo(const PictureCase& pictureCase, std::ostream* out) {
    *out << pictureCase.name;
}

class ApplyToPictureTest : public ::testing::TestWithParam<std::tuple<PictureCase, bool>> {};

TEST_P(ApplyToPictureTest, GivesTheExactPixels) {
    const auto& [pictureCase, indexed] = GetParam();
    Raster picture = testing::pictureOf(source, indexed);
    // The kinds in this table need no item list, hence position -1 and a null list. A wrong status
    // ends the test here, before pixels are compared that would only repeat the failure.
    ASSERT_EQ(applyEffect(pictureCase.effect, &picture, -1, nullptr), EffectStatus::Applied);
    EXPECT_EQ(testing::pixelsOf(picture), pictureCase.expected);
}

// The id is a fixed 1, because no test here looks at it.
Effect effectOf(EffectKind kind, std::vector<EffectParameter> parameters = {}) {
    return Effect{kind, std::move(parameters), 1};
}

// The parameters go in as hue, saturation and blend, the first two as bytes and the last as a
// float. The explicit types matter, since a parameter carries its type along with its value.
Effect colorizeBy(float blend) {
    return effectOf(EffectKind::Colorize, {std::uint8_t{85}, std::uint8_t{255}, blend});
}

Effect lightBy(std::int32_t brightness, std::int32_t contrast) {
    return effectOf(EffectKind::Light, {brightness, contrast});
}

const Grid greened{{greenOfLightness(a), greenOfLightness(b)}, {greenOfLightness(c), greenOfLightness(d)}};

INSTANTIATE_TEST_SUITE_P(
    EveryKind, ApplyToPictureTest,
    ::testing::Combine(
        ::testing::Values(
            PictureCase{"None", effectOf(EffectKind::None), source},
            PictureCase{
                "GrayScale", effectOf(EffectKind::GrayScale), {{grey(84), grey(90)}, {grey(79), grey(255)}}},
            PictureCase{"VerticalMirror", effectOf(EffectKind::VerticalMirror), {{c, d}, {a, b}}},
            PictureCase{"HorizontalMirror", effectOf(EffectKind::HorizontalMirror), {{b, a}, {d, c}}},
            PictureCase{"Negative",
                        effectOf(EffectKind::Negative),
                        {{{245, 155, 55}, {0, 255, 127}}, {{127, 191, 223}, {0, 0, 0}}}},
            PictureCase{
                "ShiftClampsBothWays",
                effectOf(EffectKind::ShiftRgb, {std::int32_t{100}, std::int32_t{-50}, std::int32_t{60}}),
                {{{110, 50, 255}, {255, 0, 188}}, {{228, 14, 92}, {255, 205, 255}}}},
            PictureCase{"ColorizeFull", colorizeBy(1.0f), greened},
            PictureCase{"ColorizeBlendAboveOneIsOne", colorizeBy(2.0f), greened},
            PictureCase{"ColorizeBlendBelowZeroIsZero", colorizeBy(-1.0f), source},
            PictureCase{"LightZeroZeroKeepsThePicture", lightBy(0, 0), source},
            PictureCase{"LightBrightness",
                        lightBy(20, 0),
                        {{{30, 120, 220}, {255, 20, 148}}, {{148, 84, 52}, {255, 255, 255}}}},
            PictureCase{"LightContrast",
                        lightBy(0, -50),
                        {{{69, 114, 164}, {191, 64, 128}}, {{128, 96, 80}, {191, 191, 191}}}}),
        ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<PictureCase, bool>>& testCase) {
        // Joins both parts into names such as GrayScalePalette and GrayScaleTrueColour; without
        // the second part the two runs of a row would clash.
        return std::string(std::get<0>(testCase.param).name) + kindName(std::get<1>(testCase.param));
    });

// Starts from true colour, so the effect has to change the storage of the picture and not just its
// colours.
TEST(ApplyEffectTest, GrayScaleGivesAnEightBitGreyPalette) {
    Raster picture = testing::pictureOf(source, false);
    ASSERT_EQ(applyEffect(effectOf(EffectKind::GrayScale), &picture, -1, nullptr), EffectStatus::Applied);
    EXPECT_EQ(picture.bitsPerPixel(), 8);
    for (const Rgb entry : picture.palette()) {
        EXPECT_TRUE(entry.red == entry.green && entry.green == entry.blue);
    }
}

// The transparent colour is stored apart from the pixels, so inverting the pixels alone would
// leave it pointing at a colour the picture no longer has.
TEST(ApplyEffectTest, NegativeInvertsTheTransparentColourOfATrueColourPicture) {
    Raster picture = testing::pictureOf(source, false);
    picture.setTransparentIndex(0);
    picture.setTransparentColour(a);
    ASSERT_EQ(applyEffect(effectOf(EffectKind::Negative), &picture, -1, nullptr), EffectStatus::Applied);
    EXPECT_EQ(picture.transparentColour(), (Rgb{245, 155, 55}));
    // Pixel (0, 0) had the transparent colour before the effect and must still match it
    // afterwards, or it would stop being transparent.
    EXPECT_EQ(picture.pixel(0, 0), picture.transparentColour());
}

class RotateTest : public ::testing::TestWithParam<bool> {};

TEST_P(RotateTest, QuarterTurnClockwiseSwapsTheSides) {
    const Rgb red{255, 0, 0};
    const Rgb green{0, 255, 0};
    // The grid is 24 rows of 16 pixels and is indexed row first, while pixel() takes x first.
    // Unequal sides make a missing swap of width and height visible.
    Grid rows(24, std::vector<Rgb>(16, Rgb{0, 0, 255}));
    rows[0][0] = red;
    rows[0][15] = green;
    Raster picture = testing::pictureOf(rows, GetParam());
    ASSERT_EQ(applyEffect(effectOf(EffectKind::Rotate, {90.0f}), &picture, -1, nullptr),
              EffectStatus::Applied);
    EXPECT_EQ(picture.width(), 24);
    EXPECT_EQ(picture.height(), 16);
    // Top-left goes to top-right, top-right to bottom-right.
    EXPECT_EQ(picture.pixel(23, 0), red);
    EXPECT_EQ(picture.pixel(23, 15), green);
    // This is the old bottom-left pixel: a clockwise turn takes (x, y) to (23 - y, x), so (0, 23)
    // lands on (0, 0).
    EXPECT_EQ(picture.pixel(0, 0), (Rgb{0, 0, 255}));
}

TEST_P(RotateTest, AnOddAngleGrowsToTheBoundingBoxWithOpaqueZeroCorners) {
    const Rgb blue{0, 0, 255};
    Grid rows(24, std::vector<Rgb>(16, blue));
    rows[0][0] = Rgb{255, 0, 0}; // palette entry 0 of the indexed picture
    Raster picture = testing::pictureOf(rows, GetParam());
    // The picture gets alpha 100 throughout, so that the corners added by the turn, expected at
    // 255, can be told from pixels that were carried over.
    picture.createOpaqueAlpha();
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 16; ++x) {
            picture.setAlphaAt(x, y, 100);
        }
    }
    ASSERT_EQ(applyEffect(effectOf(EffectKind::Rotate, {45.0f}), &picture, -1, nullptr),
              EffectStatus::Applied);
    // (16 + 24) x cos 45 = 28.28, rounded up.
    EXPECT_EQ(picture.width(), 29);
    EXPECT_EQ(picture.height(), 29);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{28, 0}, std::pair{0, 28}, std::pair{28, 28}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        EXPECT_EQ(picture.alphaAt(x, y), 255);
        if (GetParam()) {
            // New corners hold index 0 whatever colour that entry has; here it is red, not black.
            // The true-colour picture gets black instead.
            EXPECT_EQ(picture.index(x, y), 0);
        } else {
            EXPECT_EQ(picture.pixel(x, y), (Rgb{0, 0, 0}));
        }
    }
    // Pixel (14, 14) is the middle of the 29 by 29 result, well inside the turned picture, so it
    // shows that colour and alpha travel together.
    EXPECT_EQ(picture.pixel(14, 14), blue);
    EXPECT_EQ(picture.alphaAt(14, 14), 100);
}

INSTANTIATE_TEST_SUITE_P(Depths, RotateTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& testCase) {
                             return kindName(testCase.param);
                         });

TEST(ApplyEffectTest, ReportsWhyNothingWasDone) {
    Raster valid = testing::pictureOf(source, false);
    Raster empty;
    std::vector<ImageItem> noItems;
    // Each row pairs a call with the reason it must report. A null picture is reported even for
    // None, which does nothing to a picture. ShiftRgb with one parameter instead of three and
    // Colorize with a float of 1e20 as its saturation both fail as operations. UsedFrame fails
    // differently without a list than with an empty one, where neither 0 nor -1 is a position.
    const struct {
        Effect effect;
        Raster* picture;
        std::vector<ImageItem>* mainList;
        int position;
        EffectStatus status;
    } cases[] = {
        {effectOf(EffectKind::Negative), nullptr, nullptr, -1, EffectStatus::NoPicture},
        {effectOf(EffectKind::None), nullptr, nullptr, -1, EffectStatus::NoPicture},
        {effectOf(EffectKind::Negative), &empty, nullptr, -1, EffectStatus::PictureNotValid},
        {effectOf(static_cast<EffectKind>(10)), &valid, nullptr, -1, EffectStatus::UnknownKind},
        {effectOf(EffectKind::ShiftRgb, {std::int32_t{1}}), &valid, nullptr, -1,
         EffectStatus::OperationFailed},
        {effectOf(EffectKind::Colorize, {std::uint8_t{1}, 1e20f, 0.5f}), &valid, nullptr, -1,
         EffectStatus::OperationFailed},
        {effectOf(EffectKind::UsedFrame, {std::int32_t{0}}), &valid, nullptr, 0,
         EffectStatus::OperationFailed},
        {effectOf(EffectKind::UsedFrame, {std::int32_t{0}}), &valid, &noItems, 0,
         EffectStatus::PositionOutsideList},
        {effectOf(EffectKind::UsedFrame, {std::int32_t{0}}), &valid, &noItems, -1,
         EffectStatus::PositionOutsideList},
    };
    for (const auto& statusCase : cases) {
        EXPECT_EQ(
            applyEffect(statusCase.effect, statusCase.picture, statusCase.position, statusCase.mainList),
            statusCase.status)
            << int(statusCase.effect.kind) << " at " << statusCase.position;
    }
    // One check covers the whole table: a call that failed halfway and left a change behind would
    // show here.
    EXPECT_EQ(testing::pixelsOf(valid), source);
}

} // namespace
} // namespace glyphmason::effects
