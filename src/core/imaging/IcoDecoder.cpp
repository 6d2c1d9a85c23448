/*
 * Reads one image of an icon file straight from memory. decodeIco validates the header and every
 * directory entry first, so the helpers start from an image range known to lie inside the file. An
 * 8-bit RGBA PNG goes to decodePng and everything else to decodeBitmapImage, which adds the mask
 * as alpha below 32 bits. Either result must match the size in the directory, and then gets the
 * image count and frame number.
 */
#include "imaging/IcoDecoder.h"

#include "imaging/DecodedPicture.h"
#include "imaging/DibReader.h"
#include "imaging/PngCodec.h"

#include <cstring>

namespace glyphmason::imaging {

namespace {

constexpr std::size_t directoryBytes = 6;
constexpr std::size_t entryBytes = 16;
constexpr std::uint8_t pngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Offsets in a PNG file of its header's bit depth and colour type.
constexpr std::size_t pngBitDepthAt = 24;
constexpr std::size_t pngColourTypeAt = 25;
constexpr std::uint8_t pngRgba = 6;

std::uint32_t littleEndian32(const std::uint8_t* at) {
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 |
           std::uint32_t(at[3]) << 24;
}

std::uint16_t littleEndian16(const std::uint8_t* at) {
    return std::uint16_t(at[0] | at[1] << 8);
}

// The mask of a bitmap image: one bit per pixel, set where the pixel is transparent, rows bottom-up
// padded to 4 bytes.
bool applyMask(DecodedPicture& decoded, const std::uint8_t* mask, const std::uint8_t* end) {
    const auto width = std::size_t(decoded.width);
    const auto height = std::size_t(decoded.height);
    const std::size_t stride = dibStride(decoded.width, 1);
    // Comparing whole rows left with the height avoids forming a pointer past the end of the data.
    if (mask > end || std::size_t(end - mask) / stride < height) {
        return false;
    }
    decoded.alpha.resize(width * height);
    for (std::size_t y = 0; y < height; ++y) {
        const std::uint8_t* row = mask + (height - 1 - y) * stride;
        std::uint8_t* alpha = decoded.alpha.data() + y * width;
        for (std::size_t x = 0; x < width; ++x) {
            // The leftmost pixel is the highest bit: x = 10 tests byte 1 with 0x80 >> 2 = 0x20.
            alpha[x] = (row[x / 8] & (0x80u >> (x % 8))) != 0 ? 0 : 255;
        }
    }
    return true;
}

std::optional<Raster> decodeBitmapImage(const std::uint8_t* image, const std::uint8_t* end, int width,
                                        int height) {
    const std::optional<DibHeader> header = readDibHeader(image, std::size_t(end - image), DibUse::Icon);
    // The bitmap holds the colours and the mask, one above the other.
    if (!header || header->width != width || header->height != height * 2) {
        return std::nullopt;
    }
    const std::uint8_t* table = image + header->headerBytes;
    // Colour table entries take 4 bytes each, and the pixel rows start right after them.
    const std::uint8_t* pixels = table + header->colours * 4;
    std::optional<DecodedPicture> decoded = readDibPixels(*header, height, table, pixels, end);
    if (!decoded) {
        return std::nullopt;
    }
    if (header->bitsPerPixel != 32) {
        // The mask follows the last colour row, so its place depends on the padded stride at this
        // bit depth.
        const std::uint8_t* mask = pixels + dibStride(width, header->bitsPerPixel) * std::size_t(height);
        if (!applyMask(*decoded, mask, end)) {
            return std::nullopt;
        }
    }
    return rasterFromDecoded(std::move(*decoded));
}

bool isRgbaPng(const std::uint8_t* image, std::size_t size) {
    // The size test comes first because the later ones read up to byte 25.
    return size > pngColourTypeAt && std::memcmp(image, pngSignature, sizeof pngSignature) == 0 &&
           image[pngBitDepthAt] == 8 && image[pngColourTypeAt] == pngRgba;
}

} // namespace

std::optional<Raster> decodeIco(const std::uint8_t* data, std::size_t size, int frame) {
    if (data == nullptr || size < directoryBytes || littleEndian16(data) != 0 ||
        littleEndian16(data + 2) != 1) {
        return std::nullopt;
    }
    const std::size_t count = littleEndian16(data + 4);
    // The directory must be complete before any entry is read; with one image that takes 6 + 16 =
    // 22 bytes.
    if (count == 0 || frame < 0 || std::size_t(frame) >= count ||
        size < directoryBytes + count * entryBytes) {
        return std::nullopt;
    }
    // Every image must lie inside the file, as ImageMagick's reader, which reads them all, demands.
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* entry = data + directoryBytes + i * entryBytes;
        // Both values are 32-bit in the file; holding them in 64 bits keeps offset + length from
        // wrapping past the size test.
        const std::uint64_t offset = littleEndian32(entry + 12);
        const std::uint64_t length = littleEndian32(entry + 8);
        if (offset < directoryBytes + count * entryBytes || offset + length > size) {
            return std::nullopt;
        }
    }
    const std::uint8_t* entry = data + directoryBytes + std::size_t(frame) * entryBytes;
    // A side is stored in one byte, so 0 stands for 256.
    const int width = entry[0] == 0 ? 256 : entry[0];
    const int height = entry[1] == 0 ? 256 : entry[1];
    const std::uint8_t* image = data + littleEndian32(entry + 12);
    const std::size_t length = littleEndian32(entry + 8);
    std::optional<Raster> raster;
    if (isRgbaPng(image, length)) {
        raster = decodePng(image, length);
        // A PNG carries its own size, and one that disagrees with the directory is refused.
        if (raster && (raster->width() != width || raster->height() != height)) {
            raster.reset();
        }
    } else {
        raster = decodeBitmapImage(image, image + length, width, height);
    }
    if (raster) {
        raster->setFrameInfo(int(count), frame);
    }
    return raster;
}

} // namespace glyphmason::imaging
