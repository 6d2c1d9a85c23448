/*
 * Turns a picture into the part a cell shows and the offset it goes to, either at exactly the
 * cell's size or cut at its own size. Both public functions finish in the same helper, which
 * records whether the result has transparency of its own.
 */
#include "exporting/CellFitting.h"

#include "effects/PictureAtSize.h"

#include <algorithm>
#include <utility>

namespace glyphmason::exporting {

namespace {

// Along one axis: where the part that shows starts in the picture, and where it goes in the cell.
struct Span {
    int sourceStart = 0;
    int cellStart = 0;
    int length = 0;
};

// At most one start is above zero: centred, a picture of 40 in a cell of 32 starts at source 4,
// while one of 16 starts at cell 8 with length 16. An odd difference rounds down.
Span place(int pictureSize, int cellSize, bool centred) {
    const int length = std::min(pictureSize, cellSize);
    if (!centred) {
        return Span{0, 0, length};
    }
    return Span{std::max(0, (pictureSize - cellSize) / 2), std::max(0, (cellSize - pictureSize) / 2), length};
}

FittedCell fitted(imaging::Raster image, int left, int top) {
    // Must be read before the image is moved into the result.
    const bool ownTransparency = image.hasAlpha() || image.isTransparent();
    return FittedCell{std::move(image), left, top, ownTransparency};
}

} // namespace

FittedCell fitToCell(const imaging::Raster& picture, const CellFit& fit) {
    if (fit.autoResize) {
        return fitted(imaging::resample(picture, fit.width, fit.height, fit.method), 0, 0);
    }
    const Span across = place(picture.width(), fit.width, fit.autoCenter);
    const Span down = place(picture.height(), fit.height, fit.autoCenter);
    return fitted(imaging::crop(picture, across.sourceStart, down.sourceStart, across.length, down.length),
                  across.cellStart, down.cellStart);
}

FittedCell fitItemToCell(const model::ImageItem& item, const CellFit& fit) {
    if (fit.autoResize) {
        return fitted(effects::pictureAtSize(item, fit.width, fit.height, fit.method), 0, 0);
    }
    // Cutting needs item.image to be set, since it is dereferenced here.
    return fitToCell(*item.image, fit);
}

} // namespace glyphmason::exporting
