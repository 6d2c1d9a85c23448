/*
 * Checks that enhanced metafiles are recognised by their header, drawn at a requested size and
 * decoded at their natural size. All tests start from the same generated file, whose drawing has a
 * red half, a blue quarter and an empty quarter. The drawing test scales known regions of it to
 * the output and compares every pixel inside them. The others damage or shorten the bytes and
 * expect a refusal.
 */
#include "imaging/EnhancedMetafile.h"
#include "imaging/Codec.h"
#include "imaging/VectorDocument.h"
#include "support/CaseNames.h"
#include "support/VectorFiles.h"

#include <gtest/gtest.h>

#include <vector>

namespace glyphmason::imaging {
namespace {

using glyphmason::testing::quartersEmf;

// A rectangle expected to be uniform; with alpha 0 it marks a part where nothing was drawn.
struct Region {
    const char* name;
    int left, top, right, bottom; // in the metafile's units, inclusive
    Rgb colour;
    std::uint8_t alpha;
};

// Away from the edges, where libemf2svg's strokes spread half a unit, each quarter is one colour.
const Region regions[] = {{"red half", 1, 1, 6, 14, {255, 0, 0}, 255},
                          {"blue quarter", 10, 1, 14, 6, {0, 0, 255}, 255},
                          {"empty quarter", 10, 10, 14, 14, {0, 0, 0}, 0}};

// The parameter is the side of the square output in pixels; it should be a multiple of 15, since
// the test derives a whole-number scale from it.
class EnhancedMetafileRender : public ::testing::TestWithParam<int> {};

TEST_P(EnhancedMetafileRender, DrawsTheRecordsAtTheSize) {
    const int size = GetParam();
    const std::vector<unsigned char> file = quartersEmf();
    // Enhanced metafiles have no format value of their own here: they are passed as Wmf, and the
    // header tells them apart.
    const std::optional<VectorPicture> document =
        readVectorDocument(file.data(), file.size(), ImageFormat::Wmf);
    ASSERT_TRUE(document.has_value());
    // libemf2svg takes the header's inclusive bounds (0 to 15) as the size.
    ASSERT_EQ(document->naturalWidth(), 15);
    ASSERT_EQ(document->naturalHeight(), 15);

    const std::optional<Raster> picture = document->render(size, size);

    ASSERT_TRUE(picture.has_value());
    ASSERT_EQ(picture->width(), size);
    // 15 gives scale 1 and 45 gives scale 3.
    const int scale = size / 15;
    for (const Region& region : regions) {
        // The inclusive edge needs the + 1 before scaling. At scale 3 the red half covers x from 3
        // to 20 and y from 3 to 44; scaling 6 alone would leave out the last unit's pixels.
        for (int y = region.top * scale; y < (region.bottom + 1) * scale; ++y) {
            for (int x = region.left * scale; x < (region.right + 1) * scale; ++x) {
                // A fatal check stops at the first wrong pixel, where a softer one could print
                // hundreds of lines.
                ASSERT_EQ(picture->alphaAt(x, y), region.alpha) << region.name << " at " << x << ", " << y;
                // The colour stored under a fully transparent pixel has no visible effect, so it
                // is left unchecked.
                if (region.alpha != 0) {
                    ASSERT_EQ(picture->pixel(x, y), region.colour) << region.name << " at " << x << ", " << y;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, EnhancedMetafileRender, ::testing::Values(15, 45),
                         [](const ::testing::TestParamInfo<int>& size) {
                             return glyphmason::testing::numberName(size.param);
                         });

TEST(EnhancedMetafile, DecodesAsAMetafileAtItsOwnSize) {
    const std::vector<unsigned char> file = quartersEmf();

    const std::optional<Raster> picture = decodeBytes(file.data(), file.size(), ImageFormat::Wmf);

    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width(), 15);
    EXPECT_EQ(picture->height(), 15);
    EXPECT_EQ(picture->type(), ImageFormat::Wmf);
    EXPECT_EQ(picture->frameCount(), 0);
    // (3, 12) lies well inside the red half, in its lower part, away from the spreading strokes.
    EXPECT_EQ(picture->pixel(3, 12), (Rgb{255, 0, 0}));
}

TEST(EnhancedMetafile, IsToldByItsHeader) {
    const std::vector<unsigned char> file = quartersEmf();
    EXPECT_TRUE(isEnhancedMetafile(file.data(), file.size()));

    std::vector<unsigned char> wrongSignature = file;
    // Byte 40 is where the signature field of an enhanced metafile header starts; the rest of the
    // file stays intact, so this change alone must cause the refusal.
    wrongSignature[40] = 'X';
    EXPECT_FALSE(isEnhancedMetafile(wrongSignature.data(), wrongSignature.size()));
    EXPECT_FALSE(enhancedMetafileToSvg(wrongSignature.data(), wrongSignature.size()).has_value());
    // A header that claims more bytes than the file holds.
    EXPECT_FALSE(isEnhancedMetafile(file.data(), 100));
    // Forty bytes end just before the signature, so the length has to be checked before that field
    // is read.
    EXPECT_FALSE(isEnhancedMetafile(file.data(), 40));
    EXPECT_FALSE(isEnhancedMetafile(nullptr, 0));
}

TEST(EnhancedMetafile, ADamagedOneDecodesToNothing) {
    std::vector<unsigned char> file = quartersEmf();
    // Only the header survives: no drawing, no end record.
    file.resize(108);

    // The header still describes a 15-unit picture, but an empty result is expected, not a blank
    // raster of that size.
    EXPECT_FALSE(decodeBytes(file.data(), file.size(), ImageFormat::Wmf).has_value());
}

} // namespace
} // namespace glyphmason::imaging
