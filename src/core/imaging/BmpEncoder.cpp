/*
 * Turns a picture into the bytes of a complete BMP file in memory. The layout and the picture's
 * kind settle the depth first, since colour table, row stride and pixel offset all follow from it.
 * One zero-filled buffer of the final size is then filled in order: file header, DIB header with
 * table, pixel rows. Bytes not written later, such as row padding, rely on that zero fill.
 */
#include "imaging/BmpEncoder.h"

#include "imaging/DibWriter.h"
#include "imaging/FileColours.h"
#include "imaging/PictureLimits.h"

#include <algorithm>
#include <new>

namespace glyphmason::imaging {

namespace {

constexpr std::size_t fileHeaderBytes = 14;

} // namespace

std::optional<std::vector<std::uint8_t>> encodeBmp(const Raster& raster, FileLayout layout) {
    if (!raster.isValid() ||
        !withinPictureLimits(std::uint64_t(raster.width()), std::uint64_t(raster.height()))) {
        return std::nullopt;
    }
    try {
        const bool withAlpha = layout == FileLayout::StripWithAlpha;
        const bool indexed = raster.isIndexed() && !withAlpha;
        std::vector<Rgb> table = indexed ? fileColourTable(raster) : std::vector<Rgb>{};
        // Alpha wins over a palette: an indexed picture in the StripWithAlpha layout is written at
        // 32 bits without a table.
        const int depth = withAlpha ? 32 : indexed ? raster.bitsPerPixel() : 24;
        // A table never holds more entries than the depth can index.
        table.resize(std::min(table.size(), indexed ? std::size_t(1) << unsigned(depth) : 0));
        const std::vector<std::uint8_t> alpha = withAlpha ? fileAlpha(raster) : std::vector<std::uint8_t>{};
        const auto width = std::size_t(raster.width());
        const auto height = std::size_t(raster.height());
        // Rounds the row's bits up to whole 32-bit words: 5 pixels at 24 bits are 120 bits, giving
        // 16 bytes, the last one padding.
        const std::size_t stride = (width * std::size_t(depth) + 31) / 32 * 4;
        const std::size_t pixelOffset = fileHeaderBytes + dibHeaderBytes + table.size() * 4;
        // Within the picture limits the file stays far below 4 GB, so every size fits its field.
        std::vector<std::uint8_t> bytes(pixelOffset + stride * height, 0);

        std::uint8_t* header = bytes.data();
        header[0] = 'B';
        header[1] = 'M';
        putLittleEndian(header + 2, std::uint32_t(bytes.size()), 4);
        putLittleEndian(header + 10, std::uint32_t(pixelOffset), 4);
        writeDibHeader(
            header + fileHeaderBytes,
            DibShape{raster.width(), raster.height(), depth, stride * height, std::uint32_t(table.size())},
            table);

        const std::vector<std::uint8_t>& pixels = raster.pixels();
        const std::size_t pixelsPerByte = indexed ? std::size_t(8 / depth) : 1;
        for (std::size_t y = 0; y < height; ++y) {
            // Rows are stored bottom-up, so y = 0 lands in the last stride of the file.
            std::uint8_t* row = bytes.data() + pixelOffset + (height - 1 - y) * stride;
            if (withAlpha) {
                for (std::size_t x = 0; x < width; ++x) {
                    // Read through pixel() because the picture may be indexed here, and its raw
                    // bytes would then be palette indices.
                    const Rgb colour = raster.pixel(int(x), int(y));
                    row[x * 4] = colour.blue;
                    row[x * 4 + 1] = colour.green;
                    row[x * 4 + 2] = colour.red;
                    row[x * 4 + 3] = alpha[y * width + x];
                }
                continue;
            }
            const std::uint8_t* source = pixels.data() + y * width * (indexed ? 1 : 3);
            for (std::size_t x = 0; x < width; ++x) {
                if (!indexed) {
                    row[x * 3] = source[x * 3 + 2];
                    row[x * 3 + 1] = source[x * 3 + 1];
                    row[x * 3 + 2] = source[x * 3];
                } else {
                    // Leftmost pixel in the highest bits.
                    const auto shift = unsigned(8 - depth * int(x % pixelsPerByte + 1));
                    // At depth 4, x = 0 shifts by 4 and x = 1 by 0; OR keeps the neighbours
                    // already packed into the byte.
                    row[x / pixelsPerByte] |= std::uint8_t(source[x] << shift);
                }
            }
        }
        return bytes;
    } catch (const std::bad_alloc&) {
        // Running out of memory gives the same empty result as a refused picture.
        return std::nullopt;
    }
}

} // namespace glyphmason::imaging
