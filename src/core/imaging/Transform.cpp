#include "imaging/Transform.h"

#include "imaging/PictureLimits.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace glyphmason::imaging {

namespace {

std::size_t bytesPerPixel(const Raster& raster) {
    return raster.isIndexed() ? 1 : 3;
}

// A picture of the same kind as `source` (depth, palette, transparency, type, frame) but another size.
Raster sameKind(const Raster& source, int width, int height) {
    Raster result = Raster::create(width, height, source.bitsPerPixel(), source.type());
    if (!result.isValid()) {
        return result;
    }
    if (source.isIndexed()) {
        result.setPalette(source.palette());
    }
    if (source.hasAlpha()) {
        result.createOpaqueAlpha();
    }
    result.setTransparentIndex(source.transparentIndex());
    result.setTransparentColour(source.transparentColour());
    result.setFrameInfo(source.frameCount(), source.frame());
    return result;
}

// Copies pixel (sx, sy) of `source` to (dx, dy) of `target`, a picture of the same kind.
void copyPixel(const Raster& source, int sx, int sy, Raster& target, int dx, int dy) {
    const std::size_t size = bytesPerPixel(source);
    const std::size_t from = std::size_t(sy) * std::size_t(source.width()) + std::size_t(sx);
    const std::size_t to = std::size_t(dy) * std::size_t(target.width()) + std::size_t(dx);
    std::copy_n(source.pixels().begin() + std::ptrdiff_t(from * size), size,
                target.pixels().begin() + std::ptrdiff_t(to * size));
    if (source.hasAlpha()) {
        target.alpha()[to] = source.alpha()[from];
    }
}

// Snaps values that floating error moved off 0 or 1, so that quarter turns give exact sizes.
double snapped(double value) {
    constexpr double tolerance = 1e-9;
    if (std::abs(value) < tolerance) {
        return 0.0;
    }
    if (std::abs(std::abs(value) - 1.0) < tolerance) {
        return value > 0 ? 1.0 : -1.0;
    }
    return value;
}

} // namespace

Raster crop(const Raster& source, int left, int top, int width, int height) {
    if (!source.isValid() || width < 1 || height < 1) {
        return Raster{};
    }
    const long long x0 = std::max<long long>(left, 0);
    const long long y0 = std::max<long long>(top, 0);
    const long long x1 = std::min<long long>(static_cast<long long>(left) + width, source.width());
    const long long y1 = std::min<long long>(static_cast<long long>(top) + height, source.height());
    if (x1 <= x0 || y1 <= y0) {
        return Raster{};
    }
    Raster result = sameKind(source, int(x1 - x0), int(y1 - y0));
    for (int y = 0; y < result.height(); ++y) {
        for (int x = 0; x < result.width(); ++x) {
            copyPixel(source, int(x0) + x, int(y0) + y, result, x, y);
        }
    }
    return result;
}

bool flip(Raster& picture) {
    if (!picture.isValid()) {
        return false;
    }
    const std::size_t rowBytes = std::size_t(picture.width()) * bytesPerPixel(picture);
    const std::size_t rowAlpha = std::size_t(picture.width());
    for (int top = 0, bottom = picture.height() - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(picture.pixels().begin() + std::ptrdiff_t(std::size_t(top) * rowBytes),
                         picture.pixels().begin() + std::ptrdiff_t(std::size_t(top + 1) * rowBytes),
                         picture.pixels().begin() + std::ptrdiff_t(std::size_t(bottom) * rowBytes));
        if (picture.hasAlpha()) {
            std::swap_ranges(picture.alpha().begin() + std::ptrdiff_t(std::size_t(top) * rowAlpha),
                             picture.alpha().begin() + std::ptrdiff_t(std::size_t(top + 1) * rowAlpha),
                             picture.alpha().begin() + std::ptrdiff_t(std::size_t(bottom) * rowAlpha));
        }
    }
    return true;
}

bool mirror(Raster& picture) {
    if (!picture.isValid()) {
        return false;
    }
    const std::size_t size = bytesPerPixel(picture);
    const std::size_t width = std::size_t(picture.width());
    for (std::size_t y = 0; y < std::size_t(picture.height()); ++y) {
        std::uint8_t* row = picture.pixels().data() + y * width * size;
        for (std::size_t left = 0, right = width - 1; left < right; ++left, --right) {
            std::swap_ranges(row + left * size, row + (left + 1) * size, row + right * size);
        }
        if (picture.hasAlpha()) {
            std::uint8_t* alphaRow = picture.alpha().data() + y * width;
            std::reverse(alphaRow, alphaRow + width);
        }
    }
    return true;
}

bool rotate(Raster& picture, float degrees) {
    if (!picture.isValid() || !std::isfinite(degrees)) {
        return false;
    }
    const double radians = double(degrees) * std::acos(-1.0) / 180.0;
    const double cosine = snapped(std::cos(radians));
    const double sine = snapped(std::sin(radians));
    const double width = picture.width();
    const double height = picture.height();
    // The bounding box of the rotated corners, just large enough to hold every one of them.
    constexpr double slack = 1e-6;
    const double boxWidth =
        std::max(1.0, std::ceil(std::abs(width * cosine) + std::abs(height * sine) - slack));
    const double boxHeight =
        std::max(1.0, std::ceil(std::abs(width * sine) + std::abs(height * cosine) - slack));
    // Each turn off the right angles grows the picture; past the picture budget the effect fails
    // instead of taking the machine's memory.
    if (!withinPictureLimits(std::uint64_t(boxWidth), std::uint64_t(boxHeight))) {
        return false;
    }
    const int newWidth = int(boxWidth);
    const int newHeight = int(boxHeight);

    Raster result = sameKind(picture, newWidth, newHeight);
    if (!result.isValid()) {
        return false;
    }
    // Each new pixel centre is turned back by the angle into the source (y grows downwards, so the
    // forward turn x' = x cos - y sin, y' = x sin + y cos is clockwise on screen).
    const double newCentreX = newWidth / 2.0;
    const double newCentreY = newHeight / 2.0;
    for (int y = 0; y < newHeight; ++y) {
        for (int x = 0; x < newWidth; ++x) {
            const double dx = x + 0.5 - newCentreX;
            const double dy = y + 0.5 - newCentreY;
            const double sourceX = dx * cosine + dy * sine + width / 2.0;
            const double sourceY = -dx * sine + dy * cosine + height / 2.0;
            if (sourceX < 0.0 || sourceY < 0.0 || sourceX >= width || sourceY >= height) {
                continue;
            }
            copyPixel(picture, int(sourceX), int(sourceY), result, x, y);
        }
    }
    picture = std::move(result);
    return true;
}

} // namespace glyphmason::imaging
