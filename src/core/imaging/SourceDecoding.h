#pragma once

#include "imaging/ImageFormat.h"
#include "imaging/Raster.h"
#include "imaging/VectorPicture.h"

#include <memory>
#include <optional>
#include <string>

namespace glyphmason::imaging {

// A decoded picture together with what it was decoded from when that can be drawn again at another
// size: the vector document of an SVG or enhanced metafile (none for a raster file).
struct DecodedSource {
    Raster raster;
    std::shared_ptr<const VectorPicture> vector;
};

// decodeFile, keeping the vector document: the raster is the document rendered at its own size.
[[nodiscard]] std::optional<DecodedSource> decodeFileWithSource(const std::string& path, ImageFormat format,
                                                                int frame = 0);

} // namespace glyphmason::imaging
