/*
 * Encodes generated pictures as PNG strips, decodes them again and compares each pixel, along with
 * the colour type and bit depth stated in the header. Each picture is encoded twice, the second
 * time limited to one job, and both files must be identical byte for byte. A separate test calls
 * writePngStrip directly to check its progress reports and that it can be stopped.
 */
#include "imaging/PngStripWriter.h"
#include "imaging/PngCodec.h"
#include "parallel/JobCount.h"
#include "support/CaseNames.h"
#include "support/Pictures.h"
#include "support/PngChunks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace glyphmason::imaging {
namespace {

using testing::chunkOf;
using testing::pngChunks;

Raster noisePicture(int width, int height, bool withAlpha) {
    Raster picture = Raster::create(width, height, 24);
    testing::fillWithNoise(picture.pixels(), 7);
    if (withAlpha) {
        // The alpha plane has to exist before it can be filled with noise.
        picture.createOpaqueAlpha();
        testing::fillWithNoise(picture.alpha(), 8);
    }
    return picture;
}

// `colours` colours in runs of 7 pixels; more than 256 of them keep it true colour, and the repeated
// pattern is what matches find.
Raster flatPicture(int width, int height, int colours) {
    Raster picture = Raster::create(width, height, 24);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Each row is the one above moved left by one run: pixels (7, 0) and (0, 1) both have
            // colour 1. Green and blue hold the low and high byte of the number, so colours stay
            // distinct beyond 256: colour 300 has green 44 and blue 1.
            const int colour = (x / 7 + y) % colours;
            picture.setPixel(x, y,
                             Rgb{std::uint8_t(colour * 37), std::uint8_t(colour), std::uint8_t(colour >> 8)});
        }
    }
    return picture;
}

struct StripCase {
    const char* name;
    // A function rather than a Raster, so that the large pictures are built when their test runs
    // and not when the cases are registered.
    std::function<Raster()> picture;
    FileLayout layout;
    // As numbered by the PNG format: 2 is true colour, 3 a palette and 6 true colour with alpha.
    int colourType;
    int bitDepth;
};

void PrintTo(const StripCase& c, std::ostream* out) {
    *out << c.name;
}

class PngStrip : public ::testing::TestWithParam<StripCase> {
protected:
    // The job limit outlives a test, so the limit of one job set below must not carry over to the
    // next. This also runs when an assertion ends the test early.
    void TearDown() override { parallel::setJobLimit(0); }
};

TEST_P(PngStrip, DecodesToItsPixelsAndIsTheSameFileOnOneJob) {
    const StripCase& c = GetParam();
    const Raster picture = c.picture();

    const std::optional<std::vector<std::uint8_t>> png = encodePng(picture, c.layout);
    // Must come after the first encoding; otherwise both files would be made on one job and the
    // comparison would show nothing.
    parallel::setJobLimit(1);
    const std::optional<std::vector<std::uint8_t>> oneJob = encodePng(picture, c.layout);

    ASSERT_TRUE(png.has_value());
    ASSERT_TRUE(oneJob.has_value());
    EXPECT_TRUE(*png == *oneJob);
    std::vector<testing::PngChunk> chunks = pngChunks(*png);
    const std::vector<std::uint8_t>& header = chunkOf(chunks, "IHDR").body;
    // The IHDR body starts with width and height, four bytes each, so the bit depth is byte 8 and
    // the colour type byte 9.
    EXPECT_EQ(header[8], c.bitDepth);
    EXPECT_EQ(header[9], c.colourType);
    const std::optional<Raster> decoded = decodePng(png->data(), png->size());
    ASSERT_TRUE(decoded.has_value());
    ASSERT_EQ(decoded->width(), picture.width());
    ASSERT_EQ(decoded->height(), picture.height());
    bool same = true;
    for (int y = 0; y < picture.height() && same; ++y) {
        for (int x = 0; x < picture.width() && same; ++x) {
            same = decoded->pixel(x, y) == picture.pixel(x, y) &&
                   decoded->alphaAt(x, y) == picture.alphaAt(x, y);
            // Once this fails, both loops stop, so a bad picture reports its first wrong pixel and
            // not thousands.
            EXPECT_TRUE(same) << "at " << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Strips, PngStrip,
    ::testing::Values(
        StripCase{"Noise", [] { return noisePicture(700, 24, false); }, FileLayout::Strip, 2, 8},
        StripCase{"NoiseWithAlpha", [] { return noisePicture(700, 24, true); }, FileLayout::Strip, 6, 8},
        StripCase{"OpaqueWithAlphaAsked", [] { return noisePicture(300, 16, false); },
                  FileLayout::StripWithAlpha, 6, 8},
        StripCase{"TwoColours", [] { return flatPicture(333, 24, 2); }, FileLayout::Strip, 3, 1},
        StripCase{"FourColours", [] { return flatPicture(333, 24, 4); }, FileLayout::Strip, 3, 2},
        StripCase{"SixteenColours", [] { return flatPicture(333, 24, 16); }, FileLayout::Strip, 3, 4},
        StripCase{"FlatManyColours", [] { return flatPicture(24000, 24, 3000); }, FileLayout::Strip, 2, 8},
        // A row longer than a block of the compressor; a strip of rows far shorter than one.
        StripCase{"WideRows", [] { return noisePicture(70000, 2, false); }, FileLayout::Strip, 2, 8},
        StripCase{"TallNarrow", [] { return noisePicture(3, 20000, true); }, FileLayout::Strip, 6, 8},
        // Longer than one stretch of the writer's rows, with matches across the stretches.
        StripCase{"ManyStretches", [] { return flatPicture(24000, 200, 3000); }, FileLayout::Strip, 2, 8},
        StripCase{"NoiseOverStretches", [] { return noisePicture(1800, 1300, true); }, FileLayout::Strip, 6,
                  8}),
    glyphmason::testing::caseName);

} // namespace
} // namespace glyphmason::imaging

namespace glyphmason::imaging {
namespace {

// Two stretches of rows: the progress is told after each, up to the whole, and a stop after the first
// gives no file.
TEST(PngStripProgress, IsToldStretchByStretchAndStopsWhenAsked) {
    PngStripFormat format;
    format.width = 3000;
    // 1000 rows of 9,001 bytes make 9,001,000, a little over one stretch of 8 MiB (8,388,608),
    // hence exactly two reports.
    format.height = 1000;
    const PngStripRow row = [](std::uint32_t y, std::uint8_t* out) {
        std::fill(out, out + std::size_t(3000) * 3, std::uint8_t(y));
    };
    std::vector<std::pair<std::size_t, std::size_t>> told;
    const auto tell = [&told](bool goOn) {
        // The flag is captured by value because it is a parameter that is gone once tell returns;
        // the list is captured by reference so the test sees what was added.
        return [&told, goOn](std::size_t done, std::size_t total) {
            told.emplace_back(done, total);
            return goOn;
        };
    };

    EXPECT_TRUE(writePngStrip(format, row, tell(true)));
    ASSERT_EQ(told.size(), 2u);
    EXPECT_LT(told[0].first, told[1].first);
    EXPECT_EQ(told[1].first, told[1].second);
    // Each row a filter byte and its samples.
    EXPECT_EQ(told[1].second, std::size_t(1000) * (1 + 3000 * 3));

    // Without this the two reports of the full run would be counted again below.
    told.clear();
    EXPECT_FALSE(writePngStrip(format, row, tell(false)));
    EXPECT_EQ(told.size(), 1u);
}

} // namespace
} // namespace glyphmason::imaging
