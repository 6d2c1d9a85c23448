#include "imaging/Codec.h"

#include "imaging/FileReplacement.h"
#include "imaging/FormatCoders.h"
#include "imaging/LibraryDecoders.h"
#include "imaging/MagickCodec.h"
#include "imaging/OwnEncoders.h"
#include "imaging/PictureFile.h"
#include "imaging/PngCodec.h"
#include "imaging/WideCodecs.h"

#include <vector>

namespace glyphmason::imaging {

namespace {

// PNG is read by our own code, so that strips wider than ImageMagick's policy allows read back; SVG and
// WebP by their own libraries; every other format goes to ImageMagick's coder.
bool isDecodable(ImageFormat format) {
    return format == ImageFormat::Png || format == ImageFormat::Svg || format == ImageFormat::Webp ||
           coderFor(format) != nullptr;
}

} // namespace

std::optional<Raster> decodeBytes(const std::uint8_t* data, std::size_t size, ImageFormat format, int frame) {
    if (!isDecodable(format) || data == nullptr || size == 0 || frame < 0) {
        return std::nullopt;
    }
    std::optional<Raster> raster;
    if (hasLibraryDecoder(data, size, format)) {
        raster = decodeWithLibrary(data, size, format, frame);
    } else if (format == ImageFormat::Png) {
        raster = frame == 0 ? decodePng(data, size) : std::nullopt;
        if (raster) {
            raster->setFrameInfo(0, 0);
        }
    } else {
        raster = decodeWithMagick(data, size, *coderFor(format), frame);
        // ImageMagick refuses what is wider or taller than its policy allows; our own reader of the
        // format takes over.
        if (!raster && hasWideDecoder(format)) {
            raster = decodeWide(data, size, format, frame);
        }
    }
    if (raster) {
        raster->setType(format);
    }
    return raster;
}

std::optional<Raster> decodeFile(const std::string& path, ImageFormat format, int frame) {
    if (!isDecodable(format) || frame < 0) {
        return std::nullopt;
    }
    const std::optional<std::vector<std::uint8_t>> bytes = readRegularFile(path, maxPictureFileBytes);
    if (!bytes) {
        return std::nullopt;
    }
    return decodeBytes(bytes->data(), bytes->size(), format, frame);
}

std::optional<std::vector<std::uint8_t>> encodePicture(const Raster& raster, ImageFormat format,
                                                       FileLayout layout) {
    if (!raster.isValid()) {
        return std::nullopt;
    }
    if (hasOwnEncoder(format)) {
        return encodeOwn(raster, format, layout);
    }
    // ImageMagick writes every indexed PCX at 8 bits; our own writer keeps a strip's 1 and 4.
    const bool shallowPcx = format == ImageFormat::Pcx && layout == FileLayout::Strip && raster.isIndexed() &&
                            raster.bitsPerPixel() < 8;
    if (shallowPcx || (beyondMagick(std::uint64_t(raster.width()), std::uint64_t(raster.height())) &&
                       hasWideEncoder(format))) {
        return encodeWide(raster, format, layout);
    }
    const FormatCoder* coder = coderFor(format);
    return coder != nullptr ? encodeWithMagick(raster, *coder, layout) : std::nullopt;
}

WriteResult encodeFile(const Raster& raster, const std::string& path, ImageFormat format, FileLayout layout) {
    const std::optional<std::vector<std::uint8_t>> bytes = encodePicture(raster, format, layout);
    if (!bytes) {
        return WriteResult(WriteResult::notEncodable);
    }
    return replaceFileContent(path, bytes->data(), bytes->size());
}

bool canEncode(ImageFormat format) {
    if (hasOwnEncoder(format)) {
        return true;
    }
    const FormatCoder* coder = coderFor(format);
    return coder != nullptr && magickCanWrite(*coder);
}

} // namespace glyphmason::imaging
