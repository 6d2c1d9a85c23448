/*
 * Sends WebP bytes straight to their decoder and sorts the rest by content: a vector document is
 * rendered here, anything else goes to the metafile sandbox.
 */
#include "imaging/LibraryDecoders.h"

#include "imaging/VectorDocument.h"
#include "imaging/VectorSandbox.h"
#include "imaging/WebpDecoder.h"

namespace glyphmason::imaging {

bool hasLibraryDecoder([[maybe_unused]] const std::uint8_t* data, [[maybe_unused]] std::size_t size,
                       ImageFormat format) {
    return format == ImageFormat::Webp || format == ImageFormat::Svg || format == ImageFormat::Wmf;
}

std::optional<Raster> decodeWithLibrary(const std::uint8_t* data, std::size_t size, ImageFormat format,
                                        int frame) {
    if (format == ImageFormat::Webp) {
        return decodeWebp(data, size, frame);
    }
    // This branch takes whatever is neither WebP nor a vector document, whatever its format, so
    // callers ask hasLibraryDecoder first. The frame number goes along unchecked.
    if (!isVectorDocument(data, size, format)) {
        return decodeMetafileInSandbox(data, size, frame);
    }
    // Frame 1, say, is refused before the document is read.
    if (frame != 0) {
        return std::nullopt;
    }
    const std::optional<VectorPicture> document = readVectorDocument(data, size, format);
    if (!document) {
        return std::nullopt;
    }
    std::optional<Raster> raster = document->renderNatural();
    if (raster) {
        raster->setFrameInfo(0, 0);
    }
    return raster;
}

} // namespace glyphmason::imaging
