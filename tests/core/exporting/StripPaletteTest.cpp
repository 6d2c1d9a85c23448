/*
 * Checks the reduction of pictures to a palette in two ways: through whole exports at 8 bits per
 * pixel, and by calling indexedCopy directly. The rule running through it is that entry 0 is
 * reserved for the transparent colour when one is needed, and no visible pixel may land on it. The
 * direct tests cover both sides of the palette limit: thousands of colours that must be merged,
 * and a few that must survive exactly.
 */
#include "exporting/StripPalette.h"
#include "support/ExportFixtures.h"
#include "support/FakeUserDialogs.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace glyphmason::exporting {
namespace {

using imaging::Raster;
using imaging::Rgb;
using testing::blue;
using testing::green;
using testing::red;

constexpr Rgb background = session::defaultBackground;

// Three cells of red, green and blue at 8 bits per pixel. The blue picture has one background
// pixel at 5, 5, which lies at column 2 * 24 + 5 = 53 of the strip.
class IndexedStripTest : public testing::StripFixture {
protected:
    void SetUp() override {
        // Set before any test body runs, so each test only changes the transparent box and picks
        // the format.
        controls.numbers[session::bitsPerPixelBox] = 8u;
        Raster blueWithHole = testing::solidPicture(24, 24, blue);
        blueWithHole.setPixel(5, 5, background);
        for (const auto& [name, picture] : {std::pair{"red.bmp", testing::solidPicture(24, 24, red)},
                                            std::pair{"green.bmp", testing::solidPicture(24, 24, green)},
                                            std::pair{"blue.bmp", blueWithHole}}) {
            add(name, picture);
        }
    }
};

TEST_F(IndexedStripTest, AnEightBitStripShowsTheItemsColours) {
    controls.checks[session::transparentBox] = 0;
    compose("strip.bmp");

    const auto strip = testing::readPicture(output.file("strip.bmp"));
    ASSERT_TRUE(strip);
    EXPECT_TRUE(strip->isIndexed()) << "the file keeps a palette";
    // One sample per cell: columns 3, 27 and 50 lie in cells 0, 1 and 2.
    EXPECT_EQ(strip->pixel(3, 3), red);
    EXPECT_EQ(strip->pixel(27, 20), green);
    EXPECT_EQ(strip->pixel(50, 7), blue);
    EXPECT_EQ(strip->pixel(53, 5), background);
}

TEST_F(IndexedStripTest, TheTransparentEntryHoldsOnlyTheBackground) {
    compose("strip.gif");

    const auto strip = testing::readPicture(output.file("strip.gif"));
    ASSERT_TRUE(strip);
    ASSERT_TRUE(strip->isIndexed());
    ASSERT_TRUE(strip->isTransparent());
    for (int y = 0; y < strip->height(); ++y) {
        for (int x = 0; x < strip->width(); ++x) {
            const bool hole = x == 53 && y == 5;
            // The comparison works both ways: the hole must have the transparent index, and every
            // other pixel must not, or it would vanish from the picture.
            ASSERT_EQ(strip->index(x, y) == strip->transparentIndex(), hole) << x << ", " << y;
        }
    }
    EXPECT_EQ(strip->pixel(27, 20), green);
}

// 64 x 64 pixels of 4,096 colours and a corner of the reserved colour.
Raster manyColours(Rgb reserved) {
    Raster picture = Raster::create(64, 64, 24);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Each pixel gets a colour of its own, and the largest value of every channel is 252,
            // so nothing wraps. Red is a multiple of 4, so a reserved colour with red 1 occurs
            // only in the two pixels set afterwards.
            picture.setPixel(x, y, Rgb{std::uint8_t(x * 4), std::uint8_t(y * 4), std::uint8_t((x + y) * 2)});
        }
    }
    picture.setPixel(0, 0, reserved);
    picture.setPixel(1, 0, reserved);
    return picture;
}

// The entries are 2 to the power of the depth, the reserved one included.
struct DepthCase {
    int bitsPerPixel;
    std::size_t entries;
    int largestError; // per channel, between a pixel and its entry
};

void PrintTo(const DepthCase& c, std::ostream* out) {
    *out << "Depth" << c.bitsPerPixel;
}

class IndexedCopyTest : public ::testing::TestWithParam<DepthCase> {};

TEST_P(IndexedCopyTest, ReducesToThePaletteSizeWithTheReservedColourFirst) {
    const DepthCase c = GetParam();
    const Rgb reserved{1, 2, 3};
    const Raster picture = manyColours(reserved);

    // Without a list of hidden pixels, every pixel of the reserved colour counts as reserved.
    const Raster indexed = indexedCopy(picture, c.bitsPerPixel, reserved);

    ASSERT_TRUE(indexed.isIndexed());
    ASSERT_EQ(indexed.palette().size(), c.entries);
    EXPECT_EQ(indexed.palette()[0], reserved);
    int largest = 0;
    std::set<int> used;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const bool isReserved = picture.pixel(x, y) == reserved;
            ASSERT_EQ(indexed.index(x, y) == 0, isReserved) << x << ", " << y;
            const Rgb original = picture.pixel(x, y);
            const Rgb mapped = indexed.pixel(x, y);
            largest =
                std::max({largest, std::abs(original.red - mapped.red),
                          std::abs(original.green - mapped.green), std::abs(original.blue - mapped.blue)});
            used.insert(indexed.index(x, y));
        }
    }
    // At depth 1 the reserved colour takes one of the two entries and all other pixels share the
    // second, so the limit of 255 allows any error there.
    EXPECT_LE(largest, c.largestError);
    EXPECT_EQ(used.size(), c.entries) << "every entry serves some pixel";
}

INSTANTIATE_TEST_SUITE_P(Depths, IndexedCopyTest,
                         ::testing::Values(DepthCase{8, 256, 24}, DepthCase{4, 16, 96}, DepthCase{1, 2, 255}),
                         ::testing::PrintToStringParamName());

// Only the hidden pixels take entry 0; a shown pixel of the same colour takes an entry of its own.
TEST(IndexedCopyTest, HiddenPixelsAloneTakeTheReservedEntry) {
    Raster picture = testing::solidPicture(4, 1, red);
    picture.setPixel(1, 0, background);
    picture.setPixel(2, 0, background);
    picture.setTransparentColour(background);
    picture.setTransparentIndex(0);

    // Of the two background pixels only the one at x = 1 is hidden. The palette therefore holds
    // the background twice, once reserved and once shown, plus red: three entries.
    const Raster indexed = indexedCopy(picture, 8, background, {false, true, false, false});

    EXPECT_EQ(indexed.index(1, 0), 0);
    EXPECT_NE(indexed.index(2, 0), 0);
    EXPECT_EQ(indexed.pixel(2, 0), background);
    EXPECT_EQ(indexed.pixel(0, 0), red);
    EXPECT_EQ(indexed.palette().size(), 3u);
    EXPECT_EQ(indexed.transparentIndex(), 0);

    // With nothing hidden no entry is reserved, which leaves background and red, and the
    // transparency set on the picture is dropped.
    const Raster noneHidden = indexedCopy(picture, 8, background, std::vector<bool>(4, false));

    EXPECT_EQ(noneHidden.palette().size(), 2u);
    EXPECT_EQ(noneHidden.pixel(1, 0), background);
    EXPECT_FALSE(noneHidden.isTransparent()) << "no pixel is hidden";
}

TEST(IndexedCopyTest, FewColoursAreKeptExactlyWithAlphaAndTransparency) {
    Raster picture = testing::solidPicture(4, 2, red);
    picture.setPixel(1, 0, green);
    picture.setPixel(2, 1, background);
    picture.createOpaqueAlpha();
    // One alpha value other than 255 shows that the plane is copied and not created anew.
    picture.setAlphaAt(3, 1, 77);
    picture.setTransparentColour(background);
    picture.setTransparentIndex(0);

    const Raster indexed = indexedCopy(picture, 8, background);

    // Red, green and the reserved background; the palette is not filled up to 256 entries.
    EXPECT_EQ(indexed.palette().size(), 3u);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(indexed.pixel(x, y), picture.pixel(x, y));
        }
    }
    EXPECT_EQ(indexed.alpha(), picture.alpha());
    EXPECT_EQ(indexed.transparentIndex(), 0);
    EXPECT_EQ(indexed.transparentColour(), background);
}

} // namespace
} // namespace glyphmason::exporting
