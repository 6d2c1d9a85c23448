/*
 * Scales a raster into a QImage by nearest sampling. rasterToImage works out the source column of
 * each target x and the source row of each target y once, then fills the target line by line from
 * those two tables.
 */
#include "listview/RasterImage.h"

#include "imaging/Raster.h"

#include <vector>

namespace glyphmason::listview {

namespace {

bool isTransparentPixel(const imaging::Raster& raster, int x, int y) {
    if (!raster.isTransparent()) {
        return false;
    }
    // Compares indexes, not colours, as another palette entry may hold the same colour and be
    // opaque.
    if (raster.isIndexed()) {
        return raster.index(x, y) == raster.transparentIndex();
    }
    return raster.pixel(x, y) == raster.transparentColour();
}

// Source coordinate under the centre of each target pixel.
std::vector<int> sampleCoordinates(int sourceLength, int targetLength) {
    std::vector<int> coordinates(static_cast<std::size_t>(targetLength));
    for (int target = 0; target < targetLength; ++target) {
        // Four source pixels onto two give 1 and 3. The result stays below sourceLength, and long
        // long keeps the product from overflowing.
        const long long scaled = (2LL * target + 1) * sourceLength / (2LL * targetLength);
        coordinates[static_cast<std::size_t>(target)] = static_cast<int>(scaled);
    }
    return coordinates;
}

} // namespace

QImage rasterToImage(const imaging::Raster& raster, QSize size) {
    if (!raster.isValid() || size.isEmpty()) {
        return {};
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        return {};
    }
    const std::vector<int> sourceX = sampleCoordinates(raster.width(), size.width());
    const std::vector<int> sourceY = sampleCoordinates(raster.height(), size.height());
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const int sy = sourceY[static_cast<std::size_t>(y)];
        for (int x = 0; x < size.width(); ++x) {
            const int sx = sourceX[static_cast<std::size_t>(x)];
            if (isTransparentPixel(raster, sx, sy)) {
                // A new QImage is uninitialised, so even clear pixels must be written.
                line[x] = qRgba(0, 0, 0, 0);
                continue;
            }
            const imaging::Rgb colour = raster.pixel(sx, sy);
            line[x] = qPremultiply(qRgba(colour.red, colour.green, colour.blue, raster.alphaAt(sx, sy)));
        }
    }
    return image;
}

} // namespace glyphmason::listview
