/*
 * Computes toolbar-like icons from formulas alone, so the same arguments give the same pixels. The
 * colour and the alpha of a pixel are worked out apart, but both from its distance to the icon's
 * centre and with the same two radii, 0.38 and 0.45 of a side, so rim and transparency line up.
 * The strip builder asks for each pixel in turn, shifted right by one side per icon.
 */
#include "support/ShadedIcons.h"

#include <algorithm>
#include <cmath>

namespace glyphmason::testing {

namespace {

constexpr imaging::Rgb windowBackground{225, 222, 212};

// Distance of the pixel's centre from the icon's centre, in sides.
double fromCentre(int x, int y, int side) {
    // The half pixel keeps the disc symmetric: with side 16, columns 0 and 15 give -0.46875 and
    // 0.46875.
    const double dx = (x + 0.5) / side - 0.5;
    const double dy = (y + 0.5) / side - 0.5;
    return std::sqrt(dx * dx + dy * dy);
}

// Rounds, then clamps before narrowing to a byte, where 256 would wrap to 0.
std::uint8_t level(double value) {
    return std::uint8_t(std::clamp(std::lround(value), 0L, 255L));
}

} // namespace

imaging::Rgb shadedIconColour(int icon, int x, int y, int side) {
    const double distance = fromCentre(x, y, side);
    if (distance > 0.45) {
        return windowBackground;
    }
    if (distance > 0.38) {
        return imaging::Rgb{46, 52, 54};
    }
    // Light from the top left; the hue turns by a golden angle from icon to icon.
    const double light = 1.0 - 0.6 * (double(x + y) / (2.0 * side));
    const double hue = std::fmod(icon * 2.39996, 2 * 3.14159265);
    return imaging::Rgb{level(light * (128 + 127 * std::cos(hue))),
                        level(light * (128 + 127 * std::cos(hue + 2.0944))),
                        level(light * (128 + 127 * std::cos(hue + 4.18879)))};
}

std::uint8_t shadedIconAlpha(int x, int y, int side) {
    const double distance = fromCentre(x, y, side);
    if (distance > 0.45) {
        return 0;
    }
    // Falls linearly over the rim's width of 0.07: full at distance 0.38, about half at 0.415, 0
    // at 0.45.
    return distance > 0.38 ? level(255 * (0.45 - distance) / 0.07) : 255;
}

imaging::Raster shadedIconStrip(int icons, int side, bool withAlpha) {
    imaging::Raster strip = imaging::Raster::create(icons * side, side, 24);
    if (withAlpha) {
        strip.createOpaqueAlpha();
    }
    for (int icon = 0; icon < icons; ++icon) {
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                strip.setPixel(icon * side + x, y, shadedIconColour(icon, x, y, side));
                if (withAlpha) {
                    strip.setAlphaAt(icon * side + x, y, shadedIconAlpha(x, y, side));
                }
            }
        }
    }
    return strip;
}

} // namespace glyphmason::testing
