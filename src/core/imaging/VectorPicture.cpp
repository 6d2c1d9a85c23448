/*
 * Holds a parsed SVG document and passes both its parsing and its drawing to the sandbox
 * functions, checking the arguments before each request.
 */
#include "imaging/VectorPicture.h"

#include "imaging/PictureLimits.h"
#include "imaging/VectorSandbox.h"

namespace glyphmason::imaging {

// Members are initialised in declaration order, so document_ already holds the moved document when
// both sizes are computed from it.
VectorPicture::VectorPicture(SvgDocument document)
    : document_(std::move(document)), naturalWidth_(roundedUpPixels(document_.width)),
      naturalHeight_(roundedUpPixels(document_.height)) {}

std::optional<VectorPicture> VectorPicture::read(const std::uint8_t* data, std::size_t size,
                                                 ImageFormat format) {
    if (data == nullptr || size == 0) {
        return std::nullopt;
    }
    std::optional<SvgDocument> document = readDocumentInSandbox(data, size, format);
    if (!document) {
        return std::nullopt;
    }
    return VectorPicture(std::move(*document));
}

std::optional<Raster> VectorPicture::render(int width, int height) const {
    // The sides are tested for being at least 1 first, because a negative int would turn into a
    // huge unsigned number.
    if (width < 1 || height < 1 || !withinPictureLimits(std::uint64_t(width), std::uint64_t(height))) {
        return std::nullopt;
    }
    return renderDocumentInSandbox(document_, width, height);
}

} // namespace glyphmason::imaging
