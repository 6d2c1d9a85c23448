#pragma once

#include "imaging/Raster.h"
#include "imaging/Transform.h"
#include "model/ImageItem.h"

namespace glyphmason::exporting {

// What an item puts into its cell: the picture and where its top-left corner goes inside the cell.
struct FittedCell {
    imaging::Raster image;
    int left = 0;
    int top = 0;
    // The picture carries transparency of its own, an alpha plane or a transparent colour in force: its
    // pixels keep their alpha and no colour key hides any of them. Without it, the background colour
    // (in the strip) or the picture's transparent colour (in its cell file) is the key.
    bool ownTransparency = false;
};

struct CellFit {
    int width = 0;
    int height = 0;
    bool autoResize = true;
    bool autoCenter = true;
    imaging::ResampleMethod method = imaging::ResampleMethod::Bicubic;

    friend bool operator==(const CellFit&, const CellFit&) = default;
};

// With auto resize the picture is stretched to exactly the cell. Without it the picture keeps its size
// and is cut to the cell: centred in the cell with auto centre, from the cell's top-left corner without.
[[nodiscard]] FittedCell fitToCell(const imaging::Raster& picture, const CellFit& fit);

// An item with a picture fitted to its cell the same way, except that with auto resize a vector item is
// rendered at the cell's size (effects::pictureAtSize) rather than stretched from its picture.
[[nodiscard]] FittedCell fitItemToCell(const model::ImageItem& item, const CellFit& fit);

} // namespace glyphmason::exporting
