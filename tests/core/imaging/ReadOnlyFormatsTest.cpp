#include "imaging/Codec.h"
#include "support/CaseNames.h"
#include "support/Pictures.h"

#include <Magick++.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace glyphmason::imaging {
namespace {

// Formats read through ImageMagick's coders that the program never writes; the fixtures are written
// by ImageMagick itself.
struct ReadCase {
    const char* name;
    ImageFormat format;
    const char* writer;
    bool blackAndWhite; // the format holds one bit a pixel
    int tolerance;      // lossy formats come back near the colours
};

void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

Rgb expectedColour(int x, int y, bool blackAndWhite) {
    if (blackAndWhite) {
        const std::uint8_t level = (x + y) % 2 == 0 ? 255 : 0;
        return {level, level, level};
    }
    // Flat quarters survive JPEG compression within a few levels.
    return x < 8 ? (y < 8 ? Rgb{255, 0, 0} : Rgb{0, 0, 255}) : (y < 8 ? Rgb{0, 255, 0} : Rgb{255, 255, 255});
}

Magick::Blob fixtureBlob(const ReadCase& c) {
    Magick::InitializeMagick(nullptr);
    Magick::Image image(Magick::Geometry(16, 16), Magick::Color("white"));
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const Rgb colour = expectedColour(x, y, c.blackAndWhite);
            image.pixelColor(std::size_t(x), std::size_t(y),
                             Magick::ColorRGB(colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0));
        }
    }
    Magick::Blob blob;
    image.write(&blob, c.writer);
    return blob;
}

class ReadOnlyFormat : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadOnlyFormat, DecodesWhatImageMagickWrote) {
    const ReadCase& c = GetParam();
    const Magick::Blob blob = fixtureBlob(c);

    const std::optional<Raster> picture =
        decodeBytes(static_cast<const std::uint8_t*>(blob.data()), blob.length(), c.format);

    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width(), 16);
    EXPECT_EQ(picture->height(), 16);
    EXPECT_EQ(picture->type(), c.format);
    EXPECT_FALSE(canEncode(c.format));
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // A lossy format smooths its colours across the edges between the quarters.
            const bool nearAnEdge = std::abs(2 * x - 15) < 6 || std::abs(2 * y - 15) < 6;
            if (c.tolerance > 0 && nearAnEdge) {
                continue;
            }
            const Rgb expected = expectedColour(x, y, c.blackAndWhite);
            const Rgb actual = picture->pixel(x, y);
            ASSERT_LE(std::abs(actual.red - expected.red), c.tolerance) << x << ", " << y;
            ASSERT_LE(std::abs(actual.green - expected.green), c.tolerance) << x << ", " << y;
            ASSERT_LE(std::abs(actual.blue - expected.blue), c.tolerance) << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, ReadOnlyFormat,
                         ::testing::Values(ReadCase{"Mng", ImageFormat::Mng, "MNG", false, 0},
                                           ReadCase{"Jng", ImageFormat::Jng, "JNG", false, 24},
                                           ReadCase{"Jbig", ImageFormat::Jbig, "JBG", true, 0}),
                         glyphmason::testing::caseName);

TEST(ReadOnlyFormat, NamesItsCoderWhateverTheContent) {
    // A PNG handed over as MNG is refused: the coder is never guessed from the bytes.
    Magick::InitializeMagick(nullptr);
    Magick::Image image(Magick::Geometry(4, 4), Magick::Color("red"));
    Magick::Blob png;
    image.write(&png, "PNG");

    EXPECT_FALSE(decodeBytes(static_cast<const std::uint8_t*>(png.data()), png.length(), ImageFormat::Mng)
                     .has_value());
    EXPECT_FALSE(decodeBytes(static_cast<const std::uint8_t*>(png.data()), png.length(), ImageFormat::Jbig)
                     .has_value());
}

} // namespace
} // namespace glyphmason::imaging
