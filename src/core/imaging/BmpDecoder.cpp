/*
 * Checks a BMP file's signature and pixel offset, lets the DIB reader parse the info header and
 * unpack the rows, and gives nothing as soon as one step fails.
 */
#include "imaging/BmpDecoder.h"

#include "imaging/DibReader.h"

namespace glyphmason::imaging {

namespace {

constexpr std::size_t fileHeaderBytes = 14;

} // namespace

std::optional<Raster> decodeBmp(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr || size < fileHeaderBytes || data[0] != 'B' || data[1] != 'M') {
        return std::nullopt;
    }
    const std::uint8_t* info = data + fileHeaderBytes;
    const std::uint8_t* end = data + size;
    const std::optional<DibHeader> header = readDibHeader(info, size - fileHeaderBytes, DibUse::Bitmap);
    if (!header) {
        return std::nullopt;
    }
    // Stored lowest byte first: the bytes 36 04 00 00 (hex) give 0x436, or 1078.
    const std::size_t pixelOffset = std::size_t(data[10]) | std::size_t(data[11]) << 8 |
                                    std::size_t(data[12]) << 16 | std::size_t(data[13]) << 24;
    // An offset equal to the size passes and leaves readDibPixels an empty range.
    if (pixelOffset > size) {
        return std::nullopt;
    }
    // A negative height marks top-down rows; the row count is its magnitude.
    const int rows = header->height < 0 ? -header->height : header->height;
    std::optional<DecodedPicture> decoded =
        readDibPixels(*header, rows, info + header->headerBytes, data + pixelOffset, end);
    if (!decoded) {
        return std::nullopt;
    }
    return rasterFromDecoded(std::move(*decoded));
}

} // namespace glyphmason::imaging
