/*
 * Compares the complete output of encodePgx for a 3 x 2 picture: a text header with the size, then
 * one grey byte per pixel, row by row.
 */
#include "imaging/PgxEncoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glyphmason::imaging {
namespace {

TEST(PgxEncoder, HeaderThenOneGreySamplePerPixelWithoutRowPadding) {
    Raster picture = Raster::create(3, 2, 24);
    const std::vector<std::uint8_t> levels{0, 10, 20, 200, 250, 255};
    for (std::size_t i = 0; i < levels.size(); ++i) {
        picture.setPixel(int(i % 3), int(i / 3), Rgb{levels[i], levels[i], levels[i]});
    }
    // Grey from colour with the weights 306, 601 and 117 of 1024.
    picture.setPixel(1, 1, Rgb{255, 0, 0});

    const std::vector<std::uint8_t> bytes = encodePgx(picture);

    const std::string header = "PG ML + 8 3 2\n";
    std::vector<std::uint8_t> expected(header.begin(), header.end());
    // The red pixel at (1, 1) is the fifth sample: 306 * 255 / 1024 = 76.2, stored as 76.
    expected.insert(expected.end(), {0, 10, 20, 200, 76, 255});
    EXPECT_EQ(bytes, expected);
}

} // namespace
} // namespace glyphmason::imaging
