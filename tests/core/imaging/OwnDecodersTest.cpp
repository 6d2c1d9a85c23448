/*
 * Builds BMP and ICO files byte by byte and checks that decodeOwn gives the same raster as
 * ImageMagick for the layouts it takes, and nothing for those it leaves alone. dib writes the
 * header, colour table and rows that both formats share. bmpFile puts a file header in front of
 * that, while icoFile places one or more images behind a directory. A DibCase describes the layout
 * for either format, and expectSameRaster compares the two readings. The refusal test starts from
 * valid files and spoils one thing in each.
 */
#include "imaging/OwnDecoders.h"
#include "imaging/FormatCoders.h"
#include "imaging/MagickCodec.h"
#include "imaging/PngCodec.h"
#include "support/Pictures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace glyphmason::imaging {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Little-endian, as both formats require. It overwrites bytes in place, so the vector must already
// reach at least to at + 2.
void put16(Bytes& bytes, std::size_t at, std::uint32_t value) {
    bytes[at] = std::uint8_t(value);
    bytes[at + 1] = std::uint8_t(value >> 8);
}

void put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    put16(bytes, at, value & 0xffff);
    put16(bytes, at + 2, value >> 16);
}

// The colour of pixel (x, y) in the fixtures: noise-like, so that no two neighbours repeat.
std::uint8_t sample(int x, int y, int channel) {
    return std::uint8_t((x * 73 + y * 151 + channel * 89 + x * y * 7) % 256);
}

// Filled by position in the tables below. The same description serves bitmaps and icons; in an
// icon the height is still that of the picture, without the mask.
struct DibCase {
    const char* name;
    int width;
    int height;
    int bitsPerPixel;
    std::uint32_t headerBytes; // 40, 108 or 124
    std::uint32_t coloursUsed; // 0: as many as the depth holds
    bool topDown;
};

// A device-independent bitmap: header, colour table and rows; `rowsInHeader` is the height the
// header states (twice the picture's in an icon, which adds its mask after the rows).
Bytes dib(const DibCase& c, int rowsInHeader, bool withMask) {
    // Above 8 bits the pixels hold colours themselves and there is no table. Otherwise 0 means a
    // full one: 16 entries at 4 bits.
    const std::uint32_t colours =
        c.bitsPerPixel > 8 ? 0 : (c.coloursUsed != 0 ? c.coloursUsed : 1u << c.bitsPerPixel);
    // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) /
    // 32 * 4 = 16 bytes for 15 bytes of pixels.
    const std::size_t stride = (std::size_t(c.width) * std::size_t(c.bitsPerPixel) + 31) / 32 * 4;
    const std::size_t maskStride = (std::size_t(c.width) + 31) / 32 * 4;
    // The bytes start as zero. Header fields not set below rely on that, such as the compression
    // field, where 0 means uncompressed, and so do the |= steps that pack pixels and mask bits.
    Bytes bytes(c.headerBytes + colours * 4 + stride * std::size_t(c.height) +
                (withMask ? maskStride * std::size_t(c.height) : 0));
    put32(bytes, 0, c.headerBytes);
    put32(bytes, 4, std::uint32_t(c.width));
    // A negative height says that the rows run from top to bottom: -3 is stored as 0xfffffffd.
    put32(bytes, 8, std::uint32_t(c.topDown ? -rowsInHeader : rowsInHeader));
    put16(bytes, 12, 1);
    put16(bytes, 14, std::uint32_t(c.bitsPerPixel));
    put32(bytes, 32, c.coloursUsed);
    for (std::uint32_t i = 0; i < colours; ++i) {
        // Table entries are four bytes in the order blue, green, red and a reserved byte, which
        // stays 0.
        const std::size_t at = c.headerBytes + i * 4;
        bytes[at] = std::uint8_t(i * 37);
        bytes[at + 1] = std::uint8_t(255 - i * 11);
        bytes[at + 2] = std::uint8_t(i * 5 + 3);
    }
    const std::size_t pixels = c.headerBytes + colours * 4;
    // y counts rows in file order, so in a bottom-up bitmap row 0 is the bottom of the picture.
    for (int y = 0; y < c.height; ++y) {
        std::uint8_t* row = bytes.data() + pixels + std::size_t(y) * stride;
        for (int x = 0; x < c.width; ++x) {
            if (c.bitsPerPixel >= 24) {
                const std::size_t size = std::size_t(c.bitsPerPixel / 8);
                for (std::size_t channel = 0; channel < size; ++channel) {
                    // The file order is blue, green, red and, at 32 bits, alpha as channel 3.
                    row[std::size_t(x) * size + channel] = sample(x, y, int(channel));
                }
                continue;
            }
            // The remainder keeps the index inside the table even when the table is shorter than
            // the depth allows.
            const auto index = unsigned(sample(x, y, 0)) % colours;
            const int perByte = 8 / c.bitsPerPixel;
            // The leftmost pixel takes the highest bits: at 4 bits x = 0 is shifted by 8 - 4 = 4
            // and x = 1 by 8 - 8 = 0.
            row[x / perByte] |= std::uint8_t(index << (8 - c.bitsPerPixel * (x % perByte + 1)));
        }
    }
    if (withMask) {
        // The mask follows the pixel rows, one bit per pixel with its own four-byte padding. A set
        // bit means transparent.
        const std::size_t mask = pixels + stride * std::size_t(c.height);
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                if ((x + 2 * y) % 5 == 0) {
                    // Pixel 0 is the top bit of its byte, so x = 10 sets 0x20 in the second byte.
                    bytes[mask + std::size_t(y) * maskStride + std::size_t(x / 8)] |=
                        std::uint8_t(0x80 >> (x % 8));
                }
            }
        }
    }
    return bytes;
}

Bytes bmpFile(const DibCase& c) {
    const Bytes info = dib(c, c.height, false);
    Bytes bytes(14);
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(bytes, 2, std::uint32_t(14 + info.size()));
    const std::uint32_t colours =
        c.bitsPerPixel > 8 ? 0 : (c.coloursUsed != 0 ? c.coloursUsed : 1u << c.bitsPerPixel);
    // Offset of the first pixel row, past both headers and the table: 14 + 40 + 3 * 4 = 66 for
    // Bits4FewColours. The table size is worked out as in dib, so the two have to change together.
    put32(bytes, 10, 14 + c.headerBytes + colours * 4);
    bytes.insert(bytes.end(), info.begin(), info.end());
    return bytes;
}

// An icon file of the images given, each a bitmap with its mask or the bytes of a PNG file.
Bytes icoFile(const std::vector<std::pair<Bytes, std::pair<int, int>>>& images) {
    // A 6-byte header and 16 bytes per image are reserved first, so that the images can be
    // appended behind a complete directory.
    Bytes bytes(6 + 16 * images.size());
    put16(bytes, 2, 1);
    put16(bytes, 4, std::uint32_t(images.size()));
    for (std::size_t i = 0; i < images.size(); ++i) {
        const auto& [image, size] = images[i];
        const std::size_t entry = 6 + 16 * i;
        // A side has just one byte here, and 256 is written as 0.
        bytes[entry] = std::uint8_t(size.first % 256);
        bytes[entry + 1] = std::uint8_t(size.second % 256);
        put16(bytes, entry + 4, 1);
        put32(bytes, entry + 8, std::uint32_t(image.size()));
        // The current end of the file is where the image will start, so this must be taken before
        // the image is appended. With two images the first starts at 6 + 32 = 38.
        put32(bytes, entry + 12, std::uint32_t(bytes.size()));
        bytes.insert(bytes.end(), image.begin(), image.end());
    }
    return bytes;
}

// Uses EXPECT throughout, so one run reports every property that differs.
void expectSameRaster(const Raster& own, const Raster& magick) {
    EXPECT_EQ(own.width(), magick.width());
    EXPECT_EQ(own.height(), magick.height());
    EXPECT_EQ(own.bitsPerPixel(), magick.bitsPerPixel());
    EXPECT_EQ(own.frameCount(), magick.frameCount());
    EXPECT_EQ(own.frame(), magick.frame());
    EXPECT_EQ(own.palette(), magick.palette());
    EXPECT_EQ(own.pixels(), magick.pixels());
    EXPECT_EQ(own.alpha(), magick.alpha());
    EXPECT_EQ(own.transparentIndex(), magick.transparentIndex());
    if (own.isTransparent()) {
        EXPECT_EQ(own.transparentColour(), magick.transparentColour());
    }
}

// Up to Bits24TopDown the pixels of a row end short of a four-byte boundary, so a reader that
// forgets the padding goes wrong from the second row on. The last two cases move the table and
// pixels behind longer headers.
const DibCase dibCases[] = {
    {"Bits1", 13, 5, 1, 40, 0, false},
    {"Bits4", 9, 7, 4, 40, 0, false},
    {"Bits4FewColours", 6, 3, 4, 40, 3, false},
    {"Bits8", 17, 6, 8, 40, 0, false},
    {"Bits8FewColours", 5, 5, 8, 40, 20, false},
    {"Bits24", 7, 4, 24, 40, 0, false},
    {"Bits24TopDown", 5, 3, 24, 40, 0, true},
    {"Bits8V4Header", 4, 4, 8, 108, 0, false},
    {"Bits24V5Header", 48, 48, 24, 124, 0, false},
};

class OwnBmpDecoder : public ::testing::TestWithParam<DibCase> {};

TEST_P(OwnBmpDecoder, ReadsWhatImageMagicksReaderReads) {
    const Bytes file = bmpFile(GetParam());
    const std::optional<Raster> own = decodeOwn(file.data(), file.size(), ImageFormat::Bmp, 0);
    const std::optional<Raster> magick =
        decodeWithMagick(file.data(), file.size(), *coderFor(ImageFormat::Bmp), 0);
    ASSERT_TRUE(own.has_value());
    ASSERT_TRUE(magick.has_value());
    expectSameRaster(*own, *magick);
}

INSTANTIATE_TEST_SUITE_P(Layouts, OwnBmpDecoder, ::testing::ValuesIn(dibCases),
                         [](const ::testing::TestParamInfo<DibCase>& testCase) {
                             return std::string(testCase.param.name);
                         });

// Bits24Odd needs padding in both the pixel rows and the mask rows. Bits32 has alpha bytes in its
// pixels as well as a mask.
const DibCase iconCases[] = {
    {"Bits1", 16, 16, 1, 40, 0, false},    {"Bits4", 16, 16, 4, 40, 0, false},
    {"Bits8", 32, 32, 8, 40, 0, false},    {"Bits24", 48, 48, 24, 40, 0, false},
    {"Bits24Odd", 5, 3, 24, 40, 0, false}, {"Bits32", 48, 48, 32, 40, 0, false},
};

class OwnIcoDecoder : public ::testing::TestWithParam<DibCase> {};

TEST_P(OwnIcoDecoder, ReadsWhatImageMagicksReaderReads) {
    const DibCase& c = GetParam();
    const Bytes file = icoFile({{dib(c, c.height * 2, true), {c.width, c.height}}});
    const std::optional<Raster> own = decodeOwn(file.data(), file.size(), ImageFormat::Ico, 0);
    const std::optional<Raster> magick =
        decodeWithMagick(file.data(), file.size(), *coderFor(ImageFormat::Ico), 0);
    ASSERT_TRUE(own.has_value());
    ASSERT_TRUE(magick.has_value());
    expectSameRaster(*own, *magick);
}

INSTANTIATE_TEST_SUITE_P(Layouts, OwnIcoDecoder, ::testing::ValuesIn(iconCases),
                         [](const ::testing::TestParamInfo<DibCase>& testCase) {
                             return std::string(testCase.param.name);
                         });

// Frames follow the order of the directory: 0 is the bitmap with its mask, 1 the PNG file. The PNG
// has one fully and one partly transparent pixel, so its alpha has to come through as well.
TEST(OwnIcoDecoder, EveryImageIsAFrameAndPngImagesAreRead) {
    Raster rgba = testing::distinctColours(20, 20);
    rgba.createOpaqueAlpha();
    rgba.setAlphaAt(3, 4, 0);
    rgba.setAlphaAt(5, 6, 100);
    const std::optional<Bytes> png = encodePng(rgba);
    ASSERT_TRUE(png.has_value());
    const DibCase small{"", 16, 16, 8, 40, 0, false};
    const Bytes file = icoFile({{dib(small, 32, true), {16, 16}}, {*png, {20, 20}}});
    for (const int frame : {0, 1}) {
        const std::optional<Raster> own = decodeOwn(file.data(), file.size(), ImageFormat::Ico, frame);
        const std::optional<Raster> magick =
            decodeWithMagick(file.data(), file.size(), *coderFor(ImageFormat::Ico), frame);
        ASSERT_TRUE(own.has_value()) << frame;
        ASSERT_TRUE(magick.has_value()) << frame;
        expectSameRaster(*own, *magick);
        // The count is that of the whole file, whichever frame was asked for.
        EXPECT_EQ(own->frameCount(), 2);
    }
    EXPECT_FALSE(decodeOwn(file.data(), file.size(), ImageFormat::Ico, 2).has_value());
}

// What our readers leave alone goes to ImageMagick's: they give nothing for it.
TEST(OwnDecoders, LeaveOtherLayoutsAndDamagedFilesToImageMagick) {
    Bytes compressed = bmpFile({"", 8, 8, 8, 40, 0, false});
    // The compression field, at offset 16 of the bitmap header behind the 14-byte file header; 1
    // stands for run-length coding.
    put32(compressed, 14 + 16, 1);
    Bytes sixteenBits = bmpFile({"", 8, 8, 24, 40, 0, false});
    // The rows remain those of a 24-bit picture, more than 16 bits would need, so a lack of data
    // is not what makes the decoder decline.
    put16(sixteenBits, 14 + 14, 16);
    Bytes truncated = bmpFile({"", 8, 8, 24, 40, 0, false});
    // Eight 24-bit pixels fill 24 bytes without padding, so the byte removed belongs to a pixel.
    truncated.pop_back();
    Bytes beyondTable = bmpFile({"", 4, 1, 8, 40, 2, false});
    // The table has two entries and the last byte is the fourth pixel, whose index now points past
    // them.
    beyondTable.back() = 7;
    // 32 bits are left alone in a bitmap file, though an icon of that depth is read.
    const Bytes bitmap32 = bmpFile({"", 4, 4, 32, 40, 0, false});
    const Bytes os2Header = [] {
        Bytes bytes = bmpFile({"", 4, 4, 24, 40, 0, false});
        // A header length of 12 marks the older OS/2 layout.
        put32(bytes, 14, 12);
        return bytes;
    }();
    for (const Bytes* file : std::initializer_list<const Bytes*>{&compressed, &sixteenBits, &truncated,
                                                                 &beyondTable, &bitmap32, &os2Header}) {
        EXPECT_FALSE(decodeOwn(file->data(), file->size(), ImageFormat::Bmp, 0).has_value());
    }
    const Bytes bitmap = bmpFile({"", 4, 4, 24, 40, 0, false});
    EXPECT_FALSE(decodeOwn(bitmap.data(), bitmap.size(), ImageFormat::Bmp, 1).has_value());
    EXPECT_FALSE(decodeOwn(bitmap.data(), bitmap.size(), ImageFormat::Png, 0).has_value());

    const DibCase icon{"", 16, 16, 24, 40, 0, false};
    Bytes outside = icoFile({{dib(icon, 32, true), {16, 16}}});
    // The size field of the first directory entry. The image starts at byte 22, so a length equal
    // to the whole file runs 22 bytes past its end.
    put32(outside, 6 + 8, std::uint32_t(outside.size()));
    // The directory says 24 pixels wide, the bitmap's own header 16.
    Bytes disagreeing = icoFile({{dib(icon, 32, true), {24, 16}}});
    Bytes cursor = icoFile({{dib(icon, 32, true), {16, 16}}});
    // Type 2 in the file header makes it a cursor instead of an icon.
    put16(cursor, 2, 2);
    for (const Bytes* file : std::initializer_list<const Bytes*>{&outside, &disagreeing, &cursor}) {
        EXPECT_FALSE(decodeOwn(file->data(), file->size(), ImageFormat::Ico, 0).has_value());
    }
}

} // namespace
} // namespace glyphmason::imaging
