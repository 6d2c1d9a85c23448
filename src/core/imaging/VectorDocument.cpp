/*
 * Routes picture bytes to the vector reader: SVG goes straight to VectorPicture::fromSvg, while an
 * enhanced metafile is first converted to SVG text and then takes the same path.
 */
#include "imaging/VectorDocument.h"

#include "imaging/EnhancedMetafile.h"

#include <string>

namespace glyphmason::imaging {

bool isVectorDocument(const std::uint8_t* data, std::size_t size, ImageFormat format) {
    return format == ImageFormat::Svg || (format == ImageFormat::Wmf && isEnhancedMetafile(data, size));
}

std::optional<VectorPicture> readVectorDocument(const std::uint8_t* data, std::size_t size,
                                                ImageFormat format) {
    if (format == ImageFormat::Svg) {
        return VectorPicture::fromSvg(data, size);
    }
    if (format == ImageFormat::Wmf) {
        const std::optional<std::string> svg = enhancedMetafileToSvg(data, size);
        if (svg) {
            // fromSvg keeps its own copy of the text, so the local string may go when this
            // returns.
            return VectorPicture::fromSvg(reinterpret_cast<const std::uint8_t*>(svg->data()), svg->size());
        }
    }
    return std::nullopt;
}

} // namespace glyphmason::imaging
