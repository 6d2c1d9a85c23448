/*
 * Checks resample against results worked out by hand and against a slow, direct area average.
 * Growing depends on the chosen method, while shrinking averages the covered source area for all
 * of them. Colours are weighted by alpha and divided by the total coverage, so clear pixels lower
 * the alpha without tinting the colour. Indexed pictures go through the same averaging and are
 * then matched back to their own palette. The parameterised tests cover the methods and the
 * shapes, and the single tests each fix one rule.
 */
#include "imaging/Transform.h"
#include "support/CaseNames.h"
#include "support/Pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

namespace glyphmason::imaging {
namespace {

using testing::colours;
using testing::distinctColours;
using testing::pictureOf;

struct MethodCase {
    const char* name;
    ResampleMethod method;

    friend void PrintTo(const MethodCase& c, std::ostream* out) { *out << c.name; }
};

const MethodCase everyMethod[] = {{"NearestNeighbour", ResampleMethod::NearestNeighbour},
                                  {"Bilinear", ResampleMethod::Bilinear},
                                  {"BSpline", ResampleMethod::BSpline},
                                  {"Bicubic", ResampleMethod::Bicubic},
                                  {"Bicubic2", ResampleMethod::Bicubic2},
                                  {"Lanczos", ResampleMethod::Lanczos},
                                  {"Hermite", ResampleMethod::Hermite}};

class ResampleMethods : public ::testing::TestWithParam<MethodCase> {};

TEST_P(ResampleMethods, GiveExactSizeAndKeepDepth) {
    const Raster trueColour = distinctColours(7, 5);
    const Raster indexed = testing::indexedRamp(32, 32, 4);
    // Against the 7 x 5 source these sizes grow both axes, shrink one while growing the other,
    // shrink both, and keep the size. The first entry names the pair type for the bare braces
    // after it.
    for (const auto& [width, height] : {std::pair{24, 24}, {3, 40}, {1, 1}, {7, 5}}) {
        const Raster stretched = resample(trueColour, width, height, GetParam().method);
        EXPECT_EQ(stretched.width(), width);
        EXPECT_EQ(stretched.height(), height);
        EXPECT_EQ(stretched.bitsPerPixel(), 24);
        // Growing samples beyond the border, yet a source without an alpha plane must not gain
        // one.
        EXPECT_FALSE(stretched.hasAlpha());

        const Raster palette = resample(indexed, width, height, GetParam().method);
        EXPECT_EQ(palette.width(), width);
        EXPECT_EQ(palette.bitsPerPixel(), 4);
        EXPECT_EQ(palette.palette(), indexed.palette());
    }
}

// Shrinking averages the covered area whatever the method: 2 x 2 blocks here, and for 3 -> 2 the
// weights 1 and 1/2 of the covered pixels.
TEST_P(ResampleMethods, ShrinkingAveragesTheCoveredArea) {
    const Raster blocks = pictureOf(
        false, 4,
        {{10, 0, 0}, {30, 0, 0}, {100, 0, 0}, {100, 0, 0}, {50, 0, 0}, {70, 0, 0}, {100, 0, 0}, {200, 0, 0}});
    const Raster thirds = pictureOf(false, 3, {{0, 0, 0}, {90, 0, 0}, {180, 0, 0}});

    // Four wide and two high, so each target pixel covers a 2 x 2 block: (10 + 30 + 50 + 70) / 4 =
    // 40 and (100 + 100 + 100 + 200) / 4 = 125.
    EXPECT_EQ(colours(resample(blocks, 2, 1, GetParam().method)),
              (std::vector<Rgb>{{40, 0, 0}, {125, 0, 0}}));
    // Each target pixel covers 1.5 source pixels: (0 + 90 / 2) / 1.5 = 30 and (90 / 2 + 180) / 1.5
    // = 150.
    EXPECT_EQ(colours(resample(thirds, 2, 1, GetParam().method)),
              (std::vector<Rgb>{{30, 0, 0}, {150, 0, 0}}));
}

INSTANTIATE_TEST_SUITE_P(Every, ResampleMethods, ::testing::ValuesIn(everyMethod),
                         glyphmason::testing::caseName);

// At equal size the target centres fall on the source centres, so these methods must give a
// pixel's own centre the whole weight and its neighbours none. A B-spline spreads weight to the
// neighbours and would soften the picture, so BSpline is not listed; neither is Bicubic2.
TEST(Resample, InterpolatingMethodsKeepTheSameSize) {
    const Raster picture = distinctColours(6, 4);
    for (const ResampleMethod method :
         {ResampleMethod::NearestNeighbour, ResampleMethod::Bilinear, ResampleMethod::Bicubic,
          ResampleMethod::Lanczos, ResampleMethod::Hermite}) {
        EXPECT_EQ(colours(resample(picture, 6, 4, method)), colours(picture)) << int(method);
    }
}

TEST(Resample, NearestNeighbourRepeatsPixels) {
    const Raster picture = pictureOf(false, 2, {{1, 1, 1}, {2, 2, 2}});
    EXPECT_EQ(colours(resample(picture, 4, 2, ResampleMethod::NearestNeighbour)),
              (std::vector<Rgb>{
                  {1, 1, 1}, {1, 1, 1}, {2, 2, 2}, {2, 2, 2}, {1, 1, 1}, {1, 1, 1}, {2, 2, 2}, {2, 2, 2}}));
}

TEST(Resample, BilinearInterpolatesBetweenPixelCentres) {
    const Raster picture = pictureOf(false, 2, {{0, 0, 0}, {200, 0, 0}});
    // The target centres lie at -0.25, 0.25, 0.75 and 1.25 in source pixels, so the inner two mix
    // to 50 and 150. The outer two lose a quarter of their weight outside the picture; dividing by
    // the weight that remains keeps them at 0 and 200 instead of darkening them.
    EXPECT_EQ(colours(resample(picture, 4, 1, ResampleMethod::Bilinear)),
              (std::vector<Rgb>{{0, 0, 0}, {50, 0, 0}, {150, 0, 0}, {200, 0, 0}}));
}

// Bilinear 2 -> 4: the first target centre lies a quarter pixel before the source, so a quarter of
// its weight along each axis falls outside and is transparent.
TEST(Resample, SamplesOutsideTheSourceAreTransparent) {
    Raster picture = pictureOf(false, 2, {{200, 100, 50}, {200, 100, 50}, {200, 100, 50}, {200, 100, 50}});
    picture.createOpaqueAlpha();

    const Raster stretched = resample(picture, 4, 4, ResampleMethod::Bilinear);

    ASSERT_TRUE(stretched.hasAlpha());
    EXPECT_EQ(stretched.alphaAt(0, 0), 143); // 255 * 0.75 * 0.75
    EXPECT_EQ(stretched.alphaAt(1, 0), 191); // 255 * 0.75
    EXPECT_EQ(stretched.alphaAt(1, 1), 255);
    // The missing weight shows in the alpha alone: the colour is not pulled towards black at the
    // corner.
    EXPECT_EQ(stretched.pixel(0, 0), (Rgb{200, 100, 50}));
}

TEST(Resample, TransparentPixelsDoNotBleedColour) {
    Raster picture = pictureOf(false, 2, {{255, 0, 0}, {0, 0, 255}});
    picture.createOpaqueAlpha();
    picture.setAlphaAt(1, 0, 0);

    const Raster shrunk = resample(picture, 1, 1, ResampleMethod::Bicubic);

    // Blue is fully clear and adds nothing, so the result is pure red rather than purple. Half the
    // area is covered, and 255 / 2 = 127.5 rounds to 128.
    EXPECT_EQ(shrunk.pixel(0, 0), (Rgb{255, 0, 0}));
    EXPECT_EQ(shrunk.alphaAt(0, 0), 128);
}

TEST(Resample, IndexedPictureMapsToPaletteAndKeepsTransparentIndex) {
    // Entry 0 is the transparent one; the left column is transparent, the rest red and blue.
    Raster picture = Raster::create(4, 4, 4);
    // Entry 3 is the even mix of red and blue, a tempting match if colours from separate blocks
    // were blended or the transparent magenta leaked in.
    picture.setPalette({{255, 0, 255}, {255, 0, 0}, {0, 0, 255}, {128, 0, 128}});
    picture.setTransparentIndex(0);
    picture.setTransparentColour(Rgb{255, 0, 255});
    for (int y = 0; y < 4; ++y) {
        picture.setIndex(0, y, 0);
        picture.setIndex(1, y, 1);
        picture.setIndex(2, y, 2);
        picture.setIndex(3, y, 2);
    }

    const Raster shrunk = resample(picture, 2, 2, ResampleMethod::Bilinear);

    EXPECT_EQ(shrunk.bitsPerPixel(), 4);
    EXPECT_EQ(shrunk.transparentIndex(), 0);
    // Left: half transparent, half red -> red (the transparent entry is never a colour match).
    EXPECT_EQ(shrunk.index(0, 0), 1);
    // Columns 2 and 3 are both blue, so this block has one colour and no transparency.
    EXPECT_EQ(shrunk.index(1, 1), 2);

    // The picture's first column is already clear, so after these writes the whole top left block
    // is. With no colour left to match, the result must be the transparent entry and not some
    // nearest colour.
    Raster mostlyClear = picture;
    mostlyClear.setIndex(1, 0, 0);
    mostlyClear.setIndex(1, 1, 0);
    mostlyClear.setIndex(0, 1, 0);
    EXPECT_EQ(resample(mostlyClear, 2, 2, ResampleMethod::Bilinear).index(0, 0), 0);
}

TEST(Resample, MixedColoursMapToNearestEntry) {
    Raster picture = Raster::create(2, 1, 8);
    picture.setPalette({{0, 0, 0}, {255, 255, 255}, {120, 120, 120}});
    picture.setIndex(0, 0, 0);
    picture.setIndex(1, 0, 1);

    const Raster shrunk = resample(picture, 1, 1, ResampleMethod::Bilinear);

    // Black and white average to about 128 in each channel, which is 8 from the grey entry and 127
    // or more from the other two.
    EXPECT_EQ(shrunk.index(0, 0), 2);
}

// The area average of a shrink computed directly, in double precision, from the covered fraction of
// every source pixel along each axis; an axis that grows takes the nearest source pixel, as the
// nearest neighbour method does.
std::vector<std::vector<double>> directWeights(int source, int target) {
    const auto rows = std::size_t(target);
    const auto columns = std::size_t(source);
    std::vector<std::vector<double>> weights(rows, std::vector<double>(columns, 0.0));
    const double scale = double(source) / double(target);
    for (int t = 0; t < target; ++t) {
        if (target >= source) {
            // Also taken when the sizes are equal, where it gives each pixel itself. For 3 -> 24
            // the last target gives int(23.5 * 0.125) = 2; the minimum keeps rounding from
            // stepping past the last source pixel.
            weights[std::size_t(t)][std::size_t(std::min(source - 1, int((t + 0.5) * scale)))] = 1.0;
            continue;
        }
        for (int s = 0; s < source; ++s) {
            // The overlap of the target's span with source pixel s, negative when they do not
            // touch, hence the clamp to zero below. For 3 -> 2 and target 0 the span is 0 to 1.5:
            // the overlaps are 1, 0.5 and -0.5, giving weights 2/3, 1/3 and 0. Dividing by the
            // scale makes a row add up to 1.
            const double covered = std::min((t + 1) * scale, s + 1.0) - std::max(t * scale, double(s));
            weights[std::size_t(t)][std::size_t(s)] = std::max(0.0, covered) / scale;
        }
    }
    return weights;
}

struct ShrinkCase {
    int sourceWidth;
    int sourceHeight;
    int width;
    int height;
    bool withAlpha;
};

// Used as the test's name, for example "32x32To24x24WithAlpha". The suffix keeps apart the two
// cases that share their sizes.
void PrintTo(const ShrinkCase& c, std::ostream* out) {
    *out << c.sourceWidth << "x" << c.sourceHeight << "To" << c.width << "x" << c.height
         << (c.withAlpha ? "WithAlpha" : "");
}

class DirectShrink : public ::testing::TestWithParam<ShrinkCase> {};

TEST_P(DirectShrink, MatchesTheAreaAverageComputedDirectly) {
    const ShrinkCase& c = GetParam();
    Raster picture = Raster::create(c.sourceWidth, c.sourceHeight, 24);
    if (c.withAlpha) {
        picture.createOpaqueAlpha();
    }
    for (int y = 0; y < c.sourceHeight; ++y) {
        for (int x = 0; x < c.sourceWidth; ++x) {
            picture.setPixel(x, y,
                             Rgb{std::uint8_t(x * 7 + y), std::uint8_t(y * 13), std::uint8_t((x * y) % 256)});
            // Ignored when there is no alpha plane, so one loop serves both kinds of case. Along a
            // row every third pixel is clear and the others have an alpha of 255 - x, at least 216
            // for the widest source.
            picture.setAlphaAt(x, y, std::uint8_t((x + 2 * y) % 3 == 0 ? 0 : 255 - x));
        }
    }

    // The method does not matter on a shrinking axis. On the axis that grows it does, and
    // directWeights follows this same method there, so the two must be changed together.
    const Raster shrunk = resample(picture, c.width, c.height, ResampleMethod::NearestNeighbour);

    ASSERT_EQ(shrunk.width(), c.width);
    ASSERT_EQ(shrunk.height(), c.height);
    ASSERT_EQ(shrunk.hasAlpha(), c.withAlpha);
    const auto across = directWeights(c.sourceWidth, c.width);
    const auto down = directWeights(c.sourceHeight, c.height);
    for (int ty = 0; ty < c.height; ++ty) {
        for (int tx = 0; tx < c.width; ++tx) {
            double red = 0, green = 0, blue = 0, coverage = 0;
            for (int y = 0; y < c.sourceHeight; ++y) {
                for (int x = 0; x < c.sourceWidth; ++x) {
                    const double weight =
                        across[std::size_t(tx)][std::size_t(x)] * down[std::size_t(ty)][std::size_t(y)];
                    // Without an alpha plane alphaAt gives 255, so this is the plain weight and
                    // the coverage adds up to 1.
                    const double alpha = weight * picture.alphaAt(x, y) / 255.0;
                    red += alpha * picture.pixel(x, y).red;
                    green += alpha * picture.pixel(x, y).green;
                    blue += alpha * picture.pixel(x, y).blue;
                    coverage += alpha;
                }
            }
            const Rgb colour = shrunk.pixel(tx, ty);
            // The division needs some coverage: each target pixel touches at least two
            // neighbouring columns, and of those at most one is clear in a row. The tolerance of
            // one level leaves room for rounding to whole bytes.
            EXPECT_NEAR(colour.red, red / coverage, 1.0) << tx << "," << ty;
            EXPECT_NEAR(colour.green, green / coverage, 1.0) << tx << "," << ty;
            EXPECT_NEAR(colour.blue, blue / coverage, 1.0) << tx << "," << ty;
            EXPECT_NEAR(shrunk.alphaAt(tx, ty), 255.0 * coverage, 1.0) << tx << "," << ty;
        }
    }
}

// The export's own case, shapes that shrink the two axes differently, and one axis that grows.
INSTANTIATE_TEST_SUITE_P(Shapes, DirectShrink,
                         ::testing::Values(ShrinkCase{32, 32, 24, 24, true},
                                           ShrinkCase{32, 32, 24, 24, false},
                                           ShrinkCase{33, 17, 24, 12, true}, ShrinkCase{5, 64, 1, 16, true},
                                           ShrinkCase{40, 3, 24, 8, true}),
                         ::testing::PrintToStringParamName());

// Bad input is answered with an invalid raster, both for an empty source and for a target size
// below one, so callers have to check isValid.
TEST(Resample, InvalidInputGivesInvalidPicture) {
    EXPECT_FALSE(resample(Raster{}, 4, 4, ResampleMethod::Bicubic).isValid());
    EXPECT_FALSE(resample(distinctColours(2, 2), 0, 4, ResampleMethod::Bicubic).isValid());
}

} // namespace
} // namespace glyphmason::imaging
