#include "model/ImageLoader.h"

#include "imaging/Codec.h"
#include "model/PictureFormats.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

namespace glyphmason::model {

int loadImage(ImageItem& item, const std::string& path, int frame) {
    if (frame < 0) {
        return -1;
    }
    item.path = path;
    item.image.reset();
    if (path.empty()) {
        return -2;
    }
    const imaging::ImageFormat format = formatFromPath(path);
    if (format == imaging::ImageFormat::None) {
        return -3;
    }
    std::optional<imaging::Raster> decoded = imaging::decodeFile(path, format);
    if (!decoded || !decoded->isValid()) {
        return -4;
    }
    // Strictly greater: frame 0 passes whatever count a single-picture format reports.
    if (frame > decoded->frameCount()) {
        return -5;
    }
    if (frame != decoded->frame()) {
        decoded = imaging::decodeFile(path, format, frame);
        if (!decoded) {
            return -6;
        }
        if (!decoded->isValid()) {
            return -7;
        }
    }
    item.description = describeImage(*decoded);
    item.image = std::make_unique<imaging::Raster>(std::move(*decoded));
    return 1;
}

std::string describeImage(const imaging::Raster& image) {
    const bool transparent = image.isTransparent() || image.hasAlpha();
    char text[64];
    std::snprintf(text, sizeof text, "%d X %d, %uBPP%s", image.width(), image.height(),
                  static_cast<unsigned>(image.bitsPerPixel()), transparent ? ", Transparent" : "");
    return text;
}

} // namespace glyphmason::model
