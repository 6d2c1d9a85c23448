/*
 * Exports strips and cell files, then judges the written files by two means that do not rely on
 * the exporter: ImageMagick reads them back as pixels, and the tests look at header fields,
 * palettes and chunks in the raw bytes. The shared fixture fixes a magenta background and cell
 * contents that match the item pictures, so exact colours can be expected. Each test sets depth
 * and transparency first, adds its items, composes, and reads the files last. The suites cover
 * transparency by format, palette depths, PCX planes, 32-bit alpha and items with their own
 * transparency.
 */
#include "imaging/Codec.h"
#include "imaging/PngCodec.h"
#include "support/CaseNames.h"
#include "support/ExportFixtures.h"
#include "support/ImageMagickReader.h"
#include "support/PngChunks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ostream>

namespace glyphmason::exporting {
namespace {

using imaging::Raster;
using imaging::Rgb;
using testing::blue;
using testing::magenta;
using testing::red;

constexpr Rgb green{0, 255, 0};
// Green at alpha 128 blended onto magenta.
constexpr Rgb blendedGreen{127, 128, 127};

std::vector<std::uint8_t> fileBytes(const std::string& path) {
    // A file that cannot be opened comes back as an empty vector instead of failing here. The
    // stream-buffer iterators take every byte as it is, including those that look like white
    // space.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Starts at the highest byte and shifts down to the lowest: the two bytes 44, 1 give 1 * 256 + 44
// = 300. Reading past the end throws through at(), so a short file fails the test. The count can
// be at most 4.
std::uint32_t littleEndian(const std::vector<std::uint8_t>& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = value << 8 | bytes.at(at + std::size_t(i));
    }
    return value;
}

// Composes with cells the size of the pictures and the nearest-neighbour method, so that each cell
// holds its picture's pixels exactly, on a magenta background.
class WrittenFilesTest : public testing::StripFixture {
protected:
    void SetUp() override {
        controls.background = magenta;
        controls.interpolation = 0;
    }
    void depth(unsigned bitsPerPixel) { controls.numbers[session::bitsPerPixelBox] = bitsPerPixel; }
    void transparentOff() { controls.checks[session::transparentBox] = 0; }

    // Gives a result only after compose has written the file, so callers test the optional before
    // using it.
    std::optional<testing::IndependentPicture> written(const std::string& name) {
        return testing::readWithImageMagick(output.file(name));
    }
};

// A 24 x 24 icon: transparent black around an opaque red square, a transparent magenta pixel and a
// half transparent green one.
Raster transparentIcon() {
    Raster icon = Raster::create(24, 24, 24);
    icon.createOpaqueAlpha();
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            const bool square = x >= 8 && x < 16 && y >= 8 && y < 16;
            icon.setPixel(x, y, square ? red : Rgb{});
            icon.setAlphaAt(x, y, square ? 255 : 0);
        }
    }
    // This pixel keeps alpha 0 from the loop. Its stored colour equals the background, so together
    // with the transparent black pixels it shows that the result does not depend on the colour
    // hidden under alpha 0.
    icon.setPixel(2, 2, magenta);
    icon.setPixel(20, 3, green);
    icon.setAlphaAt(20, 3, 128);
    return icon;
}

struct KeyCase {
    const char* name;
    const char* file;
    unsigned bitsPerPixel;
    bool transparentInFile; // alpha 0 where the icon is transparent
    // When false, the half transparent pixel is not checked at all.
    bool blendsPartialAlpha;
    int tolerance; // per channel, for lossy formats
};

void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

class TransparencyByFormat : public WrittenFilesTest, public ::testing::WithParamInterface<KeyCase> {};

void expectNear(Rgb actual, Rgb expected, int tolerance, const char* where) {
    EXPECT_NEAR(actual.red, expected.red, tolerance) << where;
    EXPECT_NEAR(actual.green, expected.green, tolerance) << where;
    EXPECT_NEAR(actual.blue, expected.blue, tolerance) << where;
}

TEST_P(TransparencyByFormat, TransparentPixelsShowTheBackgroundOrAreTransparent) {
    const KeyCase& c = GetParam();
    depth(c.bitsPerPixel);
    add("icon.png", transparentIcon());

    compose(c.file);

    const auto strip = written(c.file);
    ASSERT_TRUE(strip) << c.file;
    ASSERT_EQ(strip->width, 24);
    // The three tuples have the same type because deduction turns the string literals into const
    // char*; otherwise they could not share one initializer list.
    for (const auto& [x, y, where] :
         {std::tuple{1, 1, "transparent black"}, std::tuple{2, 2, "transparent magenta"},
          std::tuple{23, 23, "corner"}}) {
        if (c.transparentInFile) {
            EXPECT_EQ(strip->alpha(x, y), 0) << where;
        } else {
            EXPECT_EQ(strip->alpha(x, y), 255) << where;
            expectNear(strip->colour(x, y), magenta, c.tolerance, where);
        }
    }
    EXPECT_EQ(strip->alpha(12, 12), 255);
    expectNear(strip->colour(12, 12), red, c.tolerance, "square");
    // With an alpha of 128 the pixel becomes opaque, and the background makes up the other 127
    // parts of 255: red and blue come to 127, green to 128.
    if (c.blendsPartialAlpha) {
        EXPECT_EQ(strip->alpha(20, 3), 255);
        expectNear(strip->colour(20, 3), blendedGreen, c.tolerance, "half transparent");
    }
}

// GIF and PNG keep transparent pixels in the file, the others show magenta there. At 8 bits both
// also blend the half transparent pixel, as a palette entry is either fully transparent or opaque
// in these files.
INSTANTIATE_TEST_SUITE_P(Formats, TransparencyByFormat,
                         ::testing::Values(KeyCase{"Bmp24", "strip.bmp", 24, false, true, 0},
                                           KeyCase{"Bmp8", "strip.bmp", 8, false, true, 0},
                                           KeyCase{"Bmp4", "strip.bmp", 4, false, true, 0},
                                           KeyCase{"Jpeg", "strip.jpg", 24, false, true, 24},
                                           KeyCase{"Pcx", "strip.pcx", 24, false, true, 0},
                                           KeyCase{"Pcx8", "strip.pcx", 8, false, true, 0},
                                           KeyCase{"Ras", "strip.ras", 24, false, true, 0},
                                           KeyCase{"Gif", "strip.gif", 24, true, false, 0},
                                           KeyCase{"Gif8", "strip.gif", 8, true, true, 0},
                                           KeyCase{"IndexedPng", "strip.png", 8, true, true, 0},
                                           KeyCase{"Png", "strip.png", 24, true, false, 0}),
                         ::testing::PrintToStringParamName());

// Cell files follow the same rule as the strip: the item's id gives the name, and its transparent
// parts are filled with the background colour.
TEST_F(WrittenFilesTest, BmpCellFilesShowTheBackgroundWhereTheItemIsTransparent) {
    add("icon.png", transparentIcon(), "ICON");

    compose("strip.bmp", true);

    const auto cell = written("ICON.bmp");
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->colour(1, 1), magenta);
    EXPECT_EQ(cell->colour(12, 12), red);
    EXPECT_EQ(cell->colour(20, 3), blendedGreen);
}

// A reader that ignores transparency shows the colour stored in the palette, so the transparent
// entry has to hold the background and not black.
TEST_F(WrittenFilesTest, TheIndexedPngKeepsTheBackgroundAtItsTransparentEntry) {
    depth(8);
    add("icon.png", transparentIcon());

    compose("strip.png");

    std::vector<imaging::testing::PngChunk> chunks =
        imaging::testing::pngChunks(fileBytes(output.file("strip.png")));
    const auto& header = imaging::testing::chunkOf(chunks, "IHDR").body;
    // The header chunk starts with width and height, four bytes each, which puts the bit depth at
    // byte 8 and the colour type at byte 9.
    EXPECT_EQ(header[8], 8) << "bit depth";
    EXPECT_EQ(header[9], 3) << "palette colour type";
    const auto& palette = imaging::testing::chunkOf(chunks, "PLTE").body;
    const auto& alpha = imaging::testing::chunkOf(chunks, "tRNS").body;
    // Palette entries beyond the end of this chunk count as opaque, so one byte is enough when the
    // transparent entry comes first.
    ASSERT_EQ(alpha.size(), 1u) << "one transparent entry, the first";
    EXPECT_EQ(alpha[0], 0);
    EXPECT_EQ((Rgb{palette[0], palette[1], palette[2]}), magenta);
}

// A picture of `colours` distinct colours (the first `colours` pixels, the rest the first colour).
Raster colourRamp(int colours) {
    Raster picture = Raster::create(24, 24, 24);
    for (int i = 0; i < 24 * 24; ++i) {
        const int c = i < colours ? i : 0;
        // Halving c before the narrowing keeps the colours distinct past 255: c = 256 gives {255,
        // 0, 128}, whereas c = 0 gives {255, 0, 0}. Colour 1 is blue, so the two-colour picture
        // has a strong contrast.
        picture.setPixel(i % 24, i / 24, c == 1 ? blue : Rgb{255, std::uint8_t(c), std::uint8_t(c / 2)});
    }
    return picture;
}

struct DepthCase {
    const char* name;
    unsigned bitsPerPixel;
    int colours;
};

void PrintTo(const DepthCase& c, std::ostream* out) {
    *out << c.name;
}

class DepthAsked : public WrittenFilesTest, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(DepthAsked, IsTheBmpAndPngDepthWithThePicturesOwnColours) {
    const DepthCase& c = GetParam();
    depth(c.bitsPerPixel);
    // Without transparent pixels the background needs no palette entry, so the entry counts below
    // come from the picture alone.
    transparentOff();
    const Raster picture = colourRamp(c.colours);
    add("ramp.png", picture);

    compose("strip.bmp");
    compose("strip.png");

    const std::vector<std::uint8_t> bmp = fileBytes(output.file("strip.bmp"));
    ASSERT_GT(bmp.size(), 54u);
    EXPECT_EQ(littleEndian(bmp, 28, 2), c.bitsPerPixel) << "BMP bit count";
    const std::size_t capacity = std::size_t(1) << c.bitsPerPixel;
    // The palette holds no unused entries: 2 colours at 8 bits give 2 entries, and 300 colours
    // give 256. At 4 bits the 300 colours have to share 16.
    const std::size_t entries = std::min(capacity, std::size_t(c.colours));
    EXPECT_EQ(littleEndian(bmp, 46, 4), entries) << "colours used";
    std::vector<imaging::testing::PngChunk> chunks =
        imaging::testing::pngChunks(fileBytes(output.file("strip.png")));
    const auto& header = imaging::testing::chunkOf(chunks, "IHDR").body;
    EXPECT_EQ(header[8], c.bitsPerPixel) << "PNG bit depth";
    EXPECT_EQ(header[9], 3) << "PNG palette";
    // Three bytes for each entry, so 256 entries take 768.
    EXPECT_EQ(imaging::testing::chunkOf(chunks, "PLTE").body.size(), entries * 3);

    for (const char* file : {"strip.bmp", "strip.png"}) {
        const auto strip = written(file);
        ASSERT_TRUE(strip) << file;
        int largest = 0;
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 24; ++x) {
                const Rgb expected = picture.pixel(x, y);
                const Rgb actual = strip->colour(x, y);
                // Keeps the worst difference in a single channel over the whole picture, which
                // allows one check per file instead of one per pixel.
                largest = std::max({largest, std::abs(expected.red - actual.red),
                                    std::abs(expected.green - actual.green),
                                    std::abs(expected.blue - actual.blue)});
            }
        }
        if (std::size_t(c.colours) <= capacity) {
            EXPECT_EQ(largest, 0) << file << ": every colour has its own entry";
        } else if (c.bitsPerPixel > 1) {
            // Two entries for many colours can be as far off as the colours are apart.
            EXPECT_LE(largest, c.bitsPerPixel == 8 ? 8 : 128) << file;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, DepthAsked,
                         ::testing::Values(DepthCase{"Eight1", 8, 1}, DepthCase{"Eight2", 8, 2},
                                           DepthCase{"Eight16", 8, 16}, DepthCase{"Eight300", 8, 300},
                                           DepthCase{"Four1", 4, 1}, DepthCase{"Four2", 4, 2},
                                           DepthCase{"Four16", 4, 16}, DepthCase{"Four300", 4, 300},
                                           DepthCase{"One1", 1, 1}, DepthCase{"OneRedAndBlue", 1, 2},
                                           DepthCase{"One16", 1, 16}, DepthCase{"One300", 1, 300}),
                         ::testing::PrintToStringParamName());

// The depth asked for is split into bits per plane times planes: 4 bits are written as 1 bit in 4
// planes, and 8 bits as a single plane.
struct PcxDepthCase {
    const char* name;
    unsigned bitsPerPixel;
    Rgb first;
    Rgb second;
    int bitsPerPlane;
    int planes;
};

void PrintTo(const PcxDepthCase& c, std::ostream* out) {
    *out << c.name;
}

class PcxDepth : public WrittenFilesTest, public ::testing::WithParamInterface<PcxDepthCase> {};

TEST_P(PcxDepth, IsWrittenAsAskedWithThePicturesColours) {
    const PcxDepthCase& c = GetParam();
    depth(c.bitsPerPixel);
    transparentOff();
    add("first.png", testing::solidPicture(24, 24, c.first));
    add("second.png", testing::solidPicture(24, 24, c.second));

    compose("strip.pcx");

    const std::vector<std::uint8_t> pcx = fileBytes(output.file("strip.pcx"));
    // The PCX header takes 128 bytes, so this guards the reads at offsets 3 and 65 and also
    // demands some picture data.
    ASSERT_GT(pcx.size(), 128u);
    EXPECT_EQ(pcx[3], c.bitsPerPlane);
    EXPECT_EQ(pcx[65], c.planes);
    const auto strip = written("strip.pcx");
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->colour(3, 3), c.first);
    // The cells are 24 wide, so x = 30 is the seventh column of the second one.
    EXPECT_EQ(strip->colour(30, 3), c.second);
}

// A one-plane 1-bit PCX is black and white to its readers: another pair of colours takes four planes.
INSTANTIATE_TEST_SUITE_P(
    Depths, PcxDepth,
    ::testing::Values(PcxDepthCase{"Eight", 8, red, blue, 8, 1}, PcxDepthCase{"Four", 4, red, blue, 1, 4},
                      PcxDepthCase{"OneBlackAndWhite", 1, Rgb{0, 0, 0}, testing::white, 1, 1},
                      PcxDepthCase{"OneInColour", 1, red, blue, 1, 4}),
    ::testing::PrintToStringParamName());

TEST_F(WrittenFilesTest, TheBackgroundTakesEntryZeroOnlyWhereAPixelShowsIt) {
    depth(1);
    add("red.png", testing::solidPicture(24, 24, red));
    // One transparent pixel is enough to bring the background into the strip, and so make three
    // colours compete for two entries.
    Raster holed = testing::solidPicture(24, 24, blue);
    holed.createOpaqueAlpha();
    holed.setAlphaAt(0, 0, 0);
    add("holed.png", holed);

    compose("strip.bmp");

    // Three colours in two entries: the background is entry 0, red and blue share the other.
    const std::vector<std::uint8_t> bmp = fileBytes(output.file("strip.bmp"));
    EXPECT_EQ(littleEndian(bmp, 46, 4), 2u);
    // The palette starts at byte 54, after the 14-byte file header and the 40-byte info header,
    // and stores blue before green and red.
    EXPECT_EQ((Rgb{bmp[56], bmp[55], bmp[54]}), magenta);
    const auto strip = written("strip.bmp");
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->colour(24, 0), magenta);
    // The first pixel comes from the red item and the second from the blue one; equal colours
    // prove that they share the remaining entry.
    EXPECT_EQ(strip->colour(0, 0), strip->colour(30, 5));
}

TEST_F(WrittenFilesTest, ThirtyTwoBitBmpHasStraightAlphaInABiRgbHeader) {
    depth(32);
    add("icon.png", transparentIcon());

    compose("strip.bmp");

    const std::vector<std::uint8_t> bmp = fileBytes(output.file("strip.bmp"));
    // With four bytes a pixel the rows need no padding, so the size is exact: 54 + 2304 = 2358. It
    // also covers the fixed offsets read below.
    ASSERT_EQ(bmp.size(), 54u + 24 * 24 * 4);
    EXPECT_EQ(littleEndian(bmp, 10, 4), 54u) << "pixel offset";
    EXPECT_EQ(littleEndian(bmp, 14, 4), 40u) << "BITMAPINFOHEADER";
    EXPECT_EQ(littleEndian(bmp, 18, 4), 24u);
    EXPECT_EQ(littleEndian(bmp, 22, 4), 24u) << "bottom-up";
    EXPECT_EQ(littleEndian(bmp, 28, 2), 32u);
    EXPECT_EQ(littleEndian(bmp, 30, 4), 0u) << "BI_RGB";
    EXPECT_EQ(littleEndian(bmp, 46, 4), 0u) << "no colour table";
    // Rows run bottom-up: top row y is file row 23 - y; blue, green, red, alpha.
    const auto pixelAt = [&bmp](int x, int y) { return 54 + std::size_t((23 - y) * 24 + x) * 4; };
    const std::size_t square = pixelAt(12, 12);
    EXPECT_EQ((std::vector<std::uint8_t>(bmp.begin() + long(square), bmp.begin() + long(square) + 4)),
              (std::vector<std::uint8_t>{0, 0, 255, 255}));
    EXPECT_EQ(bmp[pixelAt(1, 1) + 3], 0);
    const std::size_t half = pixelAt(20, 3);
    EXPECT_EQ((std::vector<std::uint8_t>(bmp.begin() + long(half), bmp.begin() + long(half) + 4)),
              (std::vector<std::uint8_t>{0, 255, 0, 128}))
        << "straight, not premultiplied";

    const auto strip = written("strip.bmp");
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->alpha(1, 1), 0);
    EXPECT_EQ(strip->alpha(12, 12), 255);
    EXPECT_EQ(strip->alpha(20, 3), 128);
    EXPECT_EQ(strip->colour(20, 3), green);
}

// With transparency off, the depth still asks for an alpha channel, but each sampled pixel has to
// be filled in: the transparent one becomes magenta and the half transparent one is blended.
TEST_F(WrittenFilesTest, ThirtyTwoBitsWithTransparentOffIsOpaqueWithAnAlphaChannel) {
    depth(32);
    transparentOff();
    add("icon.png", transparentIcon());

    compose("strip.png");
    compose("strip.bmp");

    std::vector<imaging::testing::PngChunk> chunks =
        imaging::testing::pngChunks(fileBytes(output.file("strip.png")));
    EXPECT_EQ(imaging::testing::chunkOf(chunks, "IHDR").body[9], 6) << "RGBA";
    const std::vector<std::uint8_t> bmp = fileBytes(output.file("strip.bmp"));
    EXPECT_EQ(littleEndian(bmp, 28, 2), 32u);
    for (const char* file : {"strip.png", "strip.bmp"}) {
        const auto strip = written(file);
        ASSERT_TRUE(strip) << file;
        EXPECT_EQ(strip->alpha(1, 1), 255) << file;
        EXPECT_EQ(strip->colour(1, 1), magenta) << file;
        EXPECT_EQ(strip->colour(20, 3), blendedGreen) << file;
    }
}

// Two transparent kinds an item's file can carry: a GIF's transparent index and a PNG's transparency
// chunk. Both hide red: the left half of a red and blue picture.
Raster hiddenRed() {
    // Columns 0 to 11 use entry 0 and the rest entry 1. The index and the colour are both marked,
    // and they name the same entry.
    Raster picture = Raster::create(24, 24, 8);
    picture.setPalette({red, blue});
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            picture.setIndex(x, y, x < 12 ? 0 : 1);
        }
    }
    picture.setTransparentIndex(0);
    picture.setTransparentColour(red);
    return picture;
}

std::string writeTransparencyChunkPng(const testing::TempDir& folder) {
    const std::optional<std::vector<std::uint8_t>> png =
        imaging::encodePng(hiddenRed(), imaging::FileLayout::Strip);
    EXPECT_TRUE(png);
    const std::string path = folder.file("trns.png");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png->data()), long(png->size()));
    // Confirms that the item really carries its transparency in this chunk, with entry 0 fully
    // transparent. Without it, the PNG case could pass or fail for a reason other than the one it
    // is named after.
    std::vector<imaging::testing::PngChunk> chunks = imaging::testing::pngChunks(*png);
    EXPECT_EQ(imaging::testing::chunkOf(chunks, "tRNS").body, std::vector<std::uint8_t>{0});
    return path;
}

struct OwnCase {
    const char* name;
    const char* item;
};

void PrintTo(const OwnCase& c, std::ostream* out) {
    *out << c.name;
}

class OwnTransparency : public WrittenFilesTest, public ::testing::WithParamInterface<OwnCase> {};

TEST_P(OwnTransparency, HidesTheColourInTheStripAndTheCellFile) {
    // Converting to std::string compares the text; two plain const char pointers would compare
    // addresses.
    const std::string item = std::string(GetParam().item) == "gif"
                                 ? testing::writePicture(sources, "item.gif", hiddenRed())
                                 : writeTransparencyChunkPng(sources);
    testing::addItem(workingSet, item, "OWN");

    // The same item is exported to a format with transparency and one without, and the second
    // argument asks for its cell file each time.
    compose("strip.png", true);
    compose("strip.bmp", true);

    for (const char* file : {"strip.png", "OWN.png"}) {
        const auto picture = written(file);
        ASSERT_TRUE(picture) << file;
        // Column 3 lies in the hidden red half and column 20 in the blue half, both far from the
        // border at 12.
        EXPECT_EQ(picture->alpha(3, 3), 0) << file;
        EXPECT_EQ(picture->alpha(20, 3), 255) << file;
        EXPECT_EQ(picture->colour(20, 3), blue) << file;
    }
    for (const char* file : {"strip.bmp", "OWN.bmp"}) {
        const auto picture = written(file);
        ASSERT_TRUE(picture) << file;
        EXPECT_EQ(picture->colour(3, 3), magenta) << file << ": the hidden red stays hidden";
        EXPECT_EQ(picture->colour(20, 3), blue) << file;
    }
}

INSTANTIATE_TEST_SUITE_P(Items, OwnTransparency,
                         ::testing::Values(OwnCase{"GifTransparentIndex", "gif"},
                                           OwnCase{"PngTransparencyChunk", "png"}),
                         ::testing::PrintToStringParamName());

} // namespace
} // namespace glyphmason::exporting
