/*
 * Reads and writes one-bit wireless bitmaps: two zero bytes, the width and height as 7-bit groups,
 * then rows of packed bits. Decoding checks the sizes and the amount of data before it allocates
 * the 24-bit raster. Encoding reduces colours to black or white by brightness. Both directions use
 * the same row layout and return nothing when memory runs out.
 */
#include "imaging/WbmpCodec.h"

#include "imaging/PictureLimits.h"

#include <new>

namespace glyphmason::imaging {

namespace {

// A size field: 7-bit groups, the highest first, each but the last with its top bit set.
std::optional<std::uint64_t> readGroups(const std::uint8_t* data, std::size_t size, std::size_t& offset) {
    // Bytes 0x81 0x00 give 1 << 7 | 0 = 128. Five groups make at most 35 bits, so the value cannot
    // overflow; a field that is longer or cut short gives nothing. The offset is left just past
    // the field.
    std::uint64_t value = 0;
    for (int groups = 0; offset < size && groups < 5; ++groups) {
        const std::uint8_t byte = data[offset++];
        value = value << 7 | (byte & 0x7Fu);
        if ((byte & 0x80u) == 0) {
            return value;
        }
    }
    return std::nullopt;
}

void appendGroups(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    std::vector<std::uint8_t> groups;
    // Groups are taken from the low end and put in front, so only the first one taken lacks the
    // top bit: 128 becomes 0x00, then 0x81 before it. The empty test makes zero still write one
    // byte.
    for (std::uint32_t rest = value; rest != 0 || groups.empty(); rest >>= 7) {
        groups.insert(groups.begin(), std::uint8_t((rest & 0x7Fu) | (groups.empty() ? 0u : 0x80u)));
    }
    bytes.insert(bytes.end(), groups.begin(), groups.end());
}

} // namespace

std::optional<Raster> decodeWbmp(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr || size < 4 || data[0] != 0 || data[1] != 0) {
        return std::nullopt;
    }
    std::size_t offset = 2;
    const std::optional<std::uint64_t> width = readGroups(data, size, offset);
    const std::optional<std::uint64_t> height = readGroups(data, size, offset);
    if (!width || !height || !withinPictureLimits(*width, *height)) {
        return std::nullopt;
    }
    // Each row starts on a new byte, so a width of 10 takes 2 bytes.
    const std::size_t stride = std::size_t((*width + 7) / 8);
    // Dividing the bytes left avoids the overflow that stride times height could bring. Extra
    // bytes after the last row are accepted.
    if ((size - offset) / stride < *height) {
        return std::nullopt;
    }
    try {
        Raster raster = Raster::create(int(*width), int(*height), 24);
        std::uint8_t* rgb = raster.pixels().data();
        for (std::size_t y = 0; y < std::size_t(*height); ++y) {
            const std::uint8_t* row = data + offset + y * stride;
            for (std::size_t x = 0; x < std::size_t(*width); ++x, rgb += 3) {
                // The leftmost pixel is the top bit: x = 10 is read from byte 1 with a shift of 5.
                const std::uint8_t level = (row[x / 8] >> (7 - x % 8) & 1) != 0 ? 255 : 0;
                rgb[0] = rgb[1] = rgb[2] = level;
            }
        }
        return raster;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

std::optional<std::vector<std::uint8_t>> encodeWbmp(const Raster& raster) {
    if (!raster.isValid() ||
        !withinPictureLimits(std::uint64_t(raster.width()), std::uint64_t(raster.height()))) {
        return std::nullopt;
    }
    try {
        std::vector<std::uint8_t> bytes{0, 0};
        appendGroups(bytes, std::uint32_t(raster.width()));
        appendGroups(bytes, std::uint32_t(raster.height()));
        const std::size_t stride = (std::size_t(raster.width()) + 7) / 8;
        const std::size_t start = bytes.size();
        // The zero fill makes every pixel black and clears the padding bits, so the loop only has
        // to set the white ones.
        bytes.resize(start + stride * std::size_t(raster.height()), 0);
        for (int y = 0; y < raster.height(); ++y) {
            std::uint8_t* row = bytes.data() + start + std::size_t(y) * stride;
            for (int x = 0; x < raster.width(); ++x) {
                const Rgb colour = raster.pixel(x, y);
                // Rec. 601 luma, in integers.
                const int luma = (299 * colour.red + 587 * colour.green + 114 * colour.blue) / 1000;
                if (luma >= 128) {
                    row[std::size_t(x) / 8] |= std::uint8_t(0x80u >> unsigned(x % 8));
                }
            }
        }
        return bytes;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

} // namespace glyphmason::imaging
