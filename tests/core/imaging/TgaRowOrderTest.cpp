// TGA files as other programs write them, bottom-up as most do or top-down, read back the right way
// up.

#include "imaging/Codec.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>

namespace glyphmason::imaging {
namespace {

constexpr int width = 5;
constexpr int height = 4;

// Pixel (x, y) of the source: every pixel its own colour, every row its own colours.
Rgb sourceColour(int x, int y) {
    return Rgb{std::uint8_t(40 * x + 10), std::uint8_t(60 * y + 5), std::uint8_t(x * y * 9 + 100)};
}

struct WriterCase {
    const char* name;
    // Turns source.ppm into target.tga in the current folder.
    const char* command;
};

void PrintTo(const WriterCase& c, std::ostream* out) {
    *out << c.name;
}

class TgaRowOrder : public ::testing::TestWithParam<WriterCase> {};

TEST_P(TgaRowOrder, AnOutsideWritersFileReadsTheRightWayUp) {
    const testing::TempDir folder;
    {
        std::ofstream ppm(folder.file("source.ppm"), std::ios::binary);
        ppm << "P6\n" << width << " " << height << "\n255\n";
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const Rgb colour = sourceColour(x, y);
                ppm << char(colour.red) << char(colour.green) << char(colour.blue);
            }
        }
    }
    const std::string command =
        "cd '" + folder.path().string() + "' && " + GetParam().command + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    const std::optional<Raster> read = decodeFile(folder.file("target.tga"), ImageFormat::Tga);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->width(), width);
    ASSERT_EQ(read->height(), height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            EXPECT_EQ(read->pixel(x, y), sourceColour(x, y)) << "(" << x << ", " << y << ")";
        }
    }
}

// netpbm writes bottom-up rows (the header's origin at the bottom left), plain or run-length encoded,
// true colour or through a colour map; ImageMagick writes top-down ones when told to.
INSTANTIATE_TEST_SUITE_P(
    Writers, TgaRowOrder,
    ::testing::Values(WriterCase{"NetpbmBottomUp", "ppmtotga -rgb -norle source.ppm >target.tga"},
                      WriterCase{"NetpbmBottomUpRunLength", "ppmtotga -rgb source.ppm >target.tga"},
                      WriterCase{"NetpbmBottomUpColourMap", "ppmtotga -cmap -norle source.ppm >target.tga"},
                      WriterCase{"ImageMagickTopDown",
                                 "/usr/bin/convert source.ppm -define tga:image-origin=TopLeft target.tga"}),
    testing::caseName);

} // namespace
} // namespace glyphmason::imaging
