/*
 * Checks that pictures survive encoding and decoding in many formats, and that unusable input or
 * targets are refused. Round-trip tests write a Raster and decode it under the same format; others
 * feed the decoder with files from Magick++ or bytes built by hand, so it is also tested apart
 * from the encoder. Refusals show as an empty optional or false, and a refused write must leave
 * the directory as it was. Tests that touch the disk make their own TempDir, so they do not depend
 * on each other's files or on their order.
 */
#include "imaging/Codec.h"
#include "imaging/DecodeProblem.h"
#include "support/Pictures.h"
#include "support/TempDir.h"

#include <Magick++.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace glyphmason::imaging {
namespace {

using testing::colours;
using testing::distinctColours;
using testing::indexedRamp;

enum class Fixture { Colour, Grey, BlackAndWhite };

// One format with the picture it can carry. The extension also becomes the test's name, so it must
// be unique in the list and hold only letters, digits or underscores. With `lossless` false the
// colours are not compared, only size, type and depth.
struct RoundTripCase {
    ImageFormat format;
    const char* extension;
    Fixture fixture;
    bool lossless;
    int bitsPerPixel; // 0: the encoder's choice
};

void PrintTo(const RoundTripCase& c, std::ostream* out) {
    *out << c.extension;
}

// Starts from the coloured picture and overwrites its pixels for the two other fixtures, so Colour
// comes back unchanged.
Raster fixturePicture(Fixture fixture) {
    Raster picture = distinctColours(5, 3);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // The largest value is 4 * 50 + 2 * 20 = 240, so nothing wraps, and the fifteen pixels
            // all get different greys.
            const std::uint8_t grey = std::uint8_t(x * 50 + y * 20);
            if (fixture == Fixture::Grey) {
                picture.setPixel(x, y, Rgb{grey, grey, grey});
            } else if (fixture == Fixture::BlackAndWhite) {
                // A chequerboard with white at (0, 0), so neighbours always differ and a shift by
                // one pixel would show.
                const std::uint8_t level = (x + y) % 2 == 0 ? 255 : 0;
                picture.setPixel(x, y, Rgb{level, level, level});
            }
        }
    }
    return picture;
}

// The leading `::` is needed: inside this namespace a plain `testing` finds glyphmason::testing,
// where the helpers live, before GoogleTest's namespace.
class CodecRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(CodecRoundTrip, KeepsSizeDepthAndPixels) {
    const RoundTripCase& c = GetParam();
    glyphmason::testing::TempDir dir;
    const std::string path = dir.file(std::string("picture.") + c.extension);
    const Raster original = fixturePicture(c.fixture);

    ASSERT_TRUE(canEncode(c.format));
    ASSERT_TRUE(encodeFile(original, path, c.format));
    const std::optional<Raster> decoded = decodeFile(path, c.format);

    // An assertion that ends the test, because the lines below dereference the optional.
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->width(), 5);
    EXPECT_EQ(decoded->height(), 3);
    EXPECT_EQ(decoded->type(), c.format);
    if (c.bitsPerPixel != 0) {
        EXPECT_EQ(decoded->bitsPerPixel(), c.bitsPerPixel);
    }
    if (c.lossless) {
        EXPECT_EQ(colours(*decoded), colours(original));
    }
}

// GIF is expected at 4 bits because 5 x 3 pixels have at most 15 colours, which fit 16 palette
// entries. WBMP has one bit a pixel and so gets the black and white picture, and PGX the grey one.
INSTANTIATE_TEST_SUITE_P(
    EveryWritableFormat, CodecRoundTrip,
    ::testing::Values(RoundTripCase{ImageFormat::Bmp, "bmp", Fixture::Colour, true, 24},
                      RoundTripCase{ImageFormat::Gif, "gif", Fixture::Colour, true, 4},
                      RoundTripCase{ImageFormat::Jpeg, "jpg", Fixture::Colour, false, 24},
                      RoundTripCase{ImageFormat::Png, "png", Fixture::Colour, true, 24},
                      RoundTripCase{ImageFormat::Ico, "ico", Fixture::Colour, true, 24},
                      RoundTripCase{ImageFormat::Tiff, "tif", Fixture::Colour, true, 24},
                      RoundTripCase{ImageFormat::Tga, "tga", Fixture::Colour, true, 24},
                      RoundTripCase{ImageFormat::Pcx, "pcx", Fixture::Colour, true, 0},
                      RoundTripCase{ImageFormat::Wbmp, "wbmp", Fixture::BlackAndWhite, true, 1},
                      RoundTripCase{ImageFormat::Jp2, "jp2", Fixture::Colour, true, 24},
                      RoundTripCase{ImageFormat::Jpc, "jpc", Fixture::Colour, true, 24},
                      RoundTripCase{ImageFormat::Pgx, "pgx", Fixture::Grey, true, 0},
                      RoundTripCase{ImageFormat::Pnm, "ppm", Fixture::Colour, true, 24},
                      RoundTripCase{ImageFormat::Ras, "ras", Fixture::Colour, true, 24}),
    [](const ::testing::TestParamInfo<RoundTripCase>& testCase) {
        return std::string(testCase.param.extension);
    });

// A placeable Windows metafile of 100 x 50 units at 72 units per inch: window origin and extent,
// a rectangle from (10, 10) to (90, 40) with the default white brush, end of file.
const std::vector<std::uint8_t> metafile{
    0xd7, 0xcd, 0xc6, 0x9a, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x64, 0x00, 0x32, 0x00, 0x48, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x0f, 0x57, 0x01, 0x00, 0x09, 0x00, 0x00, 0x03, 0x1d, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x0b, 0x02, 0x00, 0x00,
    0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x0c, 0x02, 0x32, 0x00, 0x64, 0x00, 0x07, 0x00, 0x00, 0x00,
    0x1b, 0x04, 0x28, 0x00, 0x5a, 0x00, 0x0a, 0x00, 0x0a, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00};

// At 72 units per inch, 100 x 50 units are expected to become as many pixels. The point (50, 25)
// lies well inside the rectangle, so it shows the brush and not the outline.
TEST(Codec, DecodesWindowsMetafile) {
    const std::optional<Raster> decoded = decodeBytes(metafile.data(), metafile.size(), ImageFormat::Wmf);

    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->width(), 100);
    EXPECT_EQ(decoded->height(), 50);
    EXPECT_EQ(decoded->frameCount(), 0);
    EXPECT_EQ(decoded->pixel(50, 25), (Rgb{255, 255, 255}));
}

TEST(Codec, AMetafileTheWmfLibraryFailsOnGivesNothing) {
    // Found by the fuzz target: a placeable metafile whose frame the system's WMF library rejects,
    // leaving what it allocated for the file. The sanitizer run's leak rule names that library's
    // function, so a leak of our own is still found.
    const std::vector<std::uint8_t> rejected{
        0xd7, 0xcd, 0xc6, 0x9a, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0a, 0x00, 0x00,
        0x50, 0x00, 0x00, 0x00, 0x85, 0x52, 0x01, 0x00, 0x09, 0x00, 0x00, 0x03, 0x25, 0x00, 0x00, 0x00,
        0x60, 0x00, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0xfc, 0x02, 0x00, 0x00,
        0xff, 0x00, 0x00, 0x00, 0x00, 0x0c, 0x04, 0x00, 0x00, 0x00, 0x2d, 0x01, 0x00, 0x00, 0x07, 0x00,
        0x00, 0x00, 0x1b, 0x04, 0x3c, 0x00, 0x46, 0x00, 0x0a, 0x00, 0x0a, 0x00, 0x07, 0x00, 0x00, 0x00,
        0x18, 0x04, 0x4b, 0x00, 0x5f, 0x00, 0x14, 0x00, 0x1e, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00};

    EXPECT_FALSE(decodeBytes(rejected.data(), rejected.size(), ImageFormat::Wmf));
    // Read straight after the failed call, before another decode could replace the recorded
    // problem.
    EXPECT_EQ(lastDecodeProblem(), DecodeProblem::NotDecodable);
}

TEST(Codec, MetafilesAreReadOnly) {
    EXPECT_FALSE(canEncode(ImageFormat::Wmf));
    EXPECT_FALSE(canEncode(ImageFormat::None));
    glyphmason::testing::TempDir dir;
    EXPECT_FALSE(encodeFile(distinctColours(2, 2), dir.file("a.wmf"), ImageFormat::Wmf));
    // The refusal must come without creating the file, not just with a false result.
    EXPECT_FALSE(std::filesystem::exists(dir.file("a.wmf")));
}

struct PaletteCase {
    ImageFormat format;
    const char* extension;
    int bitsPerPixel;
};

// Also supplies the test names through PrintToStringParamName. The depth has to be part of the
// text, as the extension alone would give "bmp" three times, and names must be unique.
void PrintTo(const PaletteCase& c, std::ostream* out) {
    *out << c.extension << c.bitsPerPixel;
}

class IndexedRoundTrip : public ::testing::TestWithParam<PaletteCase> {};

// Compares palette and raw indices and not just the resulting colours, so an encoder that reorders
// or shrinks the palette fails here even if the picture looks the same. The 16 x 16 pixels are as
// many as an 8-bit palette has entries.
TEST_P(IndexedRoundTrip, KeepsPaletteAndIndices) {
    const PaletteCase& c = GetParam();
    glyphmason::testing::TempDir dir;
    const std::string path = dir.file(std::string("indexed.") + c.extension);
    const Raster original = indexedRamp(16, 16, c.bitsPerPixel);

    ASSERT_TRUE(encodeFile(original, path, c.format));
    const std::optional<Raster> decoded = decodeFile(path, c.format);

    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->bitsPerPixel(), c.bitsPerPixel);
    EXPECT_EQ(decoded->palette(), original.palette());
    EXPECT_EQ(decoded->pixels(), original.pixels());
    EXPECT_FALSE(decoded->hasAlpha());
    EXPECT_FALSE(decoded->isTransparent());
}

INSTANTIATE_TEST_SUITE_P(
    PaletteFormats, IndexedRoundTrip,
    ::testing::Values(PaletteCase{ImageFormat::Bmp, "bmp", 1}, PaletteCase{ImageFormat::Bmp, "bmp", 4},
                      PaletteCase{ImageFormat::Bmp, "bmp", 8}, PaletteCase{ImageFormat::Png, "png", 1},
                      PaletteCase{ImageFormat::Png, "png", 4}, PaletteCase{ImageFormat::Png, "png", 8},
                      PaletteCase{ImageFormat::Gif, "gif", 8}, PaletteCase{ImageFormat::Pcx, "pcx", 8}),
    ::testing::PrintToStringParamName());

// A key-coloured picture with a partly transparent alpha plane.
Raster keyedPicture() {
    Raster picture = distinctColours(4, 2);
    // The key colour goes to the first and the last pixel, which are positions 0 and 7 counted row
    // by row.
    picture.setPixel(0, 0, Rgb{255, 0, 255});
    picture.setPixel(3, 1, Rgb{255, 0, 255});
    picture.setTransparentColour(Rgb{255, 0, 255});
    picture.setTransparentIndex(0);
    // Fills the plane with 255 first, so that only the one pixel set next is partly transparent.
    // The key pixels stay opaque in this plane; their transparency comes from the key alone.
    picture.createOpaqueAlpha();
    picture.setAlphaAt(1, 0, 128);
    return picture;
}

TEST(Codec, PngWritesTransparencyAsAlpha) {
    glyphmason::testing::TempDir dir;
    ASSERT_TRUE(encodeFile(keyedPicture(), dir.file("keyed.png"), ImageFormat::Png));

    const std::optional<Raster> decoded = decodeFile(dir.file("keyed.png"), ImageFormat::Png);

    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->bitsPerPixel(), 24);
    ASSERT_TRUE(decoded->hasAlpha());
    // Key and plane are merged: positions 0 and 7 hold the key colour and become 0 although their
    // plane says 255, position 1 keeps its 128, and the rest stay opaque.
    const std::vector<std::uint8_t> expected{0, 128, 255, 255, 255, 255, 255, 0};
    EXPECT_EQ(decoded->alpha(), expected);
}

TEST(Codec, PngOfIndexedPictureMakesTransparentIndexAlphaZero) {
    glyphmason::testing::TempDir dir;
    Raster picture = indexedRamp(4, 4, 4);
    picture.setTransparentIndex(5);
    ASSERT_TRUE(encodeFile(picture, dir.file("indexed.png"), ImageFormat::Png));

    const std::optional<Raster> decoded = decodeFile(dir.file("indexed.png"), ImageFormat::Png);

    ASSERT_TRUE(decoded.has_value());
    ASSERT_TRUE(decoded->hasAlpha());
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(decoded->alphaAt(x, y), picture.index(x, y) == 5 ? 0 : 255) << x << "," << y;
            // The colour must survive under the transparent pixels too, not only where alpha is
            // 255.
            EXPECT_EQ(decoded->pixel(x, y), picture.pixel(x, y));
        }
    }
}

// Unlike PNG, which turns the index into alpha, GIF must bring back the same index and no alpha
// plane. The raw pixels are compared as well, so the palette may not be reordered on the way.
TEST(Codec, GifWritesTransparentIndex) {
    glyphmason::testing::TempDir dir;
    Raster picture = indexedRamp(4, 4, 4);
    picture.setTransparentIndex(3);
    ASSERT_TRUE(encodeFile(picture, dir.file("indexed.gif"), ImageFormat::Gif));

    const std::optional<Raster> decoded = decodeFile(dir.file("indexed.gif"), ImageFormat::Gif);

    ASSERT_TRUE(decoded.has_value());
    EXPECT_FALSE(decoded->hasAlpha());
    ASSERT_EQ(decoded->transparentIndex(), 3);
    EXPECT_EQ(decoded->transparentColour(), picture.palette()[3]);
    EXPECT_EQ(decoded->pixels(), picture.pixels());
}

TEST(Codec, GifOfTrueColourKeepsKeyAsTransparentEntry) {
    glyphmason::testing::TempDir dir;
    ASSERT_TRUE(encodeFile(keyedPicture(), dir.file("keyed.gif"), ImageFormat::Gif));

    const std::optional<Raster> decoded = decodeFile(dir.file("keyed.gif"), ImageFormat::Gif);

    ASSERT_TRUE(decoded.has_value());
    ASSERT_TRUE(decoded->isTransparent());
    EXPECT_EQ(decoded->transparentColour(), (Rgb{255, 0, 255}));
    // The source has no palette, so the number of the transparent entry is left open. What counts
    // is that both key pixels use it and that an ordinary pixel does not.
    EXPECT_EQ(decoded->index(0, 0), decoded->transparentIndex());
    EXPECT_EQ(decoded->index(3, 1), decoded->transparentIndex());
    EXPECT_NE(decoded->index(2, 0), decoded->transparentIndex());
}

TEST(Codec, FormatsWithoutAlphaDropIt) {
    glyphmason::testing::TempDir dir;
    // The first entry spells out std::pair to give the list its element type; the bare braces of
    // the second are then converted to it.
    for (const auto& [format, name] :
         {std::pair{ImageFormat::Bmp, "keyed.bmp"}, {ImageFormat::Jpeg, "keyed.jpg"}}) {
        ASSERT_TRUE(encodeFile(keyedPicture(), dir.file(name), format)) << name;
        const std::optional<Raster> decoded = decodeFile(dir.file(name), format);
        ASSERT_TRUE(decoded.has_value()) << name;
        EXPECT_EQ(decoded->bitsPerPixel(), 24) << name;
        EXPECT_FALSE(decoded->hasAlpha()) << name;
        EXPECT_FALSE(decoded->isTransparent()) << name;
    }
}

// Writes a picture with Magick++, as another program would have made it.
void writeWithMagick(Magick::Image image, const std::string& coder, const std::string& path) {
    // The prefix makes ImageMagick choose the coder by name, whatever extension the path has.
    image.write(coder + ":" + path);
}

TEST(Codec, AlphaPngReadsAsTrueColourWithAlpha) {
    glyphmason::testing::TempDir dir;
    Magick::Image image(Magick::Geometry(16, 16), Magick::Color("red"));
    // Turns the alpha channel on; it must be on for the alpha of the next line's colour to count.
    image.matte(true);
    image.pixelColor(2, 3, Magick::Color("#00ff0080"));
    writeWithMagick(image, "PNG32", dir.file("alpha.png"));

    const std::optional<Raster> decoded = decodeFile(dir.file("alpha.png"), ImageFormat::Png);

    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->bitsPerPixel(), 24);
    ASSERT_TRUE(decoded->hasAlpha());
    EXPECT_FALSE(decoded->isTransparent());
    EXPECT_EQ(decoded->alphaAt(0, 0), 255);
    // The last two digits of the colour, 80 in hexadecimal, are its alpha: 128.
    EXPECT_EQ(decoded->alphaAt(2, 3), 128);
    EXPECT_EQ(decoded->pixel(2, 3), (Rgb{0, 255, 0}));
    EXPECT_EQ(decoded->frameCount(), 0);
}

TEST(Codec, PalettePngTransparencyGivesTransparentIndex) {
    glyphmason::testing::TempDir dir;
    Magick::Image image(Magick::Geometry(4, 4), Magick::Color("blue"));
    image.pixelColor(1, 1, Magick::Color("yellow"));
    // Makes the yellow pixel transparent, so the palette file gets one transparent entry next to
    // opaque blue.
    image.transparent(Magick::Color("yellow"));
    writeWithMagick(image, "PNG8", dir.file("palette.png"));

    const std::optional<Raster> decoded = decodeFile(dir.file("palette.png"), ImageFormat::Png);

    ASSERT_TRUE(decoded.has_value());
    EXPECT_TRUE(decoded->isIndexed());
    EXPECT_FALSE(decoded->hasAlpha());
    // Must hold before the transparent index is used to look into the palette below.
    ASSERT_TRUE(decoded->isTransparent());
    EXPECT_EQ(decoded->index(1, 1), decoded->transparentIndex());
    EXPECT_EQ(decoded->transparentColour(), decoded->palette()[std::size_t(decoded->transparentIndex())]);
    EXPECT_EQ(decoded->pixel(0, 0), (Rgb{0, 0, 255}));
}

// The later frames cover just part of the 6 x 4 canvas, and decoding must give the whole canvas
// with the earlier frames still visible beneath. Each decode asks for one frame by number.
TEST(Codec, GifFramesDecodeFullSize) {
    glyphmason::testing::TempDir dir;
    std::vector<Magick::Image> frames;
    frames.emplace_back(Magick::Geometry(6, 4), Magick::Color("red"));
    frames.emplace_back(Magick::Geometry(2, 2), Magick::Color("blue"));
    // The page geometry is width, height, x, y: this frame covers (1, 1) to (2, 2), and the next
    // one (3, 3) to (5, 3).
    frames.back().page(Magick::Geometry(2, 2, 1, 1));
    frames.emplace_back(Magick::Geometry(3, 1), Magick::Color("lime"));
    frames.back().page(Magick::Geometry(3, 1, 3, 3));
    for (Magick::Image& frame : frames) {
        // Keeps each frame on the canvas when the next is drawn, so the blue square is still there
        // in the third.
        frame.gifDisposeMethod(MagickCore::NoneDispose);
        frame.animationDelay(10);
    }
    Magick::writeImages(frames.begin(), frames.end(), "GIF:" + dir.file("three.gif"));

    const Rgb red{255, 0, 0};
    const Rgb blue{0, 0, 255};
    const Rgb green{0, 255, 0};
    // Pixels are numbered row by row, 6 to a row: 7 is (1, 1), 14 is (2, 2), 19 is (1, 3), 21 is
    // (3, 3) and 23 is (5, 3). So 21 is red until the third frame paints it green.
    const std::vector<std::vector<std::pair<int, Rgb>>> expected{
        {{0, red}, {7, red}, {19, red}, {21, red}},
        {{0, red}, {7, blue}, {14, blue}, {19, red}, {21, red}},
        {{0, red}, {7, blue}, {19, red}, {21, green}, {23, green}},
    };
    for (int frame = 0; frame < 3; ++frame) {
        const std::optional<Raster> decoded = decodeFile(dir.file("three.gif"), ImageFormat::Gif, frame);
        ASSERT_TRUE(decoded.has_value()) << frame;
        EXPECT_EQ(decoded->frameCount(), 3);
        EXPECT_EQ(decoded->frame(), frame);
        EXPECT_EQ(decoded->width(), 6);
        EXPECT_EQ(decoded->height(), 4);
        EXPECT_TRUE(decoded->isIndexed());
        for (const auto& [at, colour] : expected[std::size_t(frame)]) {
            EXPECT_EQ(decoded->pixel(at % 6, at / 6), colour) << "frame " << frame << " pixel " << at;
        }
    }
    // Frames count from 0, so 3 is the first number past the end.
    EXPECT_FALSE(decodeFile(dir.file("three.gif"), ImageFormat::Gif, 3).has_value());
}

struct MultiImageCase {
    ImageFormat format;
    const char* coder;
};

void PrintTo(const MultiImageCase& c, std::ostream* out) {
    *out << c.coder;
}

class MultiImageFile : public ::testing::TestWithParam<MultiImageCase> {};

// The images differ in size as well as colour, so a decoder that returned the wrong one would be
// noticed. In contrast to GIF frames, each keeps its own size. The path has no extension: the
// coder name decides when writing, the format when reading.
TEST_P(MultiImageFile, EveryImageIsAFrame) {
    glyphmason::testing::TempDir dir;
    const std::string path = dir.file("multi");
    std::vector<Magick::Image> images;
    images.emplace_back(Magick::Geometry(16, 16), Magick::Color("red"));
    images.emplace_back(Magick::Geometry(32, 32), Magick::Color("blue"));
    Magick::writeImages(images.begin(), images.end(), std::string(GetParam().coder) + ":" + path);

    const std::optional<Raster> first = decodeFile(path, GetParam().format, 0);
    const std::optional<Raster> second = decodeFile(path, GetParam().format, 1);

    ASSERT_TRUE(first.has_value());
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(first->frameCount(), 2);
    EXPECT_EQ(first->width(), 16);
    EXPECT_EQ(second->width(), 32);
    EXPECT_EQ(second->frame(), 1);
    EXPECT_EQ(second->pixel(31, 31), (Rgb{0, 0, 255}));
    EXPECT_FALSE(decodeFile(path, GetParam().format, 2).has_value());
}

INSTANTIATE_TEST_SUITE_P(IconsAndPages, MultiImageFile,
                         ::testing::Values(MultiImageCase{ImageFormat::Ico, "ICO"},
                                           MultiImageCase{ImageFormat::Tiff, "TIFF"}),
                         [](const ::testing::TestParamInfo<MultiImageCase>& testCase) {
                             return std::string(testCase.param.coder);
                         });

TEST(Codec, FormatsWithoutFramesReportNone) {
    glyphmason::testing::TempDir dir;
    ASSERT_TRUE(encodeFile(distinctColours(3, 3), dir.file("a.png"), ImageFormat::Png));

    const std::optional<Raster> decoded = decodeFile(dir.file("a.png"), ImageFormat::Png);

    ASSERT_TRUE(decoded.has_value());
    // A format that cannot hold several images reports 0 rather than 1, yet frame 0 is still the
    // one that can be asked for.
    EXPECT_EQ(decoded->frameCount(), 0);
    EXPECT_EQ(decoded->frame(), 0);
    EXPECT_FALSE(decodeFile(dir.file("a.png"), ImageFormat::Png, 1).has_value());
    EXPECT_FALSE(decodeFile(dir.file("a.png"), ImageFormat::Png, -1).has_value());
}

TEST(Codec, CoderComesFromTheFormatNotTheContent) {
    glyphmason::testing::TempDir dir;
    ASSERT_TRUE(encodeFile(distinctColours(3, 3), dir.file("a.gif"), ImageFormat::Gif));

    EXPECT_FALSE(decodeFile(dir.file("a.gif"), ImageFormat::Png).has_value());
    EXPECT_FALSE(decodeFile(dir.file("a.gif"), ImageFormat::None).has_value());
    // The same file read with its own format succeeds, which shows that the two refusals above
    // came from the format passed in and not from a bad file.
    EXPECT_TRUE(decodeFile(dir.file("a.gif"), ImageFormat::Gif).has_value());
}

TEST(Codec, FileNameIsNeverInterpreted) {
    glyphmason::testing::TempDir dir;
    ASSERT_TRUE(encodeFile(distinctColours(3, 3), dir.file("a.png"), ImageFormat::Png));

    // A coder prefix and a frame suffix in brackets are ImageMagick's own file name syntax. Taken
    // literally, both strings name files that do not exist, so decoding has to fail.
    EXPECT_FALSE(decodeFile("PNG:" + dir.file("a.png"), ImageFormat::Png).has_value());
    EXPECT_FALSE(decodeFile(dir.file("a.png") + "[0]", ImageFormat::Png).has_value());

    // The other way round, brackets in a real name must reach the disk unchanged, for writing and
    // for reading.
    ASSERT_TRUE(encodeFile(distinctColours(3, 3), dir.file("b[0].png"), ImageFormat::Png));
    EXPECT_TRUE(std::filesystem::exists(dir.file("b[0].png")));
    EXPECT_TRUE(decodeFile(dir.file("b[0].png"), ImageFormat::Png).has_value());
}

TEST(Codec, RefusesWhatIsNotARegularFile) {
    glyphmason::testing::TempDir dir;
    const std::string fifo = dir.file("pipe.png");
    // Opening a pipe for reading normally waits for a writer, and none comes here, so a decoder
    // that simply opened it would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    EXPECT_FALSE(decodeFile(dir.path().string(), ImageFormat::Png).has_value());
    EXPECT_FALSE(decodeFile(fifo, ImageFormat::Png).has_value());
    EXPECT_FALSE(decodeFile(dir.file("missing.png"), ImageFormat::Png).has_value());
    EXPECT_FALSE(decodeFile("", ImageFormat::Png).has_value());
}

TEST(Codec, RefusesFileOverTheCap) {
    glyphmason::testing::TempDir dir;
    const std::string path = dir.file("big.bmp");
    ASSERT_TRUE(encodeFile(distinctColours(3, 3), path, ImageFormat::Bmp));
    // Shows that the file is readable before it grows. The resize keeps the existing bytes and
    // adds zeros up to one byte over the cap, so the size is what makes the difference below.
    ASSERT_TRUE(decodeFile(path, ImageFormat::Bmp).has_value());
    std::filesystem::resize_file(path, maxPictureFileBytes + 1);

    EXPECT_FALSE(decodeFile(path, ImageFormat::Bmp).has_value());
}

TEST(Codec, DamagedContentGivesNothing) {
    glyphmason::testing::TempDir dir;
    ASSERT_TRUE(encodeFile(distinctColours(8, 8), dir.file("a.png"), ImageFormat::Png));
    const auto size = std::filesystem::file_size(dir.file("a.png"));
    // Half the file keeps the PNG signature but loses the end, so the damage appears only after
    // decoding has begun.
    std::filesystem::resize_file(dir.file("a.png"), size / 2);
    testing::writeBytes(dir.file("empty.png"), {});
    testing::writeBytes(dir.file("text.tga"), {'h', 'e', 'l', 'l', 'o'});

    EXPECT_FALSE(decodeFile(dir.file("a.png"), ImageFormat::Png).has_value());
    EXPECT_FALSE(decodeFile(dir.file("empty.png"), ImageFormat::Png).has_value());
    EXPECT_FALSE(decodeFile(dir.file("text.tga"), ImageFormat::Tga).has_value());
    EXPECT_FALSE(decodeFile(dir.file("text.tga"), ImageFormat::Wmf).has_value());
}

TEST(Codec, WarningsAreNotFailures) {
    glyphmason::testing::TempDir dir;
    ASSERT_TRUE(encodeFile(distinctColours(4, 4), dir.file("a.png"), ImageFormat::Png));
    std::ifstream in(dir.file("a.png"), std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A text chunk with a wrong checksum after the header chunk: libpng warns and skips it.
    const std::vector<unsigned char> badText{0, 0,   0,   5,   't', 'E', 'X', 't', 'a',
                                             0, 'b', 'c', 'd', 0,   0,   0,   0};
    // 33 is the end of the header chunk: 8 bytes of signature, then 4 of length, 4 of type, 13 of
    // data and 4 of checksum. Any other offset would cut into a chunk and do real damage.
    bytes.insert(bytes.begin() + 33, badText.begin(), badText.end());

    const std::optional<Raster> decoded = decodeBytes(bytes.data(), bytes.size(), ImageFormat::Png);

    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(colours(*decoded), colours(distinctColours(4, 4)));
}

// A wireless bitmap of `width` x 1 white pixels; its size fields are 7-bit groups, high group first.
std::vector<std::uint8_t> wirelessBitmap(unsigned width) {
    std::vector<std::uint8_t> bytes{0, 0};
    std::vector<std::uint8_t> groups;
    // Takes seven bits at a time from the low end and puts each group in front. Only the lowest
    // group, added first, lacks the continuation bit 0x80. For 8000 that gives 0x40, then 62 |
    // 0x80 = 0xBE, so the bytes are 0xBE 0x40. Testing `groups.empty()` makes a width of 0 still
    // yield one group.
    for (unsigned rest = width; rest != 0 || groups.empty(); rest >>= 7) {
        groups.insert(groups.begin(), std::uint8_t((rest & 0x7F) | (groups.empty() ? 0 : 0x80)));
    }
    bytes.insert(bytes.end(), groups.begin(), groups.end());
    bytes.push_back(1);
    // One bit a pixel, rounded up to whole bytes, and a set bit is white: 8000 pixels take 1000
    // bytes, 16385 take 2049.
    bytes.resize(bytes.size() + (width + 7) / 8, 0xFF);
    return bytes;
}

TEST(Codec, PicturesBeyondImageMagicksPolicyReadUpToOurOwnLimits) {
    // The system's ImageMagick policy caps sides at 16K pixels; our own limits decide beyond.
    for (const unsigned width : {8000u, 16385u, 70000u}) {
        const std::vector<std::uint8_t> wide = wirelessBitmap(width);

        const std::optional<Raster> decoded = decodeBytes(wide.data(), wide.size(), ImageFormat::Wbmp);

        ASSERT_TRUE(decoded.has_value()) << width;
        EXPECT_EQ(decoded->width(), int(width));
        EXPECT_EQ(decoded->pixel(int(width) - 1, 0), (Rgb{255, 255, 255}));
    }
    // One pixel wider than 2^24. The data is complete, 2,097,153 bytes for the row, so the refusal
    // is due to the width and not to missing content.
    const std::vector<std::uint8_t> tooWide = wirelessBitmap((1u << 24) + 1);
    EXPECT_FALSE(decodeBytes(tooWide.data(), tooWide.size(), ImageFormat::Wbmp).has_value());
}

TEST(Codec, WritingBeyondTheSizeLimitFailsCleanly) {
    glyphmason::testing::TempDir dir;
    // Beyond the area of 64 mega pixels.
    EXPECT_FALSE(encodeFile(Raster::create(65536, 1025, 8), dir.file("wide.png"), ImageFormat::Png));
    // The same area turned on its side. 65536 * 1025 is 67,174,400, one line more than 64 * 1024 *
    // 1024 = 67,108,864.
    EXPECT_FALSE(encodeFile(Raster::create(1025, 65536, 8), dir.file("tall.png"), ImageFormat::Png));
    EXPECT_FALSE(encodeFile(Raster::create(65536, 1025, 8), dir.file("wide.bmp"), ImageFormat::Bmp));
    // Beyond the 16 bits a TGA header has for a side.
    EXPECT_FALSE(encodeFile(Raster::create(65536, 1, 24), dir.file("wide.tga"), ImageFormat::Tga));
    // Has to come before the successful writes below; it shows that the refused ones left neither
    // a target nor a temporary file.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));

    // A side of 65536 is fine here though TGA refused it, so that limit belongs to the format.
    // 65535, the largest 16-bit value, is the widest TGA accepted.
    EXPECT_TRUE(encodeFile(Raster::create(65536, 1, 24), dir.file("wider.png"), ImageFormat::Png));
    EXPECT_TRUE(encodeFile(Raster::create(1, 65536, 8), dir.file("taller.png"), ImageFormat::Png));
    EXPECT_TRUE(encodeFile(Raster::create(65536, 1, 8), dir.file("wider.bmp"), ImageFormat::Bmp));
    EXPECT_TRUE(encodeFile(Raster::create(65535, 1, 24), dir.file("widest.tga"), ImageFormat::Tga));
}

TEST(Codec, FailedWriteLeavesTargetAlone) {
    glyphmason::testing::TempDir dir;
    const std::string path = dir.file("kept.png");
    testing::writeBytes(path, {'o', 'l', 'd'});

    // Three ways to fail: a picture with no content, a parent directory that does not exist, and a
    // target that is itself a directory.
    EXPECT_FALSE(encodeFile(Raster{}, path, ImageFormat::Png));
    EXPECT_FALSE(encodeFile(distinctColours(2, 2), dir.file("missing/a.png"), ImageFormat::Png));
    EXPECT_FALSE(encodeFile(distinctColours(2, 2), dir.path().string(), ImageFormat::Png));

    EXPECT_EQ(std::filesystem::file_size(path), 3u);
    EXPECT_TRUE(std::filesystem::is_directory(dir.path()));
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        ++entries;
    }
    // The one entry is kept.png, still with its three old bytes.
    EXPECT_EQ(entries, 1) << "no temporary file is left behind";
}

TEST(Codec, WriteReplacesExistingFile) {
    glyphmason::testing::TempDir dir;
    const std::string path = dir.file("a.png");
    testing::writeBytes(path, {'o', 'l', 'd'});

    ASSERT_TRUE(encodeFile(distinctColours(7, 2), path, ImageFormat::Png));

    const std::optional<Raster> decoded = decodeFile(path, ImageFormat::Png);
    ASSERT_TRUE(decoded.has_value());
    // The old content was not a picture, so decoding a width of 7 proves that the new file took
    // its place.
    EXPECT_EQ(decoded->width(), 7);
}

TEST(Codec, DecodesBytesInMemory) {
    Magick::Image image(Magick::Geometry(3, 2), Magick::Color("white"));
    // The blob owns the encoded bytes that `data()` points to, so it must outlive the decode call.
    Magick::Blob blob;
    image.write(&blob, "PPM");

    const std::optional<Raster> decoded =
        decodeBytes(static_cast<const std::uint8_t*>(blob.data()), blob.length(), ImageFormat::Pnm);

    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->width(), 3);
    EXPECT_EQ(decoded->pixel(2, 1), (Rgb{255, 255, 255}));
    // No data at all is an ordinary failure with an empty result, not a crash.
    EXPECT_FALSE(decodeBytes(nullptr, 0, ImageFormat::Pnm).has_value());
}

} // namespace
} // namespace glyphmason::imaging
