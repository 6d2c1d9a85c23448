/*
 * Sorts out which bytes are read as a vector document and hands only those to VectorPicture::read,
 * so a Wmf file without an enhanced header yields nothing here.
 */
#include "imaging/VectorDocument.h"

#include "imaging/EnhancedMetafile.h"

namespace glyphmason::imaging {

bool isVectorDocument(const std::uint8_t* data, std::size_t size, ImageFormat format) {
    return format == ImageFormat::Svg || (format == ImageFormat::Wmf && isEnhancedMetafile(data, size));
}

std::optional<VectorPicture> readVectorDocument(const std::uint8_t* data, std::size_t size,
                                                ImageFormat format) {
    if (!isVectorDocument(data, size, format)) {
        return std::nullopt;
    }
    return VectorPicture::read(data, size, format);
}

} // namespace glyphmason::imaging
