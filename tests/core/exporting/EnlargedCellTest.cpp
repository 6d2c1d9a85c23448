#include "exporting/InterpolationTable.h"
#include "support/ExportFixtures.h"
#include "support/ImageMagickReader.h"

#include <gtest/gtest.h>

#include <string>

namespace glyphmason::exporting {
namespace {

using imaging::Rgb;

constexpr Rgb iconColour{78, 154, 6};

// A 16-px opaque icon with an alpha plane enlarged into a 48-px cell: its outer ring stays opaque, so a
// BMP keyed on magenta has no fringe of the background blended into it and a PNG no faded border.
class EnlargedCell : public testing::StripFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        controls.background = testing::magenta;
        controls.numbers[session::cellWidthBox] = 48u;
        controls.numbers[session::cellHeightBox] = 48u;
        controls.interpolation = GetParam();
        imaging::Raster icon = testing::solidPicture(16, 16, iconColour);
        icon.createOpaqueAlpha();
        add("icon.png", icon);
    }
};

TEST_P(EnlargedCell, StaysOpaqueToItsBorder) {
    compose("strip.bmp");
    compose("strip.png");

    const auto bmp = testing::readWithImageMagick(output.file("strip.bmp"));
    const auto png = testing::readWithImageMagick(output.file("strip.png"));
    ASSERT_TRUE(bmp);
    ASSERT_TRUE(png);
    ASSERT_EQ(bmp->width, 48);
    ASSERT_EQ(png->width, 48);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            ASSERT_EQ(bmp->colour(x, y), iconColour) << "BMP at " << x << ", " << y;
            ASSERT_EQ(png->alpha(x, y), 255) << "PNG at " << x << ", " << y;
            ASSERT_EQ(png->colour(x, y), iconColour) << "PNG at " << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryEntry, EnlargedCell, ::testing::Range(0, int(interpolationEntries.size())),
                         [](const ::testing::TestParamInfo<int>& entry) {
                             return std::string(interpolationEntries[std::size_t(entry.param)].name);
                         });

} // namespace
} // namespace glyphmason::exporting
