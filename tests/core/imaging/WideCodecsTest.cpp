/*
 * Sends pictures through the encoders and back through decodeWide, feeds the decoder damaged
 * files, and pins where the project's own code takes over from ImageMagick. One table of formats
 * drives both the round trip and the damage test, which get their bytes from encoded(). The Sun
 * raster test covers headers that state more data than the file has. The GIF tests write strips
 * exactly at ImageMagick's side limit and one pixel past it, and there independent readers judge
 * the file instead of the project's own decoder.
 */
#include "imaging/WideCodecs.h"
#include "imaging/Codec.h"
#include "imaging/GifPalette.h"
#include "imaging/MagickCodec.h"
#include "imaging/OwnEncoders.h"
#include "imaging/SunRasterCodec.h"
#include "support/CaseNames.h"
#include "support/ImageMagickReader.h"
#include "support/NetpbmReader.h"
#include "support/Pictures.h"
#include "support/PngChunks.h"
#include "support/ShadedIcons.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <vector>

namespace glyphmason::imaging {
namespace {

// 37 x 5 pixels of distinct colours with an alpha ramp: odd sizes show row padding and packing.
Raster colourPicture() {
    Raster picture = Raster::create(37, 5, 24);
    picture.createOpaqueAlpha();
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 37; ++x) {
            picture.setPixel(x, y, Rgb{std::uint8_t(x * 7), std::uint8_t(y * 50), std::uint8_t(255 - x * 3)});
            // The ramp covers both ends: (0, 0) has alpha 0, (36, 3) has 252 + 3 = 255, and (36,
            // 4) reaches 256 and wraps to 0. The colours above stay within a byte without
            // wrapping.
            picture.setAlphaAt(x, y, std::uint8_t((x * 7 + y) % 256));
        }
    }
    return picture;
}

Raster indexedPicture(int bitsPerPixel) {
    // A width of 37 leaves the last byte of a row partly filled: 1 bit a pixel takes 5 bytes with
    // 3 bits over, and 4 bits take 19 bytes with half a byte over.
    Raster picture = Raster::create(37, 5, bitsPerPixel);
    const std::size_t entries = std::size_t(1) << unsigned(bitsPerPixel);
    std::vector<Rgb> palette;
    for (std::size_t i = 0; i < entries; ++i) {
        // Red and blue wrap, but green differs for each entry, so no two entries share a colour
        // and a wrong index shows as a wrong colour.
        palette.push_back(Rgb{std::uint8_t(i * 37), std::uint8_t(255 - i), std::uint8_t(i * 11)});
    }
    picture.setPalette(palette);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 37; ++x) {
            // The largest sum is 36 + 4 * 3 = 48, so an 8-bit picture uses entries 0 to 48 of its
            // 256, while the smaller depths go round their whole palette.
            picture.setIndex(x, y, std::uint8_t(std::size_t(x + y * 3) % entries));
        }
    }
    return picture;
}

// The picture is a function that is called anew for the original and again inside encoded(), so it
// has to return the same pixels each time. With keepsAlpha false, a lost alpha is not noticed.
struct CodecCase {
    const char* name;
    ImageFormat format;
    std::function<Raster()> picture;
    FileLayout layout;
    bool keepsAlpha;
    int tolerance; // -1: grey or one bit, only the size is compared
};

void PrintTo(const CodecCase& c, std::ostream* out) {
    *out << c.name;
}

// Encodes the case's picture with the encoder its format calls for. The layout reaches encodeOwn
// only, so it has no effect for a format without an own encoder. A failure is recorded and gives
// empty bytes.
std::vector<std::uint8_t> encoded(const CodecCase& c) {
    // The formats of our own encoders are written by them at every size, the others by the wide writers.
    const std::optional<std::vector<std::uint8_t>> bytes = hasOwnEncoder(c.format)
                                                               ? encodeOwn(c.picture(), c.format, c.layout)
                                                               : encodeWide(c.picture(), c.format);
    // The function returns a value, and GoogleTest's ASSERT macros work only in functions
    // returning void, so this cannot stop the test; the caller carries on with the empty bytes.
    EXPECT_TRUE(bytes) << c.name;
    return bytes.value_or(std::vector<std::uint8_t>{});
}

class WideCodec : public ::testing::TestWithParam<CodecCase> {};

TEST_P(WideCodec, ReadsBackWhatItWrote) {
    const CodecCase& c = GetParam();
    const Raster original = c.picture();
    const std::vector<std::uint8_t> bytes = encoded(c);

    const std::optional<Raster> decoded = decodeWide(bytes.data(), bytes.size(), c.format, 0);

    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->width(), original.width());
    ASSERT_EQ(decoded->height(), original.height());
    // Grey and one-bit formats cannot hold the colours, so for them the test ends once the size is
    // right.
    if (c.tolerance < 0) {
        return;
    }
    for (int y = 0; y < original.height(); ++y) {
        for (int x = 0; x < original.width(); ++x) {
            const Rgb expected = original.pixel(x, y);
            const Rgb actual = decoded->pixel(x, y);
            ASSERT_NEAR(actual.red, expected.red, c.tolerance) << x << ", " << y;
            ASSERT_NEAR(actual.green, expected.green, c.tolerance) << x << ", " << y;
            ASSERT_NEAR(actual.blue, expected.blue, c.tolerance) << x << ", " << y;
            // Alpha is compared exactly, whatever tolerance the colours are given.
            if (c.keepsAlpha) {
                ASSERT_EQ(decoded->alphaAt(x, y), original.alphaAt(x, y)) << x << ", " << y;
            }
        }
    }
}

// Every shortened file and every header byte set to 0xFF or 0: nothing, or some picture, never a
// read out of bounds (the sanitizer build runs this too).
TEST_P(WideCodec, DamagedFilesGiveNothingOrAPictureSafely) {
    const CodecCase& c = GetParam();
    const std::vector<std::uint8_t> bytes = encoded(c);
    // The step grows with the length: 0 to 8 one by one, then 10, 12, 14, 16, 19 and so on. Short
    // cuts, which fall inside the headers, are tried densely, and a long file still needs few
    // decodes. The full length is left out.
    for (std::size_t length = 0; length < bytes.size(); length += 1 + length / 8) {
        const std::vector<std::uint8_t> truncated(bytes.begin(), bytes.begin() + long(length));
        const std::optional<Raster> decoded = decodeWide(truncated.data(), truncated.size(), c.format, 0);
        if (decoded) {
            EXPECT_TRUE(decoded->isValid()) << length;
        }
    }
    // Each byte is damaged alone, in a fresh copy, so a failure points at one position. At most
    // 160 * 2 = 320 decodes are run for a case, and a shorter file is covered to its end.
    for (std::size_t at = 0; at < std::min<std::size_t>(bytes.size(), 160); ++at) {
        for (const std::uint8_t value : {std::uint8_t{0xFF}, std::uint8_t{0}}) {
            std::vector<std::uint8_t> damaged = bytes;
            damaged[at] = value;
            const std::optional<Raster> decoded = decodeWide(damaged.data(), damaged.size(), c.format, 0);
            // Getting no picture is a pass; what must not come back is a picture whose own state
            // is inconsistent.
            if (decoded) {
                EXPECT_TRUE(decoded->isValid()) << at;
            }
        }
    }
}

// For TGA the layout decides about alpha: the same colourPicture is compared with its alpha under
// Picture and without it under Strip. JPEG is lossy and gets 40 steps a channel, while the formats
// with tolerance 0 must return the exact colours, and those with -1 stop after the size.
INSTANTIATE_TEST_SUITE_P(
    Formats, WideCodec,
    ::testing::Values(
        CodecCase{"TiffColour", ImageFormat::Tiff, colourPicture, FileLayout::Picture, true, 0},
        CodecCase{"TiffPalette8", ImageFormat::Tiff, [] { return indexedPicture(8); }, FileLayout::Strip,
                  false, 0},
        CodecCase{"TiffPalette4", ImageFormat::Tiff, [] { return indexedPicture(4); }, FileLayout::Strip,
                  false, 0},
        CodecCase{"TiffPalette1", ImageFormat::Tiff, [] { return indexedPicture(1); }, FileLayout::Strip,
                  false, 0},
        CodecCase{"Jpeg", ImageFormat::Jpeg, colourPicture, FileLayout::Picture, false, 40},
        CodecCase{"Gif", ImageFormat::Gif, [] { return indexedPicture(8); }, FileLayout::Strip, false, 0},
        CodecCase{"GifTwoColours", ImageFormat::Gif, [] { return indexedPicture(1); }, FileLayout::Strip,
                  false, 0},
        CodecCase{"TgaColourAlpha", ImageFormat::Tga, colourPicture, FileLayout::Picture, true, 0},
        CodecCase{"TgaColour", ImageFormat::Tga, colourPicture, FileLayout::Strip, false, 0},
        CodecCase{"TgaMapped", ImageFormat::Tga, [] { return indexedPicture(8); }, FileLayout::Strip, false,
                  0},
        CodecCase{"PcxColour", ImageFormat::Pcx, colourPicture, FileLayout::Picture, false, 0},
        CodecCase{"Pcx8", ImageFormat::Pcx, [] { return indexedPicture(8); }, FileLayout::Strip, false, 0},
        CodecCase{"Pcx4", ImageFormat::Pcx, [] { return indexedPicture(4); }, FileLayout::Strip, false, 0},
        CodecCase{"Pcx1", ImageFormat::Pcx, [] { return indexedPicture(1); }, FileLayout::Strip, false, -1},
        CodecCase{"SunRasterColour", ImageFormat::Ras, colourPicture, FileLayout::Picture, false, 0},
        CodecCase{"SunRasterMapped", ImageFormat::Ras, [] { return indexedPicture(8); }, FileLayout::Strip,
                  false, 0},
        CodecCase{"Jpeg2000File", ImageFormat::Jp2, colourPicture, FileLayout::Picture, true, 0},
        CodecCase{"Jpeg2000CodeStream", ImageFormat::Jpc, colourPicture, FileLayout::Picture, true, 0},
        CodecCase{"Pnm", ImageFormat::Pnm, colourPicture, FileLayout::Picture, false, 0},
        CodecCase{"Wbmp", ImageFormat::Wbmp, colourPicture, FileLayout::Picture, false, -1},
        CodecCase{"Pgx", ImageFormat::Pgx, colourPicture, FileLayout::Picture, false, -1}),
    glyphmason::testing::caseName);

TEST(SunRasterHeader, StatingMoreDataThanTheFileHoldsKeepsItFromImageMagick) {
    // Found by the fuzz target: 87 bytes stating 1.6 GB of image data made ImageMagick's reader take
    // 1.8 GB of memory. Our reader reads what is there.
    const std::vector<std::uint8_t> found{
        0x59, 0xa6, 0x6a, 0x95, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00,
        0x08, 0x63, 0x00, 0x00, 0x28, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x0f, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x61, 0x00, 0x00, 0x00, 0x58, 0x75, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x10, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x28, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00,
        0x0e, 0x0e, 0x0f, 0x0f, 0x10, 0x10, 0x11, 0x0c, 0x0d, 0x30, 0x41, 0x0e};
    EXPECT_TRUE(readOwnFirst(found.data(), found.size(), ImageFormat::Ras));
    // This asks for agreement, not for success: decodeBytes has to give a picture exactly when the
    // own reader does, whichever that is.
    EXPECT_EQ(decodeBytes(found.data(), found.size(), ImageFormat::Ras).has_value(),
              decodeSunRaster(found.data(), found.size()).has_value());

    std::vector<std::uint8_t> written = *encodeSunRaster(testing::distinctColours(5, 3));
    // The encoder's own file states its true length and is not claimed by the own reader first.
    // The same file with one field raised is, further down, so it is that field which makes the
    // difference.
    EXPECT_FALSE(readOwnFirst(written.data(), written.size(), ImageFormat::Ras));
    // One byte more data stated than there is.
    testing::putBigEndian(written, 16, std::uint32_t(written.size() - 32 + 1));
    // The data is what follows the 32-byte header, so stating size - 32 + 1 is the smallest
    // possible overstatement. One byte is enough to change the route, and the file must still give
    // a picture.
    EXPECT_TRUE(readOwnFirst(written.data(), written.size(), ImageFormat::Ras));
    ASSERT_TRUE(decodeBytes(written.data(), written.size(), ImageFormat::Ras));
    // Also found: a header cut short at 30 bytes, stating 4.2 GB.
    const std::vector<std::uint8_t> cutShort{0x59, 0xa6, 0x6a, 0x95, 0x00, 0x00, 0x00, 0xf7, 0x00, 0x00,
                                             0x25, 0x00, 0x00, 0x00, 0x00, 0x08, 0xfc, 0x85, 0x00, 0x28,
                                             0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    // Even a header too short to be complete must go to the own reader first, which then finds
    // nothing to decode.
    EXPECT_TRUE(readOwnFirst(cutShort.data(), cutShort.size(), ImageFormat::Ras));
    EXPECT_FALSE(decodeBytes(cutShort.data(), cutShort.size(), ImageFormat::Ras));
}

// A strip `width` pixels wide of 16-pixel icons shaded in more colours than a GIF palette holds, the
// last one cut, with their alpha when asked.
Raster wideIconStrip(int width, bool withAlpha) {
    Raster strip = Raster::create(width, 16, 24);
    if (withAlpha) {
        strip.createOpaqueAlpha();
    }
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < width; ++x) {
            // x / 16 is the icon and x % 16 the column within it: a strip 40 wide has icons 0 and
            // 1 whole and the first 8 columns of icon 2. The alpha below takes no icon number, so
            // each icon has the same outline.
            strip.setPixel(x, y, glyphmason::testing::shadedIconColour(x / 16, x % 16, y, 16));
            if (withAlpha) {
                strip.setAlphaAt(x, y, glyphmason::testing::shadedIconAlpha(x % 16, y, 16));
            }
        }
    }
    return strip;
}

struct GifStripCase {
    const char* name;
    int pastTheLimit; // pixels past ImageMagick's side limit: 0 is the widest it writes itself
    bool withAlpha;

    // Defined as a friend inside the struct, it is found by GoogleTest through the argument's type
    // and prints the case by name.
    friend void PrintTo(const GifStripCase& c, std::ostream* out) { *out << c.name; }
};

class GifStripOfManyColours : public ::testing::TestWithParam<GifStripCase> {};

// Up to ImageMagick's side limit it quantises the strip; past it our writer must write the same kind
// of strip, not refuse it. Read back by giftopnm, which takes any width: near the strip's colours,
// transparent exactly where the strip is below half alpha.
TEST_P(GifStripOfManyColours, IsWrittenOnBothSidesOfTheSideLimit) {
    const GifStripCase& c = GetParam();
    // One extra pixel is all that separates the two sides, so the cases catch a comparison that is
    // off by one.
    const Raster strip = wideIconStrip(int(magickSideLimit()) + c.pastTheLimit, c.withAlpha);
    glyphmason::testing::TempDir folder;
    const std::string path = folder.file("strip.gif");

    // The layout has to match the strip: StripWithAlpha goes with the strips that were given an
    // alpha plane.
    ASSERT_TRUE(encodeFile(strip, path, ImageFormat::Gif,
                           c.withAlpha ? FileLayout::StripWithAlpha : FileLayout::Strip));

    const std::optional<glyphmason::testing::IndependentPicture> read =
        glyphmason::testing::readGifWithNetpbm(path);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->width, strip.width());
    ASSERT_EQ(read->height, strip.height());
    double error = 0;
    double samples = 0;
    for (int y = 0; y < strip.height(); ++y) {
        for (int x = 0; x < strip.width(); ++x) {
            // Alpha 127 counts as transparent and 128 as opaque. GIF has no levels in between, so
            // the file must read back as exactly 0 or 255.
            const bool transparent = strip.alphaAt(x, y) < 128;
            ASSERT_EQ(read->alpha(x, y), transparent ? 0 : 255) << x << "," << y;
            // A transparent pixel has no visible colour to compare, so it adds to neither sum and
            // cannot dilute the average.
            if (transparent) {
                continue;
            }
            const Rgb written = read->colour(x, y);
            const Rgb original = strip.pixel(x, y);
            // The measure is the mean difference for each channel: a pixel off by 2, 3 and 4 adds
            // 9 to the error and 3 to the samples, an average of 3.
            error += std::abs(written.red - original.red) + std::abs(written.green - original.green) +
                     std::abs(written.blue - original.blue);
            samples += 3;
        }
    }
    // ImageMagick's dithered palette stays within 3.5 on these strips, ours within 2.5.
    EXPECT_LT(error / samples, 3.5);
    if (c.pastTheLimit > 0) {
        // Past the limit the file holds our palette: the quantised picture, pixel for pixel.
        const Raster expected = gifQuantisedPicture(strip);
        // One row is sampled at every seventh column. As 7 and 16 share no factor, 16 successive
        // samples, 112 pixels, meet each column of an icon once.
        for (int x = 0; x < strip.width(); x += 7) {
            ASSERT_EQ(read->colour(x, 5), expected.pixel(x, 5)) << x;
        }
        EXPECT_LT(error / samples, 2.5);
    } else {
        // ImageMagick's own command line reads what it wrote as giftopnm does.
        const std::optional<glyphmason::testing::IndependentPicture> magick =
            glyphmason::testing::readWithImageMagick(path);
        ASSERT_TRUE(magick);
        // The complete RGBA data is compared, so the two readers must also agree on what they give
        // for transparent pixels.
        EXPECT_EQ(magick->rgba, read->rgba);
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, GifStripOfManyColours,
                         ::testing::Values(GifStripCase{"AtTheLimit", 0, false},
                                           GifStripCase{"PastTheLimit", 1, false},
                                           GifStripCase{"AtTheLimitWithAlpha", 0, true},
                                           GifStripCase{"PastTheLimitWithAlpha", 1, true}),
                         glyphmason::testing::caseName);

} // namespace
} // namespace glyphmason::imaging
