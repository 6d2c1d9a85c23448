/*
 * Tests reading and writing PNG files. For reading, magickPng has ImageMagick write the picture
 * that sourcePixel defines in a chosen kind of PNG, and the decoded raster is checked against
 * sourcePixel again. Further tests take a file apart into chunks, change them and write it back,
 * to reach particular transparency tables and kinds of damage. For writing, the chunks from
 * encodePng show which layout it chose, and decoding them again shows that the colours survived.
 */
#include "imaging/PngCodec.h"
#include "imaging/Codec.h"
#include "support/CaseNames.h"
#include "support/Pictures.h"
#include "support/PngChunks.h"
#include "support/TempDir.h"

#include <Magick++.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace glyphmason::imaging {
namespace {

using testing::blackGreyPng;
using testing::chunkOf;
using testing::colours;
using testing::PngChunk;
using testing::pngChunks;
using testing::pngFile;

// The fixture pictures that Magick++ writes as each kind of PNG: 9 x 5, large enough that every
// pass of an interlaced file holds pixels.
constexpr int fixtureWidth = 9;
constexpr int fixtureHeight = 5;

enum class Content { Colour, Grey, BlackAndWhite };
// Key: every white pixel is fully transparent. Partial: one pixel at half alpha, one at none.
enum class Transparency { None, Key, Partial };

struct SourcePixel {
    Rgb colour;
    std::uint8_t alpha;
};

// Depends on nothing but its arguments, so the fixture writer and the checks can both call it and
// agree on each pixel without keeping a copy of the picture.
SourcePixel sourcePixel(Content content, Transparency transparency, int x, int y) {
    static const std::array<Rgb, 6> palette{Rgb{255, 0, 0},     Rgb{0, 255, 0},  Rgb{0, 0, 255},
                                            Rgb{255, 255, 255}, Rgb{16, 32, 48}, Rgb{0, 0, 0}};
    static const std::array<std::uint8_t, 4> levels{0, 0x40, 0x80, 0xff};
    // Six colours repeat along the row and shift by two per line: (3, 0) and (1, 1) are both
    // white, entry 3. The six entries are also why the palette cases expect 4 bits per pixel.
    Rgb colour = palette[std::size_t(x + 2 * y) % palette.size()];
    if (content == Content::Grey) {
        const std::uint8_t level = levels[std::size_t(x + y) % levels.size()];
        colour = Rgb{level, level, level};
    } else if (content == Content::BlackAndWhite) {
        const std::uint8_t level = (x + y) % 2 == 0 ? 255 : 0;
        colour = Rgb{level, level, level};
    }
    // Going by colour works for grey content as well, where white is level 0xff.
    const bool keyed = transparency == Transparency::Key && colour == Rgb{255, 255, 255};
    const bool partial = transparency == Transparency::Partial;
    std::uint8_t alpha = 255;
    if (keyed || (partial && x == 2 && y == 0)) {
        alpha = 0;
    } else if (partial && x == 1 && y == 1) {
        alpha = 128;
    }
    return {colour, alpha};
}

// The fields up to interlaced tell magickPng what to write. header states what that must have
// produced, and the rest is what the decoder should make of it. The table below fills them by
// position.
struct ColourTypeCase {
    const char* name;
    Content content;
    Transparency transparency;
    const char* coder;
    std::string colourTypeOption; // png:color-type, or empty for the coder's choice
    std::string bitDepthOption;   // png:bit-depth, or empty
    bool interlaced;
    // What Magick++ wrote: the header's bit depth, colour type and interlace method.
    std::array<int, 3> header;
    // What the decoder gives.
    int bitsPerPixel;
    std::size_t paletteSize;
    // No case expects both this and transparentIndex: an indexed result marks transparency by its
    // index, a 24-bit one by an alpha plane.
    bool alphaPlane;
    bool transparentIndex;
};

void PrintTo(const ColourTypeCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<std::uint8_t> magickPng(const ColourTypeCase& c) {
    Magick::Image image(Magick::Geometry(fixtureWidth, fixtureHeight), Magick::Color("black"));
    if (c.transparency != Transparency::None) {
        // Switched on before the pixels are set, so that the image carries their alpha.
        image.matte(true);
    }
    for (int y = 0; y < fixtureHeight; ++y) {
        for (int x = 0; x < fixtureWidth; ++x) {
            const SourcePixel pixel = sourcePixel(c.content, c.transparency, x, y);
            // Room for "#rrggbbaa", nine characters, and the terminating zero.
            std::array<char, 10> text{};
            std::snprintf(text.data(), text.size(), "#%02x%02x%02x%02x", pixel.colour.red, pixel.colour.green,
                          pixel.colour.blue, pixel.alpha);
            image.pixelColor(std::size_t(x), std::size_t(y), Magick::Color(text.data()));
        }
    }
    if (c.content != Content::Colour) {
        image.type(c.transparency == Transparency::None ? Magick::GrayscaleType : Magick::GrayscaleMatteType);
    }
    // An empty option leaves the choice to the coder, whose name, such as PNG8 or PNG24, already
    // settles it in many cases.
    if (!c.colourTypeOption.empty()) {
        image.defineValue("png", "color-type", c.colourTypeOption);
    }
    if (!c.bitDepthOption.empty()) {
        image.defineValue("png", "bit-depth", c.bitDepthOption);
    }
    if (c.interlaced) {
        image.interlaceType(Magick::PlaneInterlace);
    }
    Magick::Blob blob;
    image.write(&blob, c.coder);
    const auto* data = static_cast<const std::uint8_t*>(blob.data());
    // Copies the bytes out, because the blob and its data end with this function.
    return {data, data + blob.length()};
}

class PngColourType : public ::testing::TestWithParam<ColourTypeCase> {};

TEST_P(PngColourType, DecodesToTheExpectedRaster) {
    const ColourTypeCase& c = GetParam();
    const std::vector<std::uint8_t> png = magickPng(c);
    // The header fields have fixed places: 8 bytes of signature, 8 of chunk length and type, then
    // width and height up to byte 23. Bit depth is byte 24, colour type 25 and interlace method
    // 28.
    ASSERT_GT(png.size(), 29u);
    // ImageMagick may pick another kind than asked for, and the case would then test something
    // else without notice.
    ASSERT_EQ((std::array<int, 3>{png[24], png[25], png[28]}), c.header)
        << "the fixture is not the kind meant";

    const std::optional<Raster> decoded = decodeBytes(png.data(), png.size(), ImageFormat::Png);

    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->type(), ImageFormat::Png);
    ASSERT_EQ(decoded->width(), fixtureWidth);
    ASSERT_EQ(decoded->height(), fixtureHeight);
    EXPECT_EQ(decoded->bitsPerPixel(), c.bitsPerPixel);
    EXPECT_EQ(decoded->palette().size(), c.paletteSize);
    EXPECT_EQ(decoded->hasAlpha(), c.alphaPlane);
    ASSERT_EQ(decoded->isTransparent(), c.transparentIndex);
    for (int y = 0; y < fixtureHeight; ++y) {
        for (int x = 0; x < fixtureWidth; ++x) {
            const SourcePixel expected = sourcePixel(c.content, c.transparency, x, y);
            // Compared for transparent pixels too: the colour beneath must survive.
            EXPECT_EQ(decoded->pixel(x, y), expected.colour) << x << "," << y;
            if (decoded->hasAlpha()) {
                EXPECT_EQ(decoded->alphaAt(x, y), expected.alpha) << x << "," << y;
            }
            if (decoded->isTransparent()) {
                // Holds in both directions: fully transparent pixels have the transparent index,
                // and no opaque pixel does.
                EXPECT_EQ(decoded->index(x, y) == decoded->transparentIndex(), expected.alpha == 0)
                    << x << "," << y;
            }
        }
    }
}

using C = Content;
using T = Transparency;
// Two-bit grey comes out at 4 bits per pixel with a palette of 4 entries, and 8-bit grey gets a
// palette of 256. Grey of 16 bits becomes 24-bit colour, so its transparent key turns into an
// alpha plane, where 8-bit grey keeps a transparent index.
const std::vector<ColourTypeCase> colourTypeCases{
    // name, content, transparency, coder, colour type, bit depth, interlaced; header; bpp, palette, alpha,
    // index
    {"grey1", C::BlackAndWhite, T::None, "PNG", "0", "1", false, {1, 0, 0}, 1, 2, false, false},
    {"grey2", C::BlackAndWhite, T::None, "PNG", "0", "2", false, {2, 0, 0}, 4, 4, false, false},
    {"grey8", C::Grey, T::None, "PNG", "0", "8", false, {8, 0, 0}, 8, 256, false, false},
    {"grey8Key", C::Grey, T::Key, "PNG", "0", "8", false, {8, 0, 0}, 8, 256, false, true},
    {"grey16", C::Grey, T::None, "PNG", "0", "16", false, {16, 0, 0}, 24, 0, false, false},
    {"grey16Key", C::Grey, T::Key, "PNG", "0", "16", false, {16, 0, 0}, 24, 0, true, false},
    {"greyAlpha", C::Grey, T::Partial, "PNG", "4", "8", false, {8, 4, 0}, 24, 0, true, false},
    {"greyAlpha16", C::Grey, T::Partial, "PNG", "4", "16", false, {16, 4, 0}, 24, 0, true, false},
    {"palette", C::Colour, T::None, "PNG8", "", "", false, {8, 3, 0}, 4, 6, false, false},
    {"paletteKey", C::Colour, T::Key, "PNG8", "", "", false, {8, 3, 0}, 4, 6, false, true},
    {"rgb", C::Colour, T::None, "PNG24", "", "", false, {8, 2, 0}, 24, 0, false, false},
    {"rgbKey", C::Colour, T::Key, "PNG24", "", "", false, {8, 2, 0}, 24, 0, true, false},
    {"rgba", C::Colour, T::Partial, "PNG32", "", "", false, {8, 6, 0}, 24, 0, true, false},
    {"rgb16", C::Colour, T::None, "PNG48", "", "", false, {16, 2, 0}, 24, 0, false, false},
    {"rgba16", C::Colour, T::Partial, "PNG64", "", "", false, {16, 6, 0}, 24, 0, true, false},
    {"interlacedRgb", C::Colour, T::None, "PNG24", "", "", true, {8, 2, 1}, 24, 0, false, false},
    {"interlacedPaletteKey", C::Colour, T::Key, "PNG8", "", "", true, {8, 3, 1}, 4, 6, false, true},
    {"interlacedGreyAlpha16", C::Grey, T::Partial, "PNG", "4", "16", true, {16, 4, 1}, 24, 0, true, false},
};

INSTANTIATE_TEST_SUITE_P(MadeByMagick, PngColourType, ::testing::ValuesIn(colourTypeCases),
                         glyphmason::testing::caseName);

TEST(PngCodec, SixteenBitSamplesRoundToTheNearestLevel) {
    const std::array<std::uint16_t, 5> samples{0x00ff, 0x7f80, 0x8000, 0xff00, 0xfffe};
    // The nearest level is the sample divided by 257: 0x00ff gives 0.99, so 1, and 0xff00 gives
    // 254.01, so 254. Taking just the high byte would give 0 and 255 for these.
    const std::array<std::uint8_t, 5> levels{1, 127, 128, 254, 255};
    Magick::Image image(Magick::Geometry(samples.size(), 1), Magick::Color("black"));
    for (std::size_t x = 0; x < samples.size(); ++x) {
        // Magick::Color takes quantum values, so the samples reach the file unscaled where a
        // quantum has 16 bits. Blue holds the complement, which checks the rounding from the other
        // end: 0xffff - 0x00ff = 0xff00 must give 254.
        image.pixelColor(static_cast<ssize_t>(x), 0,
                         Magick::Color(samples[x], samples[x], std::uint16_t(0xffff - samples[x])));
    }
    Magick::Blob blob;
    image.write(&blob, "PNG48");

    const std::optional<Raster> decoded =
        decodeBytes(static_cast<const std::uint8_t*>(blob.data()), blob.length(), ImageFormat::Png);

    ASSERT_TRUE(decoded.has_value());
    for (std::size_t x = 0; x < samples.size(); ++x) {
        EXPECT_EQ(decoded->pixel(int(x), 0), (Rgb{levels[x], levels[x], std::uint8_t(255 - levels[x])})) << x;
    }
}

// Refers into the table, so it has to be defined after it: globals of one file are initialised in
// order. The result of the search is dereferenced directly, so the table must keep a case of this
// name.
const ColourTypeCase& paletteKeyCase =
    *std::find_if(colourTypeCases.begin(), colourTypeCases.end(),
                  [](const ColourTypeCase& c) { return c.name == std::string("paletteKey"); });

// The palette entry of white, the transparent colour of the fixture.
std::size_t whiteEntry(const std::vector<std::uint8_t>& palette) {
    // The chunk holds three bytes per entry, so the entry number is the byte offset divided by 3.
    for (std::size_t i = 0; i + 2 < palette.size(); i += 3) {
        if (palette[i] == 255 && palette[i + 1] == 255 && palette[i + 2] == 255) {
            return i / 3;
        }
    }
    // Records a failure but does not stop the test, so an entry number still has to be returned.
    ADD_FAILURE() << "no white entry";
    return 0;
}

TEST(PngCodec, PaletteWithPartialAlphaGivesTrueColourWithAlpha) {
    std::vector<PngChunk> chunks = pngChunks(magickPng(paletteKeyCase));
    const std::size_t white = whiteEntry(chunkOf(chunks, "PLTE").body);
    // A reference into chunks: the changes below end up in the file that pngFile writes.
    std::vector<std::uint8_t>& alphas = chunkOf(chunks, "tRNS").body;
    // The tRNS chunk may be shorter than the palette, and entries it does not reach are opaque.
    // Filling up with 255 keeps that meaning.
    alphas.resize(std::max(alphas.size(), white + 1), 255);
    // A transparent index can express just fully transparent or opaque, so one entry at half alpha
    // forces the whole picture to 24 bits with an alpha plane.
    alphas[white] = 0x80;
    const std::vector<std::uint8_t> png = pngFile(chunks);

    const std::optional<Raster> decoded = decodeBytes(png.data(), png.size(), ImageFormat::Png);

    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->bitsPerPixel(), 24);
    EXPECT_FALSE(decoded->isTransparent());
    ASSERT_TRUE(decoded->hasAlpha());
    for (int y = 0; y < fixtureHeight; ++y) {
        for (int x = 0; x < fixtureWidth; ++x) {
            const SourcePixel source = sourcePixel(C::Colour, T::None, x, y);
            EXPECT_EQ(decoded->pixel(x, y), source.colour);
            EXPECT_EQ(decoded->alphaAt(x, y), source.colour == (Rgb{255, 255, 255}) ? 0x80 : 255);
        }
    }
}

TEST(PngCodec, SecondFullyTransparentEntrySharesTheTransparentIndex) {
    std::vector<PngChunk> chunks = pngChunks(magickPng(paletteKeyCase));
    const std::vector<std::uint8_t>& palette = chunkOf(chunks, "PLTE").body;
    const std::size_t white = whiteEntry(palette);
    // Some entry other than white: the first one, or the second if white is the first.
    const std::size_t other = white == 0 ? 1 : 0;
    const Rgb otherColour{palette[other * 3], palette[other * 3 + 1], palette[other * 3 + 2]};
    std::vector<std::uint8_t>& alphas = chunkOf(chunks, "tRNS").body;
    // Replaces the whole table, reaching just to the later of the two entries. With white at entry
    // 3 and the other at 0 it becomes 0, 255, 255, 0.
    alphas.assign(std::max(white, other) + 1, 255);
    alphas[white] = 0;
    alphas[other] = 0;
    const std::vector<std::uint8_t> png = pngFile(chunks);

    const std::optional<Raster> decoded = decodeBytes(png.data(), png.size(), ImageFormat::Png);

    ASSERT_TRUE(decoded.has_value());
    EXPECT_TRUE(decoded->isIndexed());
    EXPECT_FALSE(decoded->hasAlpha());
    ASSERT_TRUE(decoded->isTransparent());
    for (int y = 0; y < fixtureHeight; ++y) {
        for (int x = 0; x < fixtureWidth; ++x) {
            const Rgb source = sourcePixel(C::Colour, T::None, x, y).colour;
            const bool transparent = source == (Rgb{255, 255, 255}) || source == otherColour;
            // The raster has a single transparent index, so the pixels of both entries must carry
            // it, and no others may.
            EXPECT_EQ(decoded->index(x, y) == decoded->transparentIndex(), transparent) << x << "," << y;
            // Pixels of the second entry may have taken on the colour of the first, so colours are
            // compared for opaque pixels alone.
            if (!transparent) {
                EXPECT_EQ(decoded->pixel(x, y), source) << x << "," << y;
            }
        }
    }
}

// damage changes the bytes of a valid file in place, either directly or through inChunks.
struct DamageCase {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> damage;
};

void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.name;
}

// Changes the chunks and writes them back with correct checksums: the damage is in the content.
std::function<void(std::vector<std::uint8_t>&)> inChunks(std::function<void(std::vector<PngChunk>&)> change) {
    // The change is moved into the returned function, which keeps it alive after inChunks has
    // returned and the test runs later.
    return [change = std::move(change)](std::vector<std::uint8_t>& png) {
        std::vector<PngChunk> chunks = pngChunks(png);
        change(chunks);
        png = pngFile(chunks);
    };
}

// at counts within the chunk's content, where 8 is the bit depth and 9 the colour type, bytes 24
// and 25 of the file.
std::function<void(std::vector<PngChunk>&)> headerByte(std::size_t at, std::uint8_t value) {
    return [at, value](std::vector<PngChunk>& chunks) { chunkOf(chunks, "IHDR").body[at] = value; };
}

// The first byte of the first image data chunk's content.
std::size_t imageDataStart(const std::vector<std::uint8_t>& png) {
    const std::string bytes(png.begin(), png.end());
    // Skips the four letters of the chunk type. The string is built from the full range, so zero
    // bytes before the chunk do not end the search.
    return bytes.find("IDAT") + 4;
}

class DamagedPng : public ::testing::TestWithParam<DamageCase> {};

// The undamaged file has to decode first, so a refusal afterwards can be put down to the damage
// alone.
TEST_P(DamagedPng, GivesNothing) {
    Raster picture = testing::distinctColours(40, 30);
    picture.createOpaqueAlpha();
    picture.setAlphaAt(3, 4, 77);
    std::optional<std::vector<std::uint8_t>> png = encodePng(picture);
    ASSERT_TRUE(png.has_value());
    ASSERT_TRUE(decodePng(png->data(), png->size()).has_value()) << "the undamaged file decodes";

    GetParam().damage(*png);

    EXPECT_FALSE(decodePng(png->data(), png->size()).has_value());
}

// HeaderCut ends inside the header chunk, right after the width. EndChunkMissing removes the 12
// bytes of the closing chunk: length, type and checksum, with no content.
// PaletteTypeWithoutPalette works because a picture with alpha is written as colour type 6,
// without a palette chunk.
INSTANTIATE_TEST_SUITE_P(
    TruncatedOrCorrupted, DamagedPng,
    ::testing::Values(
        DamageCase{"SignatureOnly", [](std::vector<std::uint8_t>& png) { png.resize(8); }},
        DamageCase{"HeaderCut", [](std::vector<std::uint8_t>& png) { png.resize(20); }},
        DamageCase{"ImageDataCut",
                   [](std::vector<std::uint8_t>& png) { png.resize(imageDataStart(png) + 40); }},
        DamageCase{"EndChunkMissing", [](std::vector<std::uint8_t>& png) { png.resize(png.size() - 12); }},
        DamageCase{"WrongSignature", [](std::vector<std::uint8_t>& png) { png[1] = 'Q'; }},
        DamageCase{"ImageDataChecksumWrong",
                   [](std::vector<std::uint8_t>& png) { png[imageDataStart(png) + 10] ^= 0x40; }},
        DamageCase{"CompressedDataWrong", inChunks([](std::vector<PngChunk>& chunks) {
                       std::vector<std::uint8_t>& data = chunkOf(chunks, "IDAT").body;
                       // Starts behind the two bytes of the zlib header, so the damage lies in the
                       // compressed stream and not in its introduction.
                       for (std::size_t i = 2; i < data.size(); i += 7) {
                           data[i] ^= 0x5a;
                       }
                   })},
        DamageCase{"ImageDataMissing", inChunks([](std::vector<PngChunk>& chunks) {
                       std::erase_if(chunks, [](const PngChunk& chunk) { return chunk.type == "IDAT"; });
                   })},
        DamageCase{"ZeroWidth", inChunks([](std::vector<PngChunk>& chunks) {
                       std::vector<std::uint8_t>& header = chunkOf(chunks, "IHDR").body;
                       // The width is the first big-endian field of the header's content; the
                       // height follows at offset 4.
                       testing::putBigEndian(header, 0, 0);
                   })},
        DamageCase{"TallerThanItsData", inChunks([](std::vector<PngChunk>& chunks) {
                       // The data still holds 30 rows, so decoding runs out long before row 3000.
                       testing::putBigEndian(chunkOf(chunks, "IHDR").body, 4, 3000);
                   })},
        DamageCase{"UnknownColourType", inChunks(headerByte(9, 5))},
        DamageCase{"BitDepthNotAllowed", inChunks(headerByte(8, 3))},
        DamageCase{"PaletteTypeWithoutPalette", inChunks(headerByte(9, 3))}),
    glyphmason::testing::caseName);

struct LimitCase {
    std::uint32_t width;
    std::uint32_t height;
    bool accepted;
};

// Serves as the test's name, such as 65535x1, so it may hold nothing but letters, digits and
// underscores.
void PrintTo(const LimitCase& c, std::ostream* out) {
    *out << c.width << "x" << c.height;
}

class PngSizeLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(PngSizeLimit, SidesAsLongAsTheAreaOf64MegaPixelsAllows) {
    const LimitCase& c = GetParam();
    const std::vector<std::uint8_t> png = blackGreyPng(c.width, c.height);

    const std::optional<Raster> decoded = decodePng(png.data(), png.size());

    ASSERT_EQ(decoded.has_value(), c.accepted);
    if (c.accepted) {
        EXPECT_EQ(std::uint32_t(decoded->width()), c.width);
        EXPECT_EQ(std::uint32_t(decoded->height()), c.height);
        // The last pixel of the last row shows that the picture was read to its end.
        EXPECT_EQ(decoded->pixel(int(c.width) - 1, int(c.height) - 1), (Rgb{0, 0, 0}));
    }
}

// The area may reach 1 << 26 = 67108864 pixels: 65536 x 1024 is exactly that, while 65535 x 1025 =
// 67173375 is over. The row of (1 << 24) + 1 pixels is far below this area and still refused, so a
// single side is limited as well.
INSTANTIATE_TEST_SUITE_P(Sizes, PngSizeLimit,
                         ::testing::Values(LimitCase{65535, 1, true}, LimitCase{1, 65535, true},
                                           LimitCase{65536, 1, true}, LimitCase{1, 65536, true},
                                           LimitCase{1u << 20, 2, true}, LimitCase{(1u << 24) + 1, 1, false},
                                           LimitCase{65535, 1025, false}, LimitCase{65536, 1024, true}),
                         ::testing::PrintToStringParamName());

// picture is a function, so the raster is built when its test runs and not when the cases are
// registered.
struct LayoutCase {
    const char* name;
    std::function<Raster()> picture;
    int colourType;
    int bitDepth;
    std::size_t paletteEntries; // 0: no palette chunk
};

void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.name;
}

// Takes the raster by value and returns the changed one, so a case can be written as a single
// expression.
Raster withTransparentIndex(Raster picture, int index) {
    picture.setTransparentIndex(index);
    return picture;
}

class PngLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PngLayout, ChoosesColourTypeByTransparencyAndPalette) {
    const LayoutCase& c = GetParam();
    const Raster picture = c.picture();

    const std::optional<std::vector<std::uint8_t>> png = encodePng(picture);

    ASSERT_TRUE(png.has_value());
    std::vector<PngChunk> chunks = pngChunks(*png);
    ASSERT_FALSE(chunks.empty());
    const std::vector<std::uint8_t>& header = chunkOf(chunks, "IHDR").body;
    // Offsets within the chunk's content: 8 is the bit depth, 9 the colour type.
    EXPECT_EQ(header[8], c.bitDepth);
    EXPECT_EQ(header[9], c.colourType);
    std::size_t paletteEntries = 0;
    for (const PngChunk& chunk : chunks) {
        // Summed over the chunks instead of looked up, so a file without a palette simply gives 0.
        paletteEntries += chunk.type == "PLTE" ? chunk.body.size() / 3 : 0;
    }
    EXPECT_EQ(paletteEntries, c.paletteEntries);
    const std::optional<Raster> decoded = decodePng(png->data(), png->size());
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(colours(*decoded), colours(picture));
}

// Transparency of either sort leads to colour type 6 with 8 bits, even for an indexed picture.
// Opaque indexed pictures stay colour type 3 at their own depth, with 2, 16 or 256 entries, and
// opaque true colour is type 2.
INSTANTIATE_TEST_SUITE_P(
    EncodedPictures, PngLayout,
    ::testing::Values(LayoutCase{"TrueColour", [] { return testing::distinctColours(5, 3); }, 2, 8, 0},
                      LayoutCase{"AlphaPlane",
                                 [] {
                                     Raster picture = testing::distinctColours(5, 3);
                                     picture.createOpaqueAlpha();
                                     return picture;
                                 },
                                 6, 8, 0},
                      LayoutCase{"TransparentColour",
                                 [] { return withTransparentIndex(testing::distinctColours(5, 3), 0); }, 6, 8,
                                 0},
                      LayoutCase{"Indexed1", [] { return testing::indexedRamp(9, 2, 1); }, 3, 1, 2},
                      LayoutCase{"Indexed4", [] { return testing::indexedRamp(9, 2, 4); }, 3, 4, 16},
                      LayoutCase{"Indexed8", [] { return testing::indexedRamp(9, 2, 8); }, 3, 8, 256},
                      LayoutCase{"IndexedTransparent",
                                 [] { return withTransparentIndex(testing::indexedRamp(9, 2, 4), 5); }, 6, 8,
                                 0},
                      // Pixels beyond the palette show black, in the file as in the picture.
                      LayoutCase{"IndexBeyondPalette",
                                 [] {
                                     Raster picture = testing::indexedRamp(4, 2, 4);
                                     // Three entries cover indices 0 to 2, while a pixel below
                                     // gets index 7. The file must not refer past its palette, so
                                     // 8 entries are expected in it.
                                     picture.setPalette({Rgb{1, 2, 3}, Rgb{4, 5, 6}, Rgb{7, 8, 9}});
                                     picture.setIndex(0, 0, 1);
                                     picture.setIndex(1, 0, 7);
                                     return picture;
                                 },
                                 3, 4, 8}),
    glyphmason::testing::caseName);

// Goes through encodeFile and decodeFile, unlike the tests above, which stay in memory.
TEST(PngCodec, WideStripRoundTrips) {
    glyphmason::testing::TempDir dir;
    const std::string path = dir.file("strip.png");
    Raster strip = Raster::create(24000, 24, 24);
    strip.createOpaqueAlpha();
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24000; ++x) {
            // The column number is split over red and green, so a shifted or repeated stretch of a
            // row shows up: column 300 is (44, 1) in these two channels.
            strip.setPixel(x, y, Rgb{std::uint8_t(x), std::uint8_t(x >> 8), std::uint8_t(y * 10)});
            // A third of the pixels are fully transparent; the comparison of the raw pixels below
            // demands that their colours are kept all the same.
            strip.setAlphaAt(x, y, std::uint8_t((x + y) % 3 == 0 ? 0 : 255));
        }
    }

    ASSERT_TRUE(encodeFile(strip, path, ImageFormat::Png));
    const std::optional<Raster> decoded = decodeFile(path, ImageFormat::Png);

    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->width(), 24000);
    EXPECT_EQ(decoded->height(), 24);
    EXPECT_EQ(decoded->bitsPerPixel(), 24);
    EXPECT_EQ(decoded->pixels(), strip.pixels());
    EXPECT_EQ(decoded->alpha(), strip.alpha());
}

} // namespace
} // namespace glyphmason::imaging
