/*
 * Checks that an SVG document held in memory is parsed, reports a natural size in pixels and
 * renders to a raster of a requested size. The tests first build a document with fromSvg, which
 * gives an empty optional for refused input, and then call render, which does the same for refused
 * sizes. Most of them draw the same sample, with a red left half, a blue upper right quarter and
 * an empty lower right one, so expected pixels follow from the halves of the size. Other tests
 * cover gzip input, references to outside files, and the general decoder as a second way in.
 */
#include "imaging/VectorPicture.h"
#include "imaging/Codec.h"
#include "imaging/GzipData.h"
#include "support/CaseNames.h"
#include "support/Pictures.h"
#include "support/TempDir.h"
#include "support/VectorFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glyphmason::imaging {
namespace {

using glyphmason::testing::gzipped;
using glyphmason::testing::quartersSvg;

// Colour and alpha compared as one value, so that a failed comparison prints both together.
struct Rgba {
    Rgb colour;
    std::uint8_t alpha;

    friend bool operator==(const Rgba&, const Rgba&) = default;
    friend void PrintTo(const Rgba& p, std::ostream* out) {
        PrintTo(p.colour, out);
        *out << " alpha " << int(p.alpha);
    }
};

// A wholly transparent pixel has no visible colour, so its stored colour is replaced by black.
// Without this, a comparison with clear would depend on what the renderer leaves under alpha 0.
Rgba at(const Raster& picture, int x, int y) {
    return {picture.alphaAt(x, y) == 0 ? Rgb{} : picture.pixel(x, y), picture.alphaAt(x, y)};
}

constexpr Rgba red{{255, 0, 0}, 255};
constexpr Rgba blue{{0, 0, 255}, 255};
constexpr Rgba clear{{0, 0, 0}, 0};

std::optional<VectorPicture> documentOf(const std::string& svg) {
    return VectorPicture::fromSvg(reinterpret_cast<const std::uint8_t*>(svg.data()), svg.size());
}

struct RenderCase {
    const char* name;
    int width;
    int height;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name for the parameter
// instead of its raw bytes.
void PrintTo(const RenderCase& c, std::ostream* out) {
    *out << c.name;
}

class VectorRender : public ::testing::TestWithParam<RenderCase> {};

// Every edge of the drawing falls on a pixel edge at these sizes, so each pixel is wholly inside one
// shape: a picture scaled up from a 16-pixel raster would blur the edges instead.
TEST_P(VectorRender, DrawsTheDocumentStretchedToTheSizeWithSharpEdges) {
    const RenderCase& c = GetParam();
    const std::optional<VectorPicture> document = documentOf(quartersSvg());
    ASSERT_TRUE(document.has_value());

    const std::optional<Raster> picture = document->render(c.width, c.height);

    ASSERT_TRUE(picture.has_value());
    ASSERT_EQ(picture->width(), c.width);
    ASSERT_EQ(picture->height(), c.height);
    EXPECT_EQ(picture->bitsPerPixel(), 24);
    // All sizes used here are even, so the halves are whole pixels: at 32 x 16, columns 0 to 15
    // are red, and on the right, rows 0 to 7 are blue and the rest is clear.
    const int midX = c.width / 2;
    const int midY = c.height / 2;
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            const Rgba expected = x < midX ? red : (y < midY ? blue : clear);
            // ASSERT rather than EXPECT ends the test at the first wrong pixel; a 48 x 48 picture
            // could otherwise report 2304 failures.
            ASSERT_EQ(at(*picture, x, y), expected) << "at " << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, VectorRender,
                         ::testing::Values(RenderCase{"Natural", 16, 16}, RenderCase{"ThreeTimes", 48, 48},
                                           RenderCase{"StretchedAcross", 32, 16}),
                         glyphmason::testing::caseName);

TEST(VectorPicture, AnEdgeInsideAPixelIsCoveredInPart) {
    const std::optional<VectorPicture> document = documentOf(quartersSvg());
    ASSERT_TRUE(document.has_value());

    // At 21 pixels the red half and the blue quarter end at 10.5, in the middle of column and row 10.
    const std::optional<Raster> picture = document->render(21, 21);

    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(at(*picture, 0, 0), red);
    EXPECT_EQ(at(*picture, 20, 0), blue);
    EXPECT_EQ(at(*picture, 20, 20), clear);
    // Below the blue quarter, column 10 is half red and half empty.
    EXPECT_NEAR(picture->pixel(10, 20).red, 255, 2);
    EXPECT_EQ(picture->pixel(10, 20).blue, 0);
    EXPECT_NEAR(picture->alphaAt(10, 20), 128, 2);
}

struct SizeCase {
    const char* name;
    std::string svg;
    int width; // 0: refused
    int height;
};

void PrintTo(const SizeCase& c, std::ostream* out) {
    *out << c.name;
}

class VectorNaturalSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(VectorNaturalSize, ComesFromTheDocument) {
    const SizeCase& c = GetParam();
    const std::optional<VectorPicture> document = documentOf(c.svg);
    // A refused document has no size to compare, so the test ends once the refusal is confirmed.
    if (c.width == 0) {
        EXPECT_FALSE(document.has_value());
        return;
    }
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(document->naturalWidth(), c.width);
    EXPECT_EQ(document->naturalHeight(), c.height);
}

// Left inside the open tag, with a trailing space, so that each document appends its own
// attributes and closes the tag itself.
const char* const svgOpen = R"(<svg xmlns="http://www.w3.org/2000/svg" )";

// Sizes are in pixels at 96 per inch, so 0.5in gives 48. Fractions round up, 16.2 to 17, so that
// the drawing is not cut off. A missing or percentage size falls back to the view box, and a
// document with neither is refused, as are oversized, malformed and empty ones.
INSTANTIATE_TEST_SUITE_P(
    Documents, VectorNaturalSize,
    ::testing::Values(
        SizeCase{"Pixels", std::string(svgOpen) + R"(width="24" height="10"/>)", 24, 10},
        SizeCase{"FractionsRoundUp", std::string(svgOpen) + R"(width="16.2" height="15.5"/>)", 17, 16},
        SizeCase{"InchesAt96", std::string(svgOpen) + R"(width="0.5in" height="0.25in"/>)", 48, 24},
        SizeCase{"ViewBoxOnly", std::string(svgOpen) + R"(viewBox="0 0 32 20"/>)", 32, 20},
        SizeCase{"PercentWithViewBox",
                 std::string(svgOpen) + R"(width="100%" height="100%" viewBox="0 0 8 4"/>)", 8, 4},
        SizeCase{"NoSizeAtAll", std::string(svgOpen) + "/>", 0, 0},
        SizeCase{"BeyondThePictureLimits", std::string(svgOpen) + R"(width="10000" height="10000"/>)", 0, 0},
        SizeCase{"NotXml", "GIF89a", 0, 0}, SizeCase{"Empty", "", 0, 0},
        SizeCase{"Truncated", std::string(svgOpen) + R"(width="16" height="16"><rect)", 0, 0}),
    glyphmason::testing::caseName);

TEST(VectorPicture, ReadsACompressedDocument) {
    // The compressed bytes go through the same fromSvg call as plain text, with nothing to say
    // that they are gzip, so the function has to recognise them itself.
    const std::vector<unsigned char> compressed = gzipped(quartersSvg());
    const std::optional<VectorPicture> document =
        VectorPicture::fromSvg(compressed.data(), compressed.size());

    ASSERT_TRUE(document.has_value());
    const std::optional<Raster> picture = document->render(32, 32);
    ASSERT_TRUE(picture.has_value());
    // At 32 x 32 the halves meet at 16: (15, 31) is the last red column in the bottom row, and
    // (16, 15) the first blue column in the last blue row.
    EXPECT_EQ(at(*picture, 15, 31), red);
    EXPECT_EQ(at(*picture, 16, 15), blue);
}

TEST(VectorPicture, RefusesSizesOutsideThePictureLimits) {
    const std::optional<VectorPicture> document = documentOf(quartersSvg());
    ASSERT_TRUE(document.has_value());
    EXPECT_FALSE(document->render(0, 16).has_value());
    EXPECT_FALSE(document->render(16, -1).has_value());
    EXPECT_FALSE(document->render(70000, 16).has_value());
}

TEST(VectorPicture, NeverReadsAnotherFileTheDocumentNames) {
    glyphmason::testing::TempDir dir;
    Raster green = Raster::create(16, 16, 24);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            green.setPixel(x, y, Rgb{0, 255, 0});
        }
    }
    const std::string png = dir.file("green.png");
    // The file must really exist, or the clear pixel at the end would prove nothing.
    ASSERT_TRUE(encodeFile(green, png, ImageFormat::Png));
    // The picture is named twice, by a file URL with its path and by its bare name, to cover both
    // absolute and relative references.
    const std::string svg = std::string(svgOpen) +
                            R"(xmlns:xlink="http://www.w3.org/1999/xlink" width="16" )" +
                            R"(height="16"><image width="16" height="16" xlink:href="file://)" + png +
                            R"("/><image width="16" height="16" href="green.png"/></svg>)";

    const std::optional<VectorPicture> document = documentOf(svg);

    // An outside reference does not make the document invalid; the image is simply not drawn. Had
    // either one been loaded, the pixel at (8, 8) would be green.
    ASSERT_TRUE(document.has_value());
    const std::optional<Raster> picture = document->render(16, 16);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(at(*picture, 8, 8), clear);
}

TEST(VectorPicture, DecodesAsAPictureAtItsOwnSizeWithoutFrames) {
    const std::string svg = quartersSvg();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(svg.data());

    const std::optional<Raster> picture = decodeBytes(bytes, svg.size(), ImageFormat::Svg);

    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width(), 16);
    EXPECT_EQ(picture->height(), 16);
    EXPECT_EQ(picture->type(), ImageFormat::Svg);
    // A frame count of 0 marks a format without frames, and asking for frame 1 below is refused.
    EXPECT_EQ(picture->frameCount(), 0);
    EXPECT_EQ(at(*picture, 7, 15), red);
    EXPECT_FALSE(decodeBytes(bytes, svg.size(), ImageFormat::Svg, 1).has_value());
}

TEST(GzipData, StopsAtTheLimitAndAtDamage) {
    const std::vector<unsigned char> compressed = gzipped(std::string(100000, 'a'));

    // The limit is inclusive: exactly 100000 bytes pass, while a limit of 99999 gives nothing
    // rather than a shortened result.
    const auto whole = inflateGzip(compressed.data(), compressed.size(), 100000);
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(whole->size(), 100000u);
    EXPECT_FALSE(inflateGzip(compressed.data(), compressed.size(), 99999).has_value());
    // Cutting 4 bytes removes the length field that ends a gzip stream. The compressed data itself
    // is still complete, yet the stream must be refused.
    EXPECT_FALSE(inflateGzip(compressed.data(), compressed.size() - 4, 100000).has_value());
    const std::vector<unsigned char> plain{'<', 's', 'v', 'g'};
    EXPECT_FALSE(inflateGzip(plain.data(), plain.size(), 100000).has_value());
}

} // namespace
} // namespace glyphmason::imaging
