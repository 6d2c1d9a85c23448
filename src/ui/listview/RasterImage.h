#pragma once

#include <QImage>
#include <QSize>

namespace glyphmason::imaging {
class Raster;
}

namespace glyphmason::listview {

// The picture stretched to `size` without smoothing (every pixel takes the source pixel under its
// centre), as premultiplied ARGB: the alpha plane is kept and transparent pixels are fully
// transparent. A null image for an invalid picture or an empty size.
[[nodiscard]] QImage rasterToImage(const imaging::Raster& raster, QSize size);

} // namespace glyphmason::listview
