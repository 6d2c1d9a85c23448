/*
 * Writes strips as TIFF through encodeFile and lets separate programs judge the result instead of
 * decoding it with the codec under test. Each case builds a Raster, saves it in a temporary
 * folder, checks what tiffinfo prints about it, then compares every pixel with tifftopnm's output
 * and, where the width allows, with ImageMagick's reading. The expected colours and alpha come
 * from the Raster that was encoded, so a case's builder, layout, bit depth and sample count have
 * to agree with one another. The command-line tools run through the shell, and a tool that gives
 * no output fails the test.
 */
#include "imaging/Codec.h"
#include "imaging/FileColours.h"
#include "imaging/MagickCodec.h"
#include "support/CaseNames.h"
#include "support/CommandOutput.h"
#include "support/ImageMagickReader.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace glyphmason::imaging {
namespace {

constexpr Rgb background{225, 222, 212};

// What a command prints on standard output.
std::string outputOf(const std::string& command) {
    // A command that yields no output becomes an empty string, so the failure shows up in the
    // caller's checks: a find that matches nothing, or a readNetpbm without a result.
    return glyphmason::testing::commandOutput(command).value_or(std::string());
}

// A binary netpbm file as netpbm wrote it: its size and one, or three, samples a pixel.
struct NetpbmPicture {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::vector<std::uint8_t> samples;
};

// Reads the text header by stream extraction, then takes the rest as raw samples. Extraction skips
// white space but not netpbm comment lines: a '#' where a number belongs stops it, leaves a size
// or the maximum at zero, and so gives no picture.
std::optional<NetpbmPicture> readNetpbm(const std::string& bytes) {
    std::istringstream in(bytes);
    std::string magic;
    NetpbmPicture picture;
    int maximum = 0;
    in >> magic >> picture.width >> picture.height >> maximum;
    // One white-space byte separates the maximum from the samples. Left in the stream it would
    // count as a sample, and the size check below would refuse the file.
    in.get();
    if ((magic != "P5" && magic != "P6") || maximum != 255 || picture.width <= 0 || picture.height <= 0) {
        return std::nullopt;
    }
    picture.channels = magic == "P6" ? 3 : 1;
    // The buffer iterators hand over each byte as it is; formatted reading would drop samples that
    // happen to equal a space or a newline.
    picture.samples.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Too few and too many samples are both refused, which keeps the later indexing by pixel
    // within the vector. A P6 picture of 288 x 16 needs 288 * 16 * 3 = 13824 bytes.
    if (picture.samples.size() !=
        std::size_t(picture.width) * std::size_t(picture.height) * std::size_t(picture.channels)) {
        return std::nullopt;
    }
    return picture;
}

// An exported indexed strip: every entry its depth can index, entry 0 the background.
Raster indexedStrip(int width, int height, int bitsPerPixel) {
    Raster strip = Raster::create(width, height, bitsPerPixel);
    // 1, 4 and 8 bits give 2, 16 and 256 entries.
    const std::size_t entries = std::size_t(1) << unsigned(bitsPerPixel);
    std::vector<Rgb> palette{background};
    for (std::size_t i = 1; i < entries; ++i) {
        // Red and blue wrap to a byte: entry 7 has red 7 * 37 = 259, stored as 3. Green is at most
        // 200, below the background's 222, so no later entry repeats the background colour.
        palette.push_back(Rgb{std::uint8_t(i * 37), std::uint8_t(200 - i / 2), std::uint8_t(i * 11)});
    }
    strip.setPalette(palette);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Runs of three equal pixels shift with the row and do not line up with the eight or
            // two pixels packed in a byte, so a packing mistake changes what is read. At 4 bits,
            // pixel (10, 2) has index 3 + 2 = 5.
            strip.setIndex(x, y, std::uint8_t(std::size_t(x / 3 + y) % entries));
        }
    }
    // The palette cases still expect one sample a pixel and full alpha from ImageMagick, so this
    // key must leave no transparency in the file.
    strip.setTransparentColour(background);
    strip.setTransparentIndex(0);
    return strip;
}

// A gradient as shaded icons have; with alpha, a ramp over every level.
Raster colourStrip(int width, int height, bool withAlpha) {
    Raster strip = Raster::create(width, height, 24);
    if (withAlpha) {
        strip.createOpaqueAlpha();
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Red and blue wrap on wide strips: red starts again at x = 1024 and blue at x = 2048.
            strip.setPixel(x, y, Rgb{std::uint8_t(x / 4), std::uint8_t(y * 15), std::uint8_t(255 - x / 8)});
            if (withAlpha) {
                strip.setAlphaAt(x, y, std::uint8_t((x + y * 16) % 256));
            }
        }
    }
    return strip;
}

// A 24-bit strip with "Transparent" on: the background colour is the key, and every fifth pixel is it.
Raster keyedColourStrip(int width, int height) {
    Raster strip = colourStrip(width, height, false);
    for (int y = 0; y < height; ++y) {
        // The start moves with the row, so the keyed pixels form diagonals: x = 0, 5, 10 in row 0
        // and x = 1, 6, 11 in row 1.
        for (int x = y % 5; x < width; x += 5) {
            strip.setPixel(x, y, background);
        }
    }
    // The strip gets no alpha plane of its own, yet its case expects four samples a pixel: the
    // alpha in the file has to come from this key.
    strip.setTransparentColour(background);
    strip.setTransparentIndex(0);
    return strip;
}

// libtiff's RGBA interface, which tifftopnm reads through, gives colours multiplied by their alpha.
Rgb premultiplied(Rgb colour, std::uint8_t alpha) {
    // Adding 127 before the division rounds to the nearest value: 200 at alpha 128 gives (25600 +
    // 127) / 255 = 100. The product is computed as int, so it does not wrap.
    const auto times = [alpha](std::uint8_t v) { return std::uint8_t((v * alpha + 127) / 255); };
    return Rgb{times(colour.red), times(colour.green), times(colour.blue)};
}

// Within the rounding of that multiplication.
bool closeTo(Rgb seen, Rgb wanted) {
    const auto near = [](std::uint8_t a, std::uint8_t b) { return std::abs(int(a) - int(b)) <= 1; };
    return near(seen.red, wanted.red) && near(seen.green, wanted.green) && near(seen.blue, wanted.blue);
}

// The table holds a name instead of a number, and widthOf turns it into pixels while the test
// runs, so magickSideLimit is not called while the table is built.
enum class Width { Issue, BeyondMagick, OnePixel };

// The two sample fields are expectations, not input to the encoder. The test also derives the kind
// of file from samplesPerPixel: 1 means a palette, 4 means colour with alpha. The picture is a
// plain function pointer, so a lambda given for it cannot capture anything.
struct TiffCase {
    const char* name;
    Width width;
    int height;
    FileLayout layout;
    int bitsPerSample;
    int samplesPerPixel;
    Raster (*picture)(int width, int height);
};

void PrintTo(const TiffCase& c, std::ostream* out) {
    *out << c.name;
}

int widthOf(Width width) {
    switch (width) {
    case Width::Issue:
        return 288;
    case Width::BeyondMagick:
        return int(magickSideLimit()) + 16;
    case Width::OnePixel:
        return 1;
    }
    return 0;
}

class TiffStrip : public ::testing::TestWithParam<TiffCase> {};

// libtiff's tiffinfo states the form, netpbm's tifftopnm (and ImageMagick where the strip is within its
// limit) decode every pixel: 8 bits a sample or the strip's own palette depth, Deflate, and every colour
// and alpha as composed (ImageMagick exactly, tifftopnm premultiplied).
TEST_P(TiffStrip, IsEightBitsDeflatedAndReadsBackPixelForPixel) {
    const TiffCase& c = GetParam();
    const int width = widthOf(c.width);
    const Raster picture = c.picture(width, c.height);
    glyphmason::testing::TempDir dir;
    const std::string path = dir.file("strip.tif");
    ASSERT_TRUE(encodeFile(picture, path, ImageFormat::Tiff, c.layout));

    const std::string info = outputOf("tiffinfo '" + path + "' 2>&1");
    // The newline is part of the match: without it, an expected depth of 1 would also be found in
    // a file of 16 bits.
    EXPECT_NE(info.find("Bits/Sample: " + std::to_string(c.bitsPerSample) + "\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Samples/Pixel: " + std::to_string(c.samplesPerPixel) + "\n"), std::string::npos)
        << info;
    EXPECT_NE(info.find("Compression Scheme: AdobeDeflate\n"), std::string::npos) << info;
    const bool palette = c.samplesPerPixel == 1;
    EXPECT_NE(info.find(palette ? "Photometric Interpretation: palette color"
                                : "Photometric Interpretation: RGB color"),
              std::string::npos)
        << info;
    if (!palette && c.height > 1) {
        // The gradient shrinks below its 8-bit samples (a file is never smaller than one row, which
        // ImageMagick's reader demands).
        EXPECT_LT(std::filesystem::file_size(path),
                  std::uintmax_t(width) * std::uintmax_t(c.height) * std::uintmax_t(c.samplesPerPixel));
    }

    const bool withAlpha = c.samplesPerPixel == 4;
    const std::string alphaPath = dir.file("alpha.pgm");
    // Errors are discarded to keep the captured output pure image bytes; the alpha goes to a file
    // of its own because the colour picture has no room for it.
    const std::optional<NetpbmPicture> colours =
        readNetpbm(outputOf("tifftopnm " + (withAlpha ? "-alphaout='" + alphaPath + "' " : std::string()) +
                            "'" + path + "' 2>/dev/null"));
    ASSERT_TRUE(colours.has_value());
    ASSERT_EQ(colours->width, width);
    ASSERT_EQ(colours->height, c.height);
    std::optional<NetpbmPicture> alphaPlane;
    if (withAlpha) {
        std::ifstream alphaFile(alphaPath, std::ios::binary);
        alphaPlane = readNetpbm(
            std::string(std::istreambuf_iterator<char>(alphaFile), std::istreambuf_iterator<char>()));
        ASSERT_TRUE(alphaPlane.has_value());
        // The loop below indexes this plane by pixel, so its size is settled first; a
        // three-channel file would fail here too.
        ASSERT_EQ(alphaPlane->samples.size(), std::size_t(width) * std::size_t(c.height));
    }
    std::optional<glyphmason::testing::IndependentPicture> magick;
    if (c.width != Width::BeyondMagick) {
        magick = glyphmason::testing::readWithImageMagick(path);
        ASSERT_TRUE(magick.has_value());
    }

    const std::vector<std::uint8_t> alpha = fileAlpha(picture);
    int wrong = 0;
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t at = std::size_t(y) * std::size_t(width) + std::size_t(x);
            const Rgb expected = picture.pixel(x, y);
            const std::uint8_t* seen = colours->samples.data() + at * std::size_t(colours->channels);
            const Rgb netpbm =
                colours->channels == 3 ? Rgb{seen[0], seen[1], seen[2]} : Rgb{seen[0], seen[0], seen[0]};
            const std::uint8_t wantedAlpha = withAlpha ? alpha[at] : 255;
            // At alpha 0 the premultiplied colour is black whatever the strip held, so tifftopnm
            // cannot show a lost colour there. ImageMagick's exact comparison below does, for
            // strips within its limit.
            bool right = closeTo(netpbm, premultiplied(expected, wantedAlpha)) &&
                         (!alphaPlane || alphaPlane->samples[at] == wantedAlpha);
            if (magick) {
                right = right && magick->colour(x, y) == expected && magick->alpha(x, y) == wantedAlpha;
            }
            // The first wrong pixel is reported with its position and the rest are just counted,
            // so a broken strip does not flood the log.
            if (!right && wrong == 0) {
                ADD_FAILURE() << "first wrong pixel (" << x << ", " << y << ")";
            }
            wrong += right ? 0 : 1;
        }
    }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(
    EveryDepthOnBothSidesOfTheSideLimit, TiffStrip,
    ::testing::Values(TiffCase{"Palette1", Width::Issue, 16, FileLayout::Strip, 1, 1,
                               [](int w, int h) { return indexedStrip(w, h, 1); }},
                      TiffCase{"Palette4", Width::Issue, 16, FileLayout::Strip, 4, 1,
                               [](int w, int h) { return indexedStrip(w, h, 4); }},
                      TiffCase{"Palette8", Width::Issue, 16, FileLayout::Strip, 8, 1,
                               [](int w, int h) { return indexedStrip(w, h, 8); }},
                      TiffCase{"Colour24", Width::Issue, 16, FileLayout::Strip, 8, 3,
                               [](int w, int h) { return colourStrip(w, h, false); }},
                      TiffCase{"KeyedColour24", Width::Issue, 16, FileLayout::Strip, 8, 4, keyedColourStrip},
                      TiffCase{"Alpha32", Width::Issue, 16, FileLayout::StripWithAlpha, 8, 4,
                               [](int w, int h) { return colourStrip(w, h, true); }},
                      TiffCase{"Palette8OnePixel", Width::OnePixel, 1, FileLayout::Strip, 8, 1,
                               [](int w, int h) { return indexedStrip(w, h, 8); }},
                      TiffCase{"Palette1BeyondMagick", Width::BeyondMagick, 2, FileLayout::Strip, 1, 1,
                               [](int w, int h) { return indexedStrip(w, h, 1); }},
                      TiffCase{"Palette4BeyondMagick", Width::BeyondMagick, 2, FileLayout::Strip, 4, 1,
                               [](int w, int h) { return indexedStrip(w, h, 4); }},
                      TiffCase{"Palette8BeyondMagick", Width::BeyondMagick, 2, FileLayout::Strip, 8, 1,
                               [](int w, int h) { return indexedStrip(w, h, 8); }},
                      TiffCase{"Colour24BeyondMagick", Width::BeyondMagick, 2, FileLayout::Strip, 8, 3,
                               [](int w, int h) { return colourStrip(w, h, false); }},
                      TiffCase{"Alpha32BeyondMagickOneRow", Width::BeyondMagick, 1,
                               FileLayout::StripWithAlpha, 8, 4,
                               [](int w, int h) { return colourStrip(w, h, true); }}),
    glyphmason::testing::caseName);

} // namespace
} // namespace glyphmason::imaging
