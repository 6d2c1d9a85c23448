/*
 * Converts colours between RGB and hue, lightness and saturation bytes, in integers one way and in
 * floating point the other. The two directions round differently, so a round trip need not return
 * the same colour. Hue runs round the circle in 255 steps, with red at 0, green at 85 and blue at
 * 170.
 */
#include "imaging/Hls.h"

#include <algorithm>

namespace glyphmason::imaging {

namespace {

constexpr int hlsMax = 255;
constexpr int rgbMax = 255;
constexpr int undefinedHue = hlsMax * 2 / 3;

// One wrap is enough, as callers pass a hue of 0 to 360 shifted by at most 120. The channel climbs
// from m1 to m2 over the first 60 degrees, stays there to 180 and falls back by 240; hue 30 gives
// the midpoint.
double hueToChannel(double m1, double m2, double hue) {
    if (hue > 360.0) {
        hue -= 360.0;
    } else if (hue < 0.0) {
        hue += 360.0;
    }
    if (hue < 60.0) {
        return m1 + (m2 - m1) * hue / 60.0;
    }
    if (hue < 180.0) {
        return m2;
    }
    if (hue < 240.0) {
        return m1 + (m2 - m1) * (240.0 - hue) / 60.0;
    }
    return m1;
}

std::uint8_t channelByte(double value) {
    return std::uint8_t(std::clamp(value, 0.0, 1.0) * 255.0);
}

} // namespace

Hls rgbToHls(Rgb colour) {
    const int red = colour.red;
    const int green = colour.green;
    const int blue = colour.blue;
    const int max = std::max({red, green, blue});
    const int min = std::min({red, green, blue});
    // Adding rgbMax, half the divisor, rounds to nearest: pure red gives (255 * 255 + 255) / 510 =
    // 128.
    const int lightness = ((max + min) * hlsMax + rgbMax) / (2 * rgbMax);
    // Leaving here for greys keeps difference, sum and 2 * rgbMax - sum from being zero as
    // divisors below.
    if (max == min) {
        return Hls{std::uint8_t(undefinedHue), std::uint8_t(lightness), 0};
    }
    const int sum = max + min;
    const int difference = max - min;
    const int saturation = lightness < 128
                               ? (difference * hlsMax + sum / 2) / sum
                               : (difference * hlsMax + (2 * rgbMax - sum) / 2) / (2 * rgbMax - sum);
    const auto delta = [&](int channel) {
        return ((max - channel) * (hlsMax / 6) + difference / 2) / difference;
    };
    int hue = 0;
    if (red == max) {
        hue = delta(blue) - delta(green);
    } else if (green == max) {
        hue = hlsMax / 3 + delta(red) - delta(blue);
    } else {
        hue = 2 * hlsMax / 3 + delta(green) - delta(red);
    }
    // Hue can be negative when red is the maximum: (255, 0, 255) gives 0 - 42, which the mask
    // turns into 214.
    return Hls{std::uint8_t(hue & 0xFF), std::uint8_t(lightness), std::uint8_t(saturation)};
}

Rgb hlsToRgb(Hls hls) {
    // Single-precision inputs with the arithmetic in double precision: full saturation at lightness 128
    // then gives exactly 1 and 1/255 for the two extremes (1, 255, 1), where pure single or pure double
    // precision would lose a unit in one of them.
    const double hue = float(hls.hue) * 360.0f / 255.0f;
    const double saturation = float(hls.saturation) / 255.0f;
    const double lightness = float(hls.lightness) / 255.0f;
    if (hls.saturation == 0) {
        const std::uint8_t grey = channelByte(lightness);
        return Rgb{grey, grey, grey};
    }
    const double m2 =
        lightness <= 0.5 ? lightness * (1.0 + saturation) : lightness + saturation - lightness * saturation;
    // m1 and m2 are the lowest and highest channel levels, and their mean is the lightness.
    const double m1 = 2.0 * lightness - m2;
    return Rgb{channelByte(hueToChannel(m1, m2, hue + 120.0)), channelByte(hueToChannel(m1, m2, hue)),
               channelByte(hueToChannel(m1, m2, hue - 120.0))};
}

} // namespace glyphmason::imaging
