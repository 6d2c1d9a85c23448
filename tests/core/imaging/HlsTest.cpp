/*
 * Pins the conversions between RGB and HLS to exact values, with components from 0 to 255 on both
 * sides. The two directions have separate tables because they are not exact inverses, and the last
 * test bounds how far a round trip may drift.
 */
#include "imaging/Hls.h"
#include "support/Pictures.h"

#include <gtest/gtest.h>

namespace glyphmason::imaging {
namespace {

struct HlsCase {
    Rgb rgb;
    Hls hls;
};

// This text also becomes the test's name, so it must be unique per case and hold nothing but
// letters, digits and underscores, as in Rgb255_0_128. int{} keeps the components from being
// printed as characters.
void PrintTo(const HlsCase& c, std::ostream* out) {
    *out << "Rgb" << int{c.rgb.red} << "_" << int{c.rgb.green} << "_" << int{c.rgb.blue};
}

class RgbToHls : public ::testing::TestWithParam<HlsCase> {};

TEST_P(RgbToHls, UsesTheIntegerConversion) {
    EXPECT_EQ(rgbToHls(GetParam().rgb), GetParam().hls);
}

// In the dark example lightness is (100 + 50) / 2 = 75 and saturation 50 * 255 / 150 = 85. In the
// light one the divisor is 510 - 450 = 60, so 212.5 is rounded to 213.
INSTANTIATE_TEST_SUITE_P(
    Colours, RgbToHls,
    ::testing::Values(HlsCase{{255, 0, 0}, {0, 128, 255}}, HlsCase{{0, 255, 0}, {85, 128, 255}},
                      HlsCase{{0, 0, 255}, {170, 128, 255}}, HlsCase{{255, 255, 0}, {42, 128, 255}},
                      // Red is the maximum and green's delta exceeds blue's: -21 kept modulo 256.
                      HlsCase{{255, 0, 128}, {235, 128, 255}},
                      // Greys: saturation 0, hue 170.
                      HlsCase{{0, 0, 0}, {170, 0, 0}}, HlsCase{{128, 128, 128}, {170, 128, 0}},
                      HlsCase{{255, 255, 255}, {170, 255, 0}},
                      // Dark (L < 128) and light (L >= 128) saturation formulas.
                      HlsCase{{100, 50, 50}, {0, 75, 85}}, HlsCase{{250, 200, 200}, {0, 225, 213}}),
    ::testing::PrintToStringParamName());

struct RgbCase {
    Hls hls;
    Rgb rgb;
};

void PrintTo(const RgbCase& c, std::ostream* out) {
    *out << "Hls" << int{c.hls.hue} << "_" << int{c.hls.lightness} << "_" << int{c.hls.saturation};
}

class HlsToRgb : public ::testing::TestWithParam<RgbCase> {};

TEST_P(HlsToRgb, UsesTheFloatingPointConversion) {
    EXPECT_EQ(hlsToRgb(GetParam().hls), GetParam().rgb);
}

// With saturation 0 the hue of 170 has no effect and the lightness alone gives the grey.
INSTANTIATE_TEST_SUITE_P(Colours, HlsToRgb,
                         ::testing::Values(RgbCase{{85, 128, 255}, {1, 255, 1}},
                                           RgbCase{{0, 128, 255}, {255, 1, 1}},
                                           RgbCase{{170, 255, 0}, {255, 255, 255}},
                                           RgbCase{{170, 0, 0}, {0, 0, 0}},
                                           RgbCase{{170, 64, 128}, {31, 31, 96}}),
                         ::testing::PrintToStringParamName());

TEST(Hls, RoundTripOfSaturatedColours) {
    for (const Rgb colour : {Rgb{255, 0, 0}, Rgb{0, 255, 0}, Rgb{0, 0, 255}}) {
        // The drift is real: green becomes hue 85, lightness 128, saturation 255 and comes back as
        // (1, 255, 1).
        const Rgb back = hlsToRgb(rgbToHls(colour));
        EXPECT_NEAR(back.red, colour.red, 1);
        EXPECT_NEAR(back.green, colour.green, 1);
        EXPECT_NEAR(back.blue, colour.blue, 1);
    }
}

} // namespace
} // namespace glyphmason::imaging
