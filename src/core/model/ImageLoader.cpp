/*
 * Fills an item from a picture file: the extension picks the format, the file is decoded, and it
 * is decoded again when another frame than the one delivered is wanted. The old picture is dropped
 * before the path is examined, so a failed load never shows it under the new path. The result goes
 * into the item only after the last check.
 */
#include "model/ImageLoader.h"

#include "imaging/SourceDecoding.h"
#include "model/PictureFormats.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

namespace glyphmason::model {

ImageLoadStatus loadImage(ImageItem& item, const std::string& path, int frame) {
    if (frame < 0) {
        return ImageLoadStatus::NegativeFrame;
    }
    // `path` may be item.path itself, since assigning a string to itself changes nothing.
    item.path = path;
    item.image.reset();
    item.vectorSource.reset();
    if (path.empty()) {
        return ImageLoadStatus::EmptyPath;
    }
    const imaging::ImageFormat format = formatFromPath(path);
    if (format == imaging::ImageFormat::None) {
        return ImageLoadStatus::UnknownExtension;
    }
    std::optional<imaging::DecodedSource> decoded = imaging::decodeFileWithSource(path, format);
    if (!decoded || !decoded->raster.isValid()) {
        return ImageLoadStatus::NotDecodable;
    }
    // Strictly greater: frame 0 passes whatever count a single-picture format reports.
    if (frame > decoded->raster.frameCount()) {
        return ImageLoadStatus::FrameAboveFrameCount;
    }
    if (frame != decoded->raster.frame()) {
        decoded = imaging::decodeFileWithSource(path, format, frame);
        if (!decoded) {
            return ImageLoadStatus::FrameNotDecoded;
        }
        if (!decoded->raster.isValid()) {
            return ImageLoadStatus::FrameNotValid;
        }
    }
    // The description has to be taken before the next line moves the raster away.
    item.description = describeImage(decoded->raster);
    item.image = std::make_unique<imaging::Raster>(std::move(decoded->raster));
    item.vectorSource = std::move(decoded->vector);
    return ImageLoadStatus::Loaded;
}

std::string describeImage(const imaging::Raster& image) {
    const bool transparent = image.isTransparent() || image.hasAlpha();
    // The longest text, with two 11-character sizes and a 10-digit depth, takes 53 characters and
    // the terminator.
    char text[64];
    std::snprintf(text, sizeof text, "%d X %d, %uBPP%s", image.width(), image.height(),
                  static_cast<unsigned>(image.bitsPerPixel()), transparent ? ", Transparent" : "");
    return text;
}

} // namespace glyphmason::model
