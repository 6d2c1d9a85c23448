/*
 * Reads a file once and decodes it along one of two paths: raster bytes go to decodeBytes and come
 * back without a document, while a vector document is parsed, rendered and returned with its
 * raster. A failure at any step gives nothing.
 */
#include "imaging/SourceDecoding.h"

#include "imaging/Codec.h"
#include "imaging/PictureFile.h"
#include "imaging/PictureLimits.h"
#include "imaging/VectorDocument.h"

#include <cstdint>
#include <vector>

namespace glyphmason::imaging {

std::optional<DecodedSource> decodeFileWithSource(const std::string& path, ImageFormat format, int frame) {
    if (frame < 0) {
        return std::nullopt;
    }
    const std::optional<std::vector<std::uint8_t>> bytes = readRegularFile(path, maxPictureFileBytes);
    if (!bytes) {
        return std::nullopt;
    }
    if (!isVectorDocument(bytes->data(), bytes->size(), format)) {
        std::optional<Raster> raster = decodeBytes(bytes->data(), bytes->size(), format, frame);
        if (!raster) {
            return std::nullopt;
        }
        return DecodedSource{std::move(*raster), nullptr};
    }
    // A document has no frames.
    if (frame != 0) {
        return std::nullopt;
    }
    std::optional<VectorPicture> document = readVectorDocument(bytes->data(), bytes->size(), format);
    if (!document) {
        return std::nullopt;
    }
    // Rendering comes before the return statement, which moves the document into shared, read-only
    // ownership.
    std::optional<Raster> raster = document->renderNatural();
    if (!raster) {
        return std::nullopt;
    }
    // Zero frames marks a format without frames, as Raster defines it.
    raster->setFrameInfo(0, 0);
    raster->setType(format);
    return DecodedSource{std::move(*raster), std::make_shared<const VectorPicture>(std::move(*document))};
}

} // namespace glyphmason::imaging
