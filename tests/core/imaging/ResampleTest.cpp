/*
 * Resizes small generated and hand-written pictures with resample and checks the size, colours,
 * alpha and palette indices that come back. Some tests run once for each method in the tables
 * below, others once for each shape, and the rest check a single worked case. Enlarging is judged
 * mainly by what happens at the edges, shrinking by the area average, and nearest neighbour by
 * exact copies of source pixels. Expected values are literals, come from the source picture, or
 * are computed by nearestSource and directWeights without calling resample. The tests share
 * constant tables but no changing state, so they can run in any order.
 */
#include "imaging/Transform.h"
#include "support/CaseNames.h"
#include "support/Pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <vector>

namespace glyphmason::imaging {
namespace {

using testing::colours;
using testing::distinctColours;
using testing::pictureOf;

// Pairs a method with a label. GoogleTest finds PrintTo by argument-dependent lookup, so a failing
// case shows the label instead of the bytes of the struct; the direct area test also puts the
// label into its messages.
struct MethodCase {
    const char* name;
    ResampleMethod method;

    friend void PrintTo(const MethodCase& c, std::ostream* out) { *out << c.name; }
};

// A method added to ResampleMethod gets no run in the parameterised tests until it is listed here,
// and in averagingMethods as well if it averages when shrinking.
const MethodCase everyMethod[] = {{"NearestNeighbour", ResampleMethod::NearestNeighbour},
                                  {"Bilinear", ResampleMethod::Bilinear},
                                  {"BSpline", ResampleMethod::BSpline},
                                  {"Bicubic", ResampleMethod::Bicubic},
                                  {"Bicubic2", ResampleMethod::Bicubic2},
                                  {"Lanczos", ResampleMethod::Lanczos},
                                  {"Hermite", ResampleMethod::Hermite}};

// The methods that average the covered area when shrinking: all but nearest neighbour.
const MethodCase averagingMethods[] = {
    {"Bilinear", ResampleMethod::Bilinear}, {"BSpline", ResampleMethod::BSpline},
    {"Bicubic", ResampleMethod::Bicubic},   {"Bicubic2", ResampleMethod::Bicubic2},
    {"Lanczos", ResampleMethod::Lanczos},   {"Hermite", ResampleMethod::Hermite}};

// The two fixtures hold no state. They are separate types so that each takes its own table: the
// averaging expectations would fail for nearest neighbour, which copies one source pixel.
class ResampleMethods : public ::testing::TestWithParam<MethodCase> {};
class AveragingMethods : public ::testing::TestWithParam<MethodCase> {};

TEST_P(ResampleMethods, GiveExactSizeAndKeepDepth) {
    const Raster trueColour = distinctColours(7, 5);
    const Raster indexed = testing::indexedRamp(32, 32, 4);
    // The same sizes mean different work for the two sources: 24 x 24 enlarges the 7 x 5 picture
    // but shrinks the 32 x 32 one, 3 x 40 shrinks one axis while the other grows, and 7 x 5 leaves
    // the true colour picture at its own size.
    for (const auto& [width, height] : {std::pair{24, 24}, {3, 40}, {1, 1}, {7, 5}}) {
        const Raster stretched = resample(trueColour, width, height, GetParam().method);
        EXPECT_EQ(stretched.width(), width);
        EXPECT_EQ(stretched.height(), height);
        EXPECT_EQ(stretched.bitsPerPixel(), 24);
        EXPECT_FALSE(stretched.hasAlpha());

        // An indexed picture has to come back with the same depth and an identical palette, so
        // blended colours must be mapped to existing entries and no entry may be added, dropped or
        // reordered.
        const Raster palette = resample(indexed, width, height, GetParam().method);
        EXPECT_EQ(palette.width(), width);
        EXPECT_EQ(palette.bitsPerPixel(), 4);
        EXPECT_EQ(palette.palette(), indexed.palette());
    }
}

// Shrinking averages the covered area: 2 x 2 blocks here, and for 3 -> 2 the weights 1 and 1/2 of the
// covered pixels.
TEST_P(AveragingMethods, ShrinkingAveragesTheCoveredArea) {
    // Two rows of four pixels. The left block averages (10 + 30 + 50 + 70) / 4 = 40 and the right
    // one (100 + 100 + 100 + 200) / 4 = 125.
    const Raster blocks = pictureOf(
        false, 4,
        {{10, 0, 0}, {30, 0, 0}, {100, 0, 0}, {100, 0, 0}, {50, 0, 0}, {70, 0, 0}, {100, 0, 0}, {200, 0, 0}});
    // Each target pixel covers 1.5 source pixels: (0 * 1 + 90 * 0.5) / 1.5 = 30 and (90 * 0.5 +
    // 180 * 1) / 1.5 = 150. The middle pixel is shared by both.
    const Raster thirds = pictureOf(false, 3, {{0, 0, 0}, {90, 0, 0}, {180, 0, 0}});

    EXPECT_EQ(colours(resample(blocks, 2, 1, GetParam().method)),
              (std::vector<Rgb>{{40, 0, 0}, {125, 0, 0}}));
    EXPECT_EQ(colours(resample(thirds, 2, 1, GetParam().method)),
              (std::vector<Rgb>{{30, 0, 0}, {150, 0, 0}}));
}

// A picture with an alpha plane: distinct colours, alpha 255 everywhere but where `alphaAt` says.
template <typename AlphaOf> Raster withAlpha(int width, int height, AlphaOf alphaAt) {
    Raster picture = distinctColours(width, height);
    picture.createOpaqueAlpha();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.setAlphaAt(x, y, alphaAt(x, y));
        }
    }
    return picture;
}

// One resize from a source size to a target size. Tests that build a fixed 16 x 16 picture must
// skip the entries with other source sizes.
struct Enlargement {
    int sourceWidth;
    int sourceHeight;
    int width;
    int height;
};

// Factors just above 1, between 1 and 2, 2, the 16 -> 48 of a toolbar icon, the largest cell, two
// factors in one picture, and sources so small that most taps fall outside them.
constexpr Enlargement enlargements[] = {{16, 16, 17, 17}, {16, 16, 24, 24},   {16, 16, 32, 32},
                                        {16, 16, 48, 48}, {16, 16, 256, 256}, {16, 16, 48, 20},
                                        {1, 1, 16, 16},   {3, 2, 40, 7}};

// An edge sample repeats the edge pixel: an opaque picture stays opaque to its border.
TEST_P(ResampleMethods, EnlargingKeepsAnOpaquePictureOpaque) {
    for (const Enlargement& e : enlargements) {
        const Raster picture =
            withAlpha(e.sourceWidth, e.sourceHeight, [](int, int) { return std::uint8_t{255}; });

        const Raster enlarged = resample(picture, e.width, e.height, GetParam().method);

        // The alpha plane must survive even though every value in it is 255; a result that dropped
        // it as redundant would fail here.
        ASSERT_TRUE(enlarged.hasAlpha());
        for (int y = 0; y < e.height; ++y) {
            for (int x = 0; x < e.width; ++x) {
                ASSERT_EQ(enlarged.alphaAt(x, y), 255)
                    << e.sourceWidth << "x" << e.sourceHeight << " to " << e.width << "x" << e.height
                    << " at " << x << ", " << y;
            }
        }
    }
}

// With one source pixel every tap lands on it, so the weights must add up to exactly one after
// rounding. The partial alpha makes this strict for colour too: 200 * 90 / 255 is 70.6, and
// rounding that to 71 before dividing the alpha out again would give 201 instead of 200.
TEST_P(ResampleMethods, EnlargingOnePixelRepeatsItExactly) {
    Raster dot = pictureOf(false, 1, {{200, 100, 50}});
    dot.createOpaqueAlpha();
    dot.setAlphaAt(0, 0, 90);

    const Raster enlarged = resample(dot, 16, 16, GetParam().method);

    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            ASSERT_EQ(enlarged.pixel(x, y), (Rgb{200, 100, 50})) << x << ", " << y;
            ASSERT_EQ(enlarged.alphaAt(x, y), 90) << x << ", " << y;
        }
    }
}

// A border wider than any kernel reaches from the edge (three source pixels) stays transparent on the
// outer ring of the enlarged picture, and the opaque middle stays opaque.
TEST_P(ResampleMethods, EnlargingKeepsATransparentBorderTransparent) {
    // Leaves columns and rows 4 to 11 opaque, an 8 x 8 middle inside a border four pixels wide.
    const auto inBorder = [](int x, int y) { return x < 4 || y < 4 || x >= 12 || y >= 12; };
    const Raster picture =
        withAlpha(16, 16, [&](int x, int y) { return inBorder(x, y) ? std::uint8_t{0} : std::uint8_t{255}; });
    for (const Enlargement& e : enlargements) {
        // The picture above is 16 x 16, so the 1 x 1 and 3 x 2 entries do not describe it.
        if (e.sourceWidth != 16) {
            continue;
        }
        const Raster enlarged = resample(picture, e.width, e.height, GetParam().method);

        for (int x = 0; x < e.width; ++x) {
            ASSERT_EQ(enlarged.alphaAt(x, 0), 0) << e.width << "x" << e.height << " top " << x;
            ASSERT_EQ(enlarged.alphaAt(x, e.height - 1), 0) << e.width << "x" << e.height << " bottom " << x;
        }
        for (int y = 0; y < e.height; ++y) {
            ASSERT_EQ(enlarged.alphaAt(0, y), 0) << e.width << "x" << e.height << " left " << y;
            ASSERT_EQ(enlarged.alphaAt(e.width - 1, y), 0) << e.width << "x" << e.height << " right " << y;
        }
        // The middle is far enough from the border for full opacity. For 16 -> 48, target 24 has
        // its centre at 24.5 / 3 - 0.5 = 7.67, and three source pixels either way reach from 4.67
        // to 10.67, inside the opaque 4 to 11.
        EXPECT_EQ(enlarged.alphaAt(e.width / 2, e.height / 2), 255) << e.width << "x" << e.height;
    }
}

// Where no tap reaches past the edge, a pixel is what it always was: the same picture inside a margin
// of other pixels, enlarged by the same factor, gives the same pixel at the same place. Factors 2 and
// 4 put the centres of both on the same exact positions.
TEST_P(ResampleMethods, InteriorPixelsDoNotDependOnTheEdge) {
    constexpr int size = 16;
    constexpr int margin = 4;
    // Alpha varies from pixel to pixel, with 0 among the values, so the comparison also covers the
    // weighting of colour by alpha. The frame uses another formula, which makes its margin differ
    // from the repeated edge of the inner picture.
    const auto alphaOf = [](int x, int y) { return std::uint8_t((x * 37 + y * 91) % 256); };
    const Raster inner = withAlpha(size, size, alphaOf);
    Raster framed = withAlpha(size + 2 * margin, size + 2 * margin,
                              [](int x, int y) { return std::uint8_t((x * 53 + y * 29 + 7) % 256); });
    // Source pixel (x, y) of the inner picture becomes (x + 4, y + 4) of the framed one; the four
    // pixels around it keep their own values.
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            framed.setPixel(x + margin, y + margin, inner.pixel(x, y));
            framed.setAlphaAt(x + margin, y + margin, inner.alphaAt(x, y));
        }
    }
    for (const int factor : {2, 4}) {
        const Raster small = resample(inner, size * factor, size * factor, GetParam().method);
        const Raster large =
            resample(framed, (size + 2 * margin) * factor, (size + 2 * margin) * factor, GetParam().method);
        // Target pixels whose centre lies at least three source pixels inside the edge.
        const auto interior = [&](int t) {
            // Target centre in source coordinates, where whole numbers are pixel centres. At
            // factor 2, target 6 lies at 2.75 and is left out, while target 7 lies at 3.25 and is
            // compared. The upper bound mirrors the lower: the last pixel is 15, and 15 - 3 = 12.
            const double centre = (t + 0.5) / factor - 0.5;
            return centre >= 3.0 && centre <= size - 4.0;
        };
        int compared = 0;
        for (int y = 0; y < size * factor; ++y) {
            for (int x = 0; x < size * factor; ++x) {
                if (!interior(x) || !interior(y)) {
                    continue;
                }
                // The margin is enlarged too, so the offset is margin * factor: 8 target pixels at
                // factor 2 and 16 at factor 4.
                const int lx = x + margin * factor;
                const int ly = y + margin * factor;
                ASSERT_EQ(small.alphaAt(x, y), large.alphaAt(lx, ly)) << factor << ": " << x << ", " << y;
                // The colour beneath a fully transparent pixel does not show, so the two results
                // may differ there.
                if (small.alphaAt(x, y) > 0) {
                    ASSERT_EQ(small.pixel(x, y), large.pixel(lx, ly)) << factor << ": " << x << ", " << y;
                }
                ++compared;
            }
        }
        // Guards against an interior test that rejects everything, which would let the loops pass
        // without one comparison. At factor 2 the targets 7 to 24 qualify on each axis, 18 * 18 =
        // 324 pixels.
        EXPECT_GT(compared, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Every, ResampleMethods, ::testing::ValuesIn(everyMethod),
                         glyphmason::testing::caseName);
INSTANTIATE_TEST_SUITE_P(Every, AveragingMethods, ::testing::ValuesIn(averagingMethods),
                         glyphmason::testing::caseName);

// The source pixel under a target pixel's centre along one axis.
int nearestSource(int target, int source, int targetSize) {
    // For 40 -> 16, target 1 gives 1.5 * 40 / 16 = 3.75, so source pixel 3. The cast truncates,
    // which is rounding down because the value is not negative. The minimum keeps the index in
    // range should the floating-point product round up to the source size.
    return std::min(source - 1, int((target + 0.5) * double(source) / double(targetSize)));
}

struct NearestCase {
    int sourceWidth;
    int sourceHeight;
    int width;
    int height;
};

// The text becomes the test's name through PrintToStringParamName, so it must be unique within the
// suite and hold just letters and digits, for example 33x17To24x12.
void PrintTo(const NearestCase& c, std::ostream* out) {
    *out << c.sourceWidth << "x" << c.sourceHeight << "To" << c.width << "x" << c.height;
}

class NearestShrink : public ::testing::TestWithParam<NearestCase> {};

// Pixel art keeps hard edges: every pixel is one of the source's, colour and alpha, in true colour and
// in a palette with a transparent index.
TEST_P(NearestShrink, TakesExactSourcePixels) {
    const NearestCase& c = GetParam();
    // Fully transparent pixels sit among others whose alpha runs from 56 to 255, so averaging
    // neighbours, or weighting them by alpha, would show up as a value that the chosen source
    // pixel does not have.
    const Raster trueColour = withAlpha(c.sourceWidth, c.sourceHeight, [](int x, int y) {
        return std::uint8_t((x + 2 * y) % 3 == 0 ? 0 : 255 - (x * 5 + y) % 200);
    });
    Raster indexed = testing::indexedRamp(c.sourceWidth, c.sourceHeight, 8);
    indexed.setTransparentIndex(5);

    const Raster shrunk = resample(trueColour, c.width, c.height, ResampleMethod::NearestNeighbour);
    const Raster shrunkIndexed = resample(indexed, c.width, c.height, ResampleMethod::NearestNeighbour);

    ASSERT_EQ(shrunk.width(), c.width);
    ASSERT_EQ(shrunk.height(), c.height);
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            const int sx = nearestSource(x, c.sourceWidth, c.width);
            const int sy = nearestSource(y, c.sourceHeight, c.height);
            ASSERT_EQ(shrunk.alphaAt(x, y), trueColour.alphaAt(sx, sy)) << x << ", " << y;
            if (shrunk.alphaAt(x, y) > 0) {
                ASSERT_EQ(shrunk.pixel(x, y), trueColour.pixel(sx, sy)) << x << ", " << y;
            }
            // Compares the index and not the colour, so the transparent index 5 must be copied
            // like any other instead of being replaced by the closest visible entry.
            ASSERT_EQ(shrunkIndexed.index(x, y), indexed.index(sx, sy)) << x << ", " << y;
        }
    }
}

// Whole and broken factors, the two axes shrunk differently, one axis that grows, a large icon into a
// small cell.
INSTANTIATE_TEST_SUITE_P(Shapes, NearestShrink,
                         ::testing::Values(NearestCase{48, 48, 16, 16}, NearestCase{40, 40, 16, 16},
                                           NearestCase{33, 17, 24, 12}, NearestCase{40, 3, 24, 8},
                                           NearestCase{256, 256, 16, 16}),
                         ::testing::PrintToStringParamName());

TEST(Resample, NearestNeighbourKeepsTwoColourPixelArtToTwoColours) {
    // 4 x 4 blocks of black and white shrunk by a broken factor, which covers blocks partly: every
    // pixel black or white, none grey.
    Raster checks = Raster::create(32, 32, 24);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            checks.setPixel(x, y, (x / 4 + y / 4) % 2 == 0 ? Rgb{0, 0, 0} : Rgb{255, 255, 255});
        }
    }

    const std::vector<Rgb> nearest = colours(resample(checks, 6, 6, ResampleMethod::NearestNeighbour));
    const std::vector<Rgb> bicubic = colours(resample(checks, 6, 6, ResampleMethod::Bicubic));

    EXPECT_TRUE(std::all_of(nearest.begin(), nearest.end(), [](Rgb c) {
        return c == Rgb{0, 0, 0} || c == Rgb{255, 255, 255};
    }));
    // The averaging methods do blend.
    EXPECT_FALSE(std::all_of(bicubic.begin(), bicubic.end(), [](Rgb c) {
        return c == Rgb{0, 0, 0} || c == Rgb{255, 255, 255};
    }));
}

// Goes beyond the size: resampling to the picture's own dimensions must return every colour
// unchanged, as each target centre falls exactly on a source centre. BSpline and Bicubic2 are not
// in the list, so this test does not hold them to it.
TEST(Resample, InterpolatingMethodsKeepTheSameSize) {
    const Raster picture = distinctColours(6, 4);
    for (const ResampleMethod method :
         {ResampleMethod::NearestNeighbour, ResampleMethod::Bilinear, ResampleMethod::Bicubic,
          ResampleMethod::Lanczos, ResampleMethod::Hermite}) {
        EXPECT_EQ(colours(resample(picture, 6, 4, method)), colours(picture)) << int(method);
    }
}

TEST(Resample, NearestNeighbourRepeatsPixels) {
    // One row of two pixels becomes two rows of four. The expected list runs row by row, which is
    // why the pattern 1, 1, 2, 2 appears twice.
    const Raster picture = pictureOf(false, 2, {{1, 1, 1}, {2, 2, 2}});
    EXPECT_EQ(colours(resample(picture, 4, 2, ResampleMethod::NearestNeighbour)),
              (std::vector<Rgb>{
                  {1, 1, 1}, {1, 1, 1}, {2, 2, 2}, {2, 2, 2}, {1, 1, 1}, {1, 1, 1}, {2, 2, 2}, {2, 2, 2}}));
}

TEST(Resample, BilinearInterpolatesBetweenPixelCentres) {
    // The four target centres lie at -0.25, 0.25, 0.75 and 1.25 in source coordinates. The outer
    // two are past the pixel centres and repeat the edge, 0 and 200; the inner two give 0.25 * 200
    // = 50 and 0.75 * 200 = 150.
    const Raster picture = pictureOf(false, 2, {{0, 0, 0}, {200, 0, 0}});
    EXPECT_EQ(colours(resample(picture, 4, 1, ResampleMethod::Bilinear)),
              (std::vector<Rgb>{{0, 0, 0}, {50, 0, 0}, {150, 0, 0}, {200, 0, 0}}));
}

TEST(Resample, TransparentPixelsDoNotBleedColour) {
    Raster picture = pictureOf(false, 2, {{255, 0, 0}, {0, 0, 255}});
    picture.createOpaqueAlpha();
    picture.setAlphaAt(1, 0, 0);

    const Raster shrunk = resample(picture, 1, 1, ResampleMethod::Bicubic);

    EXPECT_EQ(shrunk.pixel(0, 0), (Rgb{255, 0, 0}));
    EXPECT_EQ(shrunk.alphaAt(0, 0), 128);
}

TEST(Resample, IndexedPictureMapsToPaletteAndKeepsTransparentIndex) {
    // Entry 0 is the transparent one; the left column is transparent, the rest red and blue.
    Raster picture = Raster::create(4, 4, 4);
    // Entry 3 is used by no pixel and acts as a lure. If the magenta of the transparent entry were
    // averaged with red, the result of 255, 0, 128 would be closer to entry 3 than to red by plain
    // RGB distance.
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
    // The right half is solid blue, so its blocks must keep index 2.
    EXPECT_EQ(shrunk.index(1, 1), 2);

    // With these changes the top left 2 x 2 block is entirely index 0. It has no visible colour to
    // match, so the result must be the transparent index, whereas the half transparent block above
    // still counted as red.
    Raster mostlyClear = picture;
    mostlyClear.setIndex(1, 0, 0);
    mostlyClear.setIndex(1, 1, 0);
    mostlyClear.setIndex(0, 1, 0);
    EXPECT_EQ(resample(mostlyClear, 2, 2, ResampleMethod::Bilinear).index(0, 0), 0);
}

// Black and white average to 127.5. The closest entry is the grey 120 at index 2, which neither
// source pixel uses, so the match has to search the whole palette and not just the entries under
// the target pixel.
TEST(Resample, MixedColoursMapToNearestEntry) {
    Raster picture = Raster::create(2, 1, 8);
    picture.setPalette({{0, 0, 0}, {255, 255, 255}, {120, 120, 120}});
    picture.setIndex(0, 0, 0);
    picture.setIndex(1, 0, 1);

    const Raster shrunk = resample(picture, 1, 1, ResampleMethod::Bilinear);

    EXPECT_EQ(shrunk.index(0, 0), 2);
}

// The area average of a shrink computed directly, in double precision, from the covered fraction of
// every source pixel along each axis.
std::vector<std::vector<double>> directWeights(int source, int target) {
    const auto rows = std::size_t(target);
    const auto columns = std::size_t(source);
    std::vector<std::vector<double>> weights(rows, std::vector<double>(columns, 0.0));
    const double scale = double(source) / double(target);
    for (int t = 0; t < target; ++t) {
        for (int s = 0; s < source; ++s) {
            // Length of the overlap between the target's span and the source pixel's span. It
            // comes out negative when they do not touch: for 3 -> 2, target 0 and source 2 give
            // 1.5 - 2 = -0.5, which the next line turns into 0.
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

// The suffix is needed for uniqueness: two of the shapes are both 32x32To24x24 and differ just in
// alpha, and GoogleTest does not accept two cases of the same name.
void PrintTo(const ShrinkCase& c, std::ostream* out) {
    *out << c.sourceWidth << "x" << c.sourceHeight << "To" << c.width << "x" << c.height
         << (c.withAlpha ? "WithAlpha" : "");
}

class DirectShrink : public ::testing::TestWithParam<ShrinkCase> {};

// Sums alpha-weighted colour over the whole source for each target pixel, then divides by the
// summed coverage to get the plain colour back. Each target pixel must therefore cover something
// that is not fully transparent, or the division is 0 / 0.
void expectAreaAverage(const Raster& picture, const Raster& shrunk, const char* method) {
    const int width = shrunk.width();
    const int height = shrunk.height();
    const auto across = directWeights(picture.width(), width);
    const auto down = directWeights(picture.height(), height);
    for (int ty = 0; ty < height; ++ty) {
        for (int tx = 0; tx < width; ++tx) {
            double red = 0, green = 0, blue = 0, coverage = 0;
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    // The two axes are independent, so a pixel's share is the product of both. For
                    // 32 -> 24 the axis weights of target 0 are 3/4 and 1/4, which gives source
                    // (0, 0) a share of 9/16 and source (1, 1) a share of 1/16.
                    const double weight =
                        across[std::size_t(tx)][std::size_t(x)] * down[std::size_t(ty)][std::size_t(y)];
                    const double alpha = weight * picture.alphaAt(x, y) / 255.0;
                    red += alpha * picture.pixel(x, y).red;
                    green += alpha * picture.pixel(x, y).green;
                    blue += alpha * picture.pixel(x, y).blue;
                    coverage += alpha;
                }
            }
            const Rgb colour = shrunk.pixel(tx, ty);
            // One level of slack covers rounding to whole bytes. EXPECT lets the loop go on, so a
            // failure lists all the pixels that differ and not just the first.
            EXPECT_NEAR(colour.red, red / coverage, 1.0) << method << " " << tx << "," << ty;
            EXPECT_NEAR(colour.green, green / coverage, 1.0) << method << " " << tx << "," << ty;
            EXPECT_NEAR(colour.blue, blue / coverage, 1.0) << method << " " << tx << "," << ty;
            EXPECT_NEAR(shrunk.alphaAt(tx, ty), 255.0 * coverage, 1.0) << method << " " << tx << "," << ty;
        }
    }
}

TEST_P(DirectShrink, MatchesTheAreaAverageComputedDirectly) {
    const ShrinkCase& c = GetParam();
    Raster picture = Raster::create(c.sourceWidth, c.sourceHeight, 24);
    if (c.withAlpha) {
        picture.createOpaqueAlpha();
    }
    for (int y = 0; y < c.sourceHeight; ++y) {
        for (int x = 0; x < c.sourceWidth; ++x) {
            // The values wrap at 256, as in row 20 where 20 * 13 = 260 becomes 4, which puts steep
            // steps between neighbouring rows.
            picture.setPixel(x, y,
                             Rgb{std::uint8_t(x * 7 + y), std::uint8_t(y * 13), std::uint8_t((x * y) % 256)});
            // Of two neighbours in a row at most one satisfies the condition. Every shape shrinks
            // both axes, so each target pixel spans at least two columns and its coverage stays
            // above zero.
            picture.setAlphaAt(x, y, std::uint8_t((x + 2 * y) % 3 == 0 ? 0 : 255 - x));
        }
    }

    // All six methods are held to the same expected values: when both axes shrink, the choice of
    // kernel may not change the result by more than the tolerance.
    for (const MethodCase& method : averagingMethods) {
        const Raster shrunk = resample(picture, c.width, c.height, method.method);
        ASSERT_EQ(shrunk.width(), c.width);
        ASSERT_EQ(shrunk.height(), c.height);
        ASSERT_EQ(shrunk.hasAlpha(), c.withAlpha);
        expectAreaAverage(picture, shrunk, method.name);
    }
}

// The export's own case, shapes that shrink the two axes differently, a thin picture.
INSTANTIATE_TEST_SUITE_P(Shapes, DirectShrink,
                         ::testing::Values(ShrinkCase{32, 32, 24, 24, true},
                                           ShrinkCase{32, 32, 24, 24, false},
                                           ShrinkCase{33, 17, 24, 12, true}, ShrinkCase{5, 64, 1, 16, true},
                                           ShrinkCase{40, 9, 24, 8, true}),
                         ::testing::PrintToStringParamName());

// An empty source or a zero target size is reported through an invalid Raster, so callers have to
// test isValid before they use the result.
TEST(Resample, InvalidInputGivesInvalidPicture) {
    EXPECT_FALSE(resample(Raster{}, 4, 4, ResampleMethod::Bicubic).isValid());
    EXPECT_FALSE(resample(distinctColours(2, 2), 0, 4, ResampleMethod::Bicubic).isValid());
}

} // namespace
} // namespace glyphmason::imaging
