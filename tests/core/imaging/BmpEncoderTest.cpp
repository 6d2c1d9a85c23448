/*
 * Encodes pictures as BMP and checks the result byte by byte, so a mistake that the encoder and
 * decoder have in common would still show. The parameterised test builds a picture, writes it to a
 * temporary directory, loads the bytes, and compares the header fields and exact file size before
 * any pixel. That order matters, because the pixel reader finds its way by those same header
 * fields and has no bounds checks. A separate test goes through the decoder instead, to show that
 * alpha and transparency do not reach the file.
 */
#include "imaging/Codec.h"
#include "support/CaseNames.h"
#include "support/Pictures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace glyphmason::imaging {
namespace {

using testing::distinctColours;
using testing::indexedRamp;

// Starts at the highest byte and shifts downwards, so the bytes 0x76 0x00 give 0x76, which is 118.
// The caller must make sure that `at + size` lies within the bytes, and `size` may be at most 4 or
// the high bytes are shifted out.
std::uint32_t littleEndian(const std::vector<std::uint8_t>& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = value << 8 | bytes[at + std::size_t(i)];
    }
    return value;
}

// Reads a pixel of an uncompressed bottom-up BMP straight from its bytes.
Rgb bmpPixel(const std::vector<std::uint8_t>& bmp, int x, int y) {
    const std::uint32_t offset = littleEndian(bmp, 10, 4);
    const auto width = std::size_t(littleEndian(bmp, 18, 4));
    const auto height = std::size_t(littleEndian(bmp, 22, 4));
    const std::uint32_t depth = littleEndian(bmp, 28, 2);
    // Rows are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
    // words, so 16 bytes.
    const std::size_t stride = (width * depth + 31) / 32 * 4;
    // The last row of the picture is stored first, so y = 0 lies height - 1 strides into the pixel
    // data.
    const std::uint8_t* row = bmp.data() + offset + (height - 1 - std::size_t(y)) * stride;
    if (depth == 24) {
        const std::uint8_t* bgr = row + std::size_t(x) * 3;
        return Rgb{bgr[2], bgr[1], bgr[0]};
    }
    const std::size_t bit = std::size_t(x) * depth;
    // The leftmost pixel sits in the highest bits. At depth 4, x = 3 starts at bit 12: byte 1,
    // shift 8 - 4 - 4 = 0, the low half.
    const unsigned index = (row[bit / 8] >> (8 - depth - bit % 8)) & ((1u << depth) - 1);
    // The colour table follows the 54 header bytes, with four bytes an entry in the order blue,
    // green, red, unused.
    const std::uint8_t* entry = bmp.data() + 54 + std::size_t{index} * 4;
    return Rgb{entry[2], entry[1], entry[0]};
}

struct BmpCase {
    const char* name;
    std::function<Raster()> picture;
    int bitCount;
    // The number of table entries the file must hold, which can differ from the size of the
    // picture's palette; 0 for true colour.
    std::uint32_t colourEntries;
};

void PrintTo(const BmpCase& c, std::ostream* out) {
    *out << c.name;
}

class BmpFile : public ::testing::TestWithParam<BmpCase> {};

TEST_P(BmpFile, HeaderAndPixelsAsWritten) {
    const BmpCase& c = GetParam();
    glyphmason::testing::TempDir dir;
    const Raster picture = c.picture();
    ASSERT_TRUE(encodeFile(picture, dir.file("picture.bmp"), ImageFormat::Bmp));
    std::ifstream in(dir.file("picture.bmp"), std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<std::uint8_t> bmp((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());

    // Stops here on a short file, since the reads below reach into the header without checks.
    ASSERT_GE(bmp.size(), 54u);
    const auto stride = std::uint32_t((picture.width() * c.bitCount + 31) / 32 * 4);
    // With 16 entries the pixels begin at 54 + 4 * 16 = 118.
    const std::uint32_t offset = 54 + 4 * c.colourEntries;
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(littleEndian(bmp, 2, 4), bmp.size());
    EXPECT_EQ(littleEndian(bmp, 10, 4), offset);
    EXPECT_EQ(littleEndian(bmp, 14, 4), 40u);
    EXPECT_EQ(littleEndian(bmp, 18, 4), std::uint32_t(picture.width()));
    // A positive height means bottom-up rows, which bmpPixel relies on.
    EXPECT_EQ(littleEndian(bmp, 22, 4), std::uint32_t(picture.height()));
    EXPECT_EQ(littleEndian(bmp, 26, 2), 1u);
    EXPECT_EQ(littleEndian(bmp, 28, 2), std::uint32_t(c.bitCount));
    EXPECT_EQ(littleEndian(bmp, 30, 4), 0u) << "uncompressed";
    EXPECT_EQ(littleEndian(bmp, 34, 4), stride * std::uint32_t(picture.height()));
    EXPECT_EQ(littleEndian(bmp, 46, 4), c.colourEntries);
    // Must stop the test on a mismatch, or the loop could read past the end.
    ASSERT_EQ(bmp.size(), offset + stride * std::uint32_t(picture.height()));
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            ASSERT_EQ(bmpPixel(bmp, x, y), picture.pixel(x, y)) << x << "," << y;
        }
    }
}

// 24,000 pixels wide: a strip of 1,000 cells of 24 pixels, beyond ImageMagick's policy limit.
Raster wideStrip(int bitsPerPixel) {
    if (bitsPerPixel <= 8) {
        return indexedRamp(24000, 24, bitsPerPixel);
    }
    Raster strip = Raster::create(24000, 24, 24);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24000; ++x) {
            // Low and high byte of x go into separate channels, so columns stay distinct: x =
            // 23999 gives 191 and 93. The largest y * 10 is 230 and fits a byte.
            strip.setPixel(x, y, Rgb{std::uint8_t(x), std::uint8_t(x >> 8), std::uint8_t(y * 10)});
        }
    }
    return strip;
}

// Widths 5 and 9 do not fill whole 32-bit words at these depths, so row padding is exercised.
INSTANTIATE_TEST_SUITE_P(EveryDepth, BmpFile,
                         ::testing::Values(BmpCase{"TrueColour", [] { return distinctColours(5, 3); }, 24, 0},
                                           BmpCase{"Indexed1", [] { return indexedRamp(9, 3, 1); }, 1, 2},
                                           BmpCase{"Indexed4", [] { return indexedRamp(9, 3, 4); }, 4, 16},
                                           BmpCase{"Indexed8", [] { return indexedRamp(9, 3, 8); }, 8, 256},
                                           BmpCase{"IndexBeyondPalette",
                                                   [] {
                                                       Raster picture = indexedRamp(3, 3, 8);
                                                       // Leaves two colours for a picture of nine pixels.
                                                       // The file must still hold nine entries, and those
                                                       // past the palette must match what `pixel` gives for
                                                       // such indices.
                                                       picture.setPalette({Rgb{9, 8, 7}, Rgb{6, 5, 4}});
                                                       return picture;
                                                   },
                                                   8, 9},
                                           BmpCase{"WideTrueColour", [] { return wideStrip(24); }, 24, 0},
                                           BmpCase{"WideIndexed", [] { return wideStrip(4); }, 4, 16}),
                         glyphmason::testing::caseName);

TEST(BmpEncoder, AlphaAndTransparencyAreLeftOut) {
    glyphmason::testing::TempDir dir;
    Raster picture = indexedRamp(4, 4, 4);
    picture.setTransparentIndex(2);
    picture.createOpaqueAlpha();
    // Needs the alpha plane made on the line before.
    picture.setAlphaAt(1, 1, 0);

    ASSERT_TRUE(encodeFile(picture, dir.file("a.bmp"), ImageFormat::Bmp));
    const std::optional<Raster> decoded = decodeFile(dir.file("a.bmp"), ImageFormat::Bmp);

    ASSERT_TRUE(decoded.has_value());
    EXPECT_FALSE(decoded->hasAlpha());
    EXPECT_FALSE(decoded->isTransparent());
    EXPECT_EQ(decoded->palette(), picture.palette());
    EXPECT_EQ(decoded->pixels(), picture.pixels());
}

} // namespace
} // namespace glyphmason::imaging
