#include "imaging/IcoEncoder.h"
#include "imaging/Codec.h"
#include "imaging/FileColours.h"
#include "support/CaseNames.h"
#include "support/CommandOutput.h"
#include "support/ImageMagickReader.h"
#include "support/Pictures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace glyphmason::imaging {
namespace {

constexpr Rgb background{255, 0, 255};

// What a command prints on standard output and standard error together.
std::string outputOf(const std::string& command) {
    return glyphmason::testing::commandOutput(command + " 2>&1").value_or(std::string());
}

// An exported indexed strip: entry 0 is the background and the transparent entry, the other entries
// distinct colours; about one pixel in three is the background.
Raster indexedStrip(int width, int height, int bitsPerPixel) {
    Raster strip = Raster::create(width, height, bitsPerPixel);
    const std::size_t entries = std::size_t(1) << unsigned(bitsPerPixel);
    std::vector<Rgb> palette{background};
    for (std::size_t i = 1; i < entries; ++i) {
        palette.push_back(Rgb{std::uint8_t(i * 37), std::uint8_t(200 - i / 2), std::uint8_t(i * 11)});
    }
    strip.setPalette(palette);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t index = (x + 2 * y) % 3 == 0 ? 0 : 1 + std::size_t(x * 5 + y) % (entries - 1);
            strip.setIndex(x, y, std::uint8_t(index));
        }
    }
    strip.setTransparentColour(background);
    strip.setTransparentIndex(0);
    return strip;
}

// A true-colour gradient; with alpha, a ramp that holds fully transparent and partly covered pixels.
Raster colourStrip(int width, int height, bool withAlpha) {
    Raster strip = Raster::create(width, height, 24);
    if (withAlpha) {
        strip.createOpaqueAlpha();
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            strip.setPixel(x, y, Rgb{std::uint8_t(x * 3), std::uint8_t(y * 7), std::uint8_t(255 - x - y)});
            if (withAlpha) {
                strip.setAlphaAt(x, y, std::uint8_t((x + y) % 4 == 0 ? 0 : (x * 29 + y * 13) % 256));
            }
        }
    }
    return strip;
}

// A 24-bit strip with "Transparent" on: its background colour is the key, and some pixels are it.
Raster keyedColourStrip(int width, int height) {
    Raster strip = colourStrip(width, height, false);
    for (int x = 0; x < width; x += 3) {
        strip.setPixel(x, x % height, background);
    }
    strip.setTransparentColour(background);
    strip.setTransparentIndex(0);
    return strip;
}

// A picture (a cell file) of an indexed item with partial alpha: a palette cannot show it.
Raster indexedWithPartialAlpha(int width, int height) {
    Raster picture = indexedStrip(width, height, 8);
    picture.createOpaqueAlpha();
    for (int x = 0; x < width; ++x) {
        picture.setAlphaAt(x, 0, std::uint8_t(x * 7 % 256));
    }
    return picture;
}

struct IconCase {
    const char* name;
    int width;
    int height;
    int storedDepth; // what the file must state
    FileLayout layout;
    Raster (*picture)(int width, int height);
};

void PrintTo(const IconCase& c, std::ostream* out) {
    *out << c.name;
}

class IconFile : public ::testing::TestWithParam<IconCase> {};

// icoutils and ImageMagick read the icon apart from our code: both must see every pixel's colour where
// it shows and its transparency exactly as the picture has it, and icoutils must find nothing amiss in
// the headers.
TEST_P(IconFile, ReadsBackByOutsideReadersPixelForPixel) {
    const IconCase& c = GetParam();
    const Raster picture = c.picture(c.width, c.height);
    glyphmason::testing::TempDir dir;
    const std::string path = dir.file("strip.ico");
    ASSERT_TRUE(encodeFile(picture, path, ImageFormat::Ico, c.layout));

    const int paletteSize = c.storedDepth <= 8 ? 1 << c.storedDepth : 0;
    EXPECT_EQ(outputOf("icotool -l '" + path + "'"),
              "--icon --index=1 --width=" + std::to_string(c.width) +
                  " --height=" + std::to_string(c.height) + " --bit-depth=" + std::to_string(c.storedDepth) +
                  " --palette-size=" + std::to_string(paletteSize) + "\n");
    const std::string extracted = dir.file("extracted");
    std::filesystem::create_directory(extracted);
    EXPECT_EQ(outputOf("icotool -x -o '" + extracted + "' '" + path + "'"), "");
    std::vector<std::string> pngs;
    for (const auto& entry : std::filesystem::directory_iterator(extracted)) {
        pngs.push_back(entry.path().string());
    }
    ASSERT_EQ(pngs.size(), 1u);

    const std::vector<std::uint8_t> alpha = fileAlpha(picture);
    const bool binary = c.storedDepth != 32;
    for (const std::string& read : {pngs.front(), path}) {
        SCOPED_TRACE(read);
        const std::optional<glyphmason::testing::IndependentPicture> seen =
            glyphmason::testing::readWithImageMagick(read);
        ASSERT_TRUE(seen.has_value());
        ASSERT_EQ(seen->width, c.width);
        ASSERT_EQ(seen->height, c.height);
        int wrong = 0;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const std::uint8_t expected = alpha[std::size_t(y) * std::size_t(c.width) + std::size_t(x)];
                const std::uint8_t wanted = binary && expected != 0 ? 255 : expected;
                const bool right =
                    seen->alpha(x, y) == wanted && (wanted == 0 ? !binary || seen->colour(x, y) == Rgb{}
                                                                : seen->colour(x, y) == picture.pixel(x, y));
                wrong += right ? 0 : 1;
                if (!right && wrong == 1) {
                    ADD_FAILURE() << "first wrong pixel (" << x << ", " << y << "): alpha "
                                  << int(seen->alpha(x, y)) << " for " << int(wanted);
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryDepth, IconFile,
    ::testing::Values(
        IconCase{"Palette1", 37, 5, 1, FileLayout::Strip, [](int w, int h) { return indexedStrip(w, h, 1); }},
        IconCase{"Palette4", 37, 5, 4, FileLayout::Strip, [](int w, int h) { return indexedStrip(w, h, 4); }},
        IconCase{"Palette8", 37, 5, 8, FileLayout::Strip, [](int w, int h) { return indexedStrip(w, h, 8); }},
        IconCase{"Palette1Widest", 256, 256, 1, FileLayout::Strip,
                 [](int w, int h) { return indexedStrip(w, h, 1); }},
        IconCase{"Palette8OnePixel", 1, 1, 8, FileLayout::Strip,
                 [](int w, int h) { return indexedStrip(w, h, 8); }},
        IconCase{"Palette8OneRow", 33, 1, 8, FileLayout::Strip,
                 [](int w, int h) { return indexedStrip(w, h, 8); }},
        // A 24-bit strip is stored as 32 bits, opaque (ImageMagick's writer did the same; icoutils 0.32
        // misreads 24-bit rows that need padding).
        IconCase{"Colour24", 37, 5, 32, FileLayout::Strip,
                 [](int w, int h) { return colourStrip(w, h, false); }},
        IconCase{"Colour24Widest", 256, 256, 32, FileLayout::Strip,
                 [](int w, int h) { return colourStrip(w, h, false); }},
        IconCase{"KeyedColour24", 37, 5, 32, FileLayout::Strip, keyedColourStrip},
        IconCase{"Alpha32", 37, 5, 32, FileLayout::StripWithAlpha,
                 [](int w, int h) { return colourStrip(w, h, true); }},
        IconCase{"Alpha32Widest", 256, 256, 32, FileLayout::StripWithAlpha,
                 [](int w, int h) { return colourStrip(w, h, true); }},
        IconCase{"PartialAlphaOfAPalette", 37, 5, 32, FileLayout::Picture, indexedWithPartialAlpha}),
    glyphmason::testing::caseName);

TEST(IconFile, RefusesASideBeyondTheFormat) {
    EXPECT_TRUE(encodeIco(Raster::create(256, 1, 8)).has_value());
    EXPECT_FALSE(encodeIco(Raster::create(257, 1, 8)).has_value());
    EXPECT_FALSE(encodeIco(Raster::create(1, 257, 24), FileLayout::StripWithAlpha).has_value());
}

} // namespace
} // namespace glyphmason::imaging
