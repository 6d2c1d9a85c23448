/*
 * Checks the pictures made from a cell for its disabled, hot and normal states. A small four-pixel
 * cell goes through cellInState and expectPixels compares colour and alpha pixel by pixel; another
 * test starts from a palette picture without alpha. Opaque pixels of the background colour have to
 * come out unchanged.
 */
#include "exporting/CellState.h"

#include <gtest/gtest.h>

namespace glyphmason::exporting {
namespace {

using imaging::Raster;
using imaging::Rgb;

constexpr Rgb background{225, 222, 212};

// Four pixels: red opaque, blue at alpha 200, the background colour, white fully transparent.
Raster cell() {
    Raster picture = Raster::create(4, 1, 24);
    // The alpha plane has to exist before single values are set; pixels not given one below stay
    // at 255.
    picture.createOpaqueAlpha();
    picture.setPixel(0, 0, Rgb{255, 0, 0});
    picture.setPixel(1, 0, Rgb{0, 0, 255});
    picture.setAlphaAt(1, 0, 200);
    picture.setPixel(2, 0, background);
    picture.setPixel(3, 0, Rgb{255, 255, 255});
    picture.setAlphaAt(3, 0, 0);
    return picture;
}

struct Expected {
    Rgb colour;
    std::uint8_t alpha;
};

void expectPixels(const Raster& picture, const std::vector<Expected>& expected) {
    // The check leaves this helper before a wider picture could index past the expected values.
    // Only row 0 is compared, so the pictures must be one pixel high.
    ASSERT_EQ(picture.width(), int(expected.size()));
    for (int x = 0; x < picture.width(); ++x) {
        EXPECT_EQ(picture.pixel(x, 0), expected[std::size_t(x)].colour) << "pixel " << x;
        EXPECT_EQ(picture.alphaAt(x, 0), expected[std::size_t(x)].alpha) << "pixel " << x;
    }
}

TEST(CellState, DisabledIsGreyLightenedHalfwayToWhiteAtHalfAlpha) {
    // Grey of red: 306 * 255 >> 10 = 76, lightened (76 + 179 / 2) = 165; of blue: 29 -> 142.
    expectPixels(cellInState(cell(), CellState::Disabled, background),
                 {{{165, 165, 165}, 127}, {{142, 142, 142}, 100}, {background, 255}, {{255, 255, 255}, 0}});
}

TEST(CellState, HotIsAQuarterOfTheWayToWhite) {
    // A quarter of the way from 0 to 255 is 255 / 4 = 63, while a channel already at 255 stays.
    // Alpha is not halved here as it is for Disabled.
    expectPixels(cellInState(cell(), CellState::Hot, background),
                 {{{255, 63, 63}, 255}, {{63, 63, 255}, 200}, {background, 255}, {{255, 255, 255}, 0}});
}

TEST(CellState, AnIndexedCellWithoutAlphaBecomesTrueColourWithAlpha) {
    Raster indexed = Raster::create(2, 1, 8);
    indexed.setPalette({Rgb{0, 0, 0}, Rgb{255, 0, 0}});
    // Pixel 0 is left at index 0, black: it lightens to 255 / 2 = 127. Both pixels count as
    // opaque, so their alpha becomes 127 too.
    indexed.setIndex(1, 0, 1);
    const Raster disabled = cellInState(indexed, CellState::Disabled, background);
    EXPECT_EQ(disabled.bitsPerPixel(), 24);
    expectPixels(disabled, {{{127, 127, 127}, 127}, {{165, 165, 165}, 127}});
}

TEST(CellState, NormalLeavesTheCellAsItIs) {
    const Raster normal = cellInState(cell(), CellState::Normal, background);
    EXPECT_EQ(normal.pixels(), cell().pixels());
    EXPECT_EQ(normal.alpha(), cell().alpha());
}

} // namespace
} // namespace glyphmason::exporting
