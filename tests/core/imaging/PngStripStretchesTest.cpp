#include "imaging/PngCodec.h"
#include "imaging/PngStripWriter.h"
#include "parallel/JobCount.h"
#include "support/CaseNames.h"
#include "support/Pictures.h"
#include "support/PngChunks.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace glyphmason::imaging {
namespace {

constexpr int cellSide = 64;
constexpr int variants = 60;

// RGBA of a toolbar of flat icons: each cell a disc of one colour on transparency with a black bar
// across it, sixty kinds of cell repeated. Content like this makes the writer keep the filtered form of
// the rows in some of its stretches and the unfiltered in others.
void flatIconRow(std::uint32_t width, std::uint32_t y, std::uint8_t* out) {
    const int row = int(y) % cellSide;
    for (std::uint32_t x = 0; x < width; ++x) {
        const int cell = int(x / cellSide + y / cellSide * 7) % variants;
        const int dx = int(x % cellSide) - cellSide / 2;
        const int dy = row - cellSide / 2;
        const int radius = 14 + cell % 17;
        std::uint8_t* pixel = out + std::size_t(x) * 4;
        if (row >= 40 && row < 46 && dx > -24 && dx < 24) {
            pixel[0] = pixel[1] = pixel[2] = 0;
            pixel[3] = 255;
        } else if (dx * dx + dy * dy <= radius * radius) {
            pixel[0] = std::uint8_t(cell * 41);
            pixel[1] = std::uint8_t(200 - cell * 3);
            pixel[2] = std::uint8_t(cell * 97);
            pixel[3] = std::uint8_t(cell % 3 == 0 ? 160 : 255);
        } else {
            pixel[0] = pixel[1] = pixel[2] = pixel[3] = 0;
        }
    }
}

struct StretchCase {
    const char* name;
    std::uint32_t width;
    std::uint32_t height;
    unsigned jobs;
};

void PrintTo(const StretchCase& c, std::ostream* out) {
    *out << c.name;
}

class PngStripStretches : public ::testing::TestWithParam<StretchCase> {
protected:
    void TearDown() override { parallel::setJobLimit(0); }
};

// Rows past the writer's first stretch of 8 MiB: libpng gives back every pixel, and pngcheck finds the
// file sound.
TEST_P(PngStripStretches, LibpngReadsBackEveryPixel) {
    const StretchCase& c = GetParam();
    parallel::setJobLimit(c.jobs);
    PngStripFormat format;
    format.width = c.width;
    format.height = c.height;
    format.colourType = 6;
    const std::uint32_t width = c.width;
    const std::optional<std::vector<std::uint8_t>> png =
        writePngStrip(format, [width](std::uint32_t y, std::uint8_t* out) { flatIconRow(width, y, out); });
    ASSERT_TRUE(png.has_value());

    const std::optional<Raster> decoded = decodePng(png->data(), png->size());
    ASSERT_TRUE(decoded.has_value());
    ASSERT_EQ(decoded->width(), int(c.width));
    ASSERT_EQ(decoded->height(), int(c.height));
    std::vector<std::uint8_t> expected(std::size_t(c.width) * 4);
    int wrongRows = 0;
    for (std::uint32_t y = 0; y < c.height; ++y) {
        flatIconRow(width, y, expected.data());
        int wrong = -1;
        for (std::uint32_t x = 0; x < c.width && wrong < 0; ++x) {
            const std::uint8_t* pixel = expected.data() + std::size_t(x) * 4;
            const Rgb colour = decoded->pixel(int(x), int(y));
            const bool same =
                colour == Rgb{pixel[0], pixel[1], pixel[2]} && decoded->alphaAt(int(x), int(y)) == pixel[3];
            wrong = same ? -1 : int(x);
        }
        if (wrong >= 0 && ++wrongRows <= 3) {
            ADD_FAILURE() << "row " << y << " differs from pixel " << wrong;
        }
    }
    EXPECT_EQ(wrongRows, 0);

    const glyphmason::testing::TempDir folder;
    const std::string path = folder.file("strip.png");
    testing::writeBytes(path, *png);
    EXPECT_EQ(std::system(("pngcheck -q '" + path + "' >/dev/null").c_str()), 0);
}

// Rows of 12,289 bytes in the file, which 8 MiB does not divide, at one and two boundaries, on one job
// and on several (where the blocks of a stretch are compressed apart); and rows longer than 8 MiB.
INSTANTIATE_TEST_SUITE_P(Strips, PngStripStretches,
                         ::testing::Values(StretchCase{"OverOneStretch", 3072, 704, 0},
                                           StretchCase{"OverTwoStretchesOneJob", 3072, 1408, 1},
                                           StretchCase{"OverTwoStretchesFourJobs", 3072, 1408, 4},
                                           StretchCase{"RowsLongerThanAStretch", 2200000, 2, 4}),
                         glyphmason::testing::caseName);

// A toolbar of 300 flat 16-px icons of 97 kinds, each with a transparent margin of 2 px: RGBA.
void smallIconRow(std::uint32_t width, std::uint32_t y, std::uint8_t* out) {
    for (std::uint32_t x = 0; x < width; ++x) {
        const int cell = int(x / 16 * 37) % 97;
        const int u = int(x % 16);
        const int v = int(y % 16);
        std::uint8_t* pixel = out + std::size_t(x) * 4;
        const bool inside = u >= 2 && u < 14 && v >= 2 && v < 14;
        const bool stroke = inside && (u == v || u + v == 15 || (cell % 4 == 0 && v == 8));
        if (stroke) {
            pixel[0] = pixel[1] = pixel[2] = 40;
            pixel[3] = 255;
        } else if (inside && (u - 8) * (u - 8) + (v - 8) * (v - 8) <= 4 + cell % 30) {
            pixel[0] = std::uint8_t(cell * 41);
            pixel[1] = std::uint8_t(200 - cell * 3);
            pixel[2] = std::uint8_t(cell * 97);
            pixel[3] = 255;
        } else {
            pixel[0] = pixel[1] = pixel[2] = pixel[3] = 0;
        }
    }
}

// The rows start with a transparent margin, and what repeats is a row above (19,201 bytes back) and
// the icons of the same row: the writer must find that, not judge the strip by its margin (which made
// it four times zlib's size), and come within a quarter of zlib's level 9 over the whole unfiltered
// stream, optipng's choice for such strips (the writer's blocks each bring their own code tables).
TEST(PngStripSize, ToolbarOfSmallIconsComesCloseToZlibsBest) {
    constexpr std::uint32_t width = 300 * 16;
    constexpr std::uint32_t height = 16;
    PngStripFormat format;
    format.width = width;
    format.height = height;
    format.colourType = 6;
    const std::optional<std::vector<std::uint8_t>> png =
        writePngStrip(format, [](std::uint32_t y, std::uint8_t* out) { smallIconRow(width, y, out); });
    ASSERT_TRUE(png.has_value());

    std::vector<std::uint8_t> lines;
    std::vector<std::uint8_t> row(std::size_t(width) * 4);
    for (std::uint32_t y = 0; y < height; ++y) {
        smallIconRow(width, y, row.data());
        lines.push_back(0);
        lines.insert(lines.end(), row.begin(), row.end());
    }
    std::vector<std::uint8_t> best(compressBound(uLong(lines.size())));
    uLongf bestSize = uLongf(best.size());
    ASSERT_EQ(compress2(best.data(), &bestSize, lines.data(), uLong(lines.size()), 9), Z_OK);

    std::size_t ours = 0;
    for (const testing::PngChunk& chunk : testing::pngChunks(*png)) {
        ours += chunk.type == "IDAT" ? chunk.body.size() : 0;
    }
    EXPECT_LE(ours, bestSize + bestSize / 4) << "zlib's level 9 makes " << bestSize << ", ours " << ours;
    const std::optional<Raster> decoded = decodePng(png->data(), png->size());
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->alphaAt(0, 0), 0);
    EXPECT_EQ(decoded->pixel(18, 2), (Rgb{40, 40, 40}));
}

} // namespace
} // namespace glyphmason::imaging
