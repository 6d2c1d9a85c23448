/*
 * Builds an icon file of one image in a single buffer sized beforehand. encodeIco has depthToWrite
 * choose between the picture's own depth and 32 bits, then fills in the directory, its entry, the
 * bitmap header with the colour table, and the colour and mask rows. The buffer starts as zeros,
 * and the code relies on it: reserved fields and row padding are never written, and packed pixels
 * and mask bits are OR-ed in.
 */
#include "imaging/IcoEncoder.h"

#include "imaging/DibWriter.h"
#include "imaging/FileColours.h"

#include <algorithm>
#include <new>

namespace glyphmason::imaging {

namespace {

constexpr std::size_t directoryBytes = 6;
constexpr std::size_t entryBytes = 16;
constexpr int largestSide = 256;

std::size_t strideOf(std::size_t width, int bitsPerPixel) {
    // Rounds up to whole 32-bit words: 33 pixels of 1 bit take 8 bytes, 17 pixels of 4 bits take
    // 12.
    return (width * std::size_t(bitsPerPixel) + 31) / 32 * 4;
}

// True when a palette and a mask show the picture exactly: every pixel opaque but those of the
// transparent entry.
bool transparentEntryAlone(const Raster& raster) {
    if (!raster.hasAlpha()) {
        return true;
    }
    // Read as one index per pixel, so the raster must be indexed; depthToWrite checks that before
    // calling.
    const std::vector<std::uint8_t>& indices = raster.pixels();
    const std::vector<std::uint8_t>& alpha = raster.alpha();
    for (std::size_t i = 0; i < alpha.size(); ++i) {
        // One pixel of another entry with alpha below 255 is enough to send the whole picture to
        // 32 bits.
        if (alpha[i] != 255 && !(raster.isTransparent() && indices[i] == raster.transparentIndex())) {
            return false;
        }
    }
    return true;
}

int depthToWrite(const Raster& raster, FileLayout layout) {
    return layout != FileLayout::StripWithAlpha && raster.isIndexed() && transparentEntryAlone(raster)
               ? raster.bitsPerPixel()
               : 32;
}

// The colour table of an indexed image: every entry its depth can index, the transparent one black.
std::vector<Rgb> iconColourTable(const Raster& raster) {
    std::vector<Rgb> table = fileColourTable(raster);
    // A 4-bit picture with 5 colours gets 16 entries, the added ones black.
    table.resize(std::size_t(1) << unsigned(raster.bitsPerPixel()), Rgb{});
    if (raster.isTransparent() && std::size_t(raster.transparentIndex()) < table.size()) {
        table[std::size_t(raster.transparentIndex())] = Rgb{};
    }
    return table;
}

// Depths up to 8 need an indexed raster and a zeroed row, and ignore `alpha`; otherwise each pixel
// takes four bytes.
void writeColourRow(const Raster& raster, int y, int depth, const std::uint8_t* alpha, std::uint8_t* row) {
    const auto width = std::size_t(raster.width());
    if (depth <= 8) {
        const std::uint8_t* indices = raster.pixels().data() + std::size_t(y) * width;
        const std::size_t pixelsPerByte = std::size_t(8 / depth);
        for (std::size_t x = 0; x < width; ++x) {
            // Leftmost pixel in the highest bits.
            const auto shift = unsigned(8 - depth * int(x % pixelsPerByte + 1));
            // At 4 bits the shifts are 4, then 0, so indices 0xA and 0x3 make the byte 0xA3.
            row[x / pixelsPerByte] |= std::uint8_t(indices[x] << shift);
        }
        return;
    }
    for (std::size_t x = 0; x < width; ++x) {
        const Rgb colour = raster.pixel(int(x), y);
        std::uint8_t* out = row + x * 4;
        out[0] = colour.blue;
        out[1] = colour.green;
        out[2] = colour.red;
        out[3] = alpha[x];
    }
}

} // namespace

std::optional<std::vector<std::uint8_t>> encodeIco(const Raster& raster, FileLayout layout) {
    if (!raster.isValid() || raster.width() > largestSide || raster.height() > largestSide) {
        return std::nullopt;
    }
    try {
        const int depth = depthToWrite(raster, layout);
        // At 32 bits the table stays empty and adds nothing to the sizes below.
        const std::vector<Rgb> table = depth <= 8 ? iconColourTable(raster) : std::vector<Rgb>{};
        const auto width = std::size_t(raster.width());
        const auto height = std::size_t(raster.height());
        const std::size_t colourStride = strideOf(width, depth);
        const std::size_t maskStride = strideOf(width, 1);
        // For 16 by 16 pixels at 4 bits, 64 bytes of table and (8 + 4) * 16 = 192 bytes of rows
        // follow the header.
        const std::size_t imageBytes =
            dibHeaderBytes + table.size() * 4 + (colourStride + maskStride) * height;
        const std::size_t imageOffset = directoryBytes + entryBytes;
        std::vector<std::uint8_t> bytes(imageOffset + imageBytes, 0);

        std::uint8_t* directory = bytes.data();
        putLittleEndian(directory + 2, 1, 2); // an icon
        putLittleEndian(directory + 4, 1, 2); // of one image
        std::uint8_t* entry = directory + directoryBytes;
        // A side of 256 is stated as 0.
        entry[0] = std::uint8_t(width % 256);
        entry[1] = std::uint8_t(height % 256);
        // The count is a single byte that cannot hold 256, so 8 bits state 0, as 32 bits do; 4
        // bits state 16.
        entry[2] = std::uint8_t(depth < 8 ? table.size() : 0);
        putLittleEndian(entry + 4, 1, 2);
        putLittleEndian(entry + 6, std::uint32_t(depth), 2);
        // The size leaves out the directory and entry; the offset counts from the start of the
        // file, here 22.
        putLittleEndian(entry + 8, std::uint32_t(imageBytes), 4);
        putLittleEndian(entry + 12, std::uint32_t(imageOffset), 4);

        // The header states twice the height: the colours, then the mask.
        std::uint8_t* colourRows = writeDibHeader(
            bytes.data() + imageOffset,
            DibShape{raster.width(), raster.height() * 2, depth, (colourStride + maskStride) * height, 0},
            table);
        std::uint8_t* maskRows = colourRows + colourStride * height;
        std::vector<std::uint8_t> alpha(width);
        for (std::size_t y = 0; y < height; ++y) {
            fileAlphaOfRow(raster, int(y), alpha.data());
            // Rows are stored bottom-up: in a picture 16 high, row 0 goes to stored row 15, in the
            // colours and the mask alike.
            const std::size_t stored = height - 1 - y;
            writeColourRow(raster, int(y), depth, alpha.data(), colourRows + stored * colourStride);
            std::uint8_t* mask = maskRows + stored * maskStride;
            for (std::size_t x = 0; x < width; ++x) {
                // Partly transparent pixels keep a clear mask bit; their alpha is carried by the
                // fourth colour byte.
                if (alpha[x] == 0) {
                    // Leftmost pixel in the highest bit: x = 10 sets 0x20 in byte 1.
                    mask[x / 8] |= std::uint8_t(0x80u >> (x % 8));
                }
            }
        }
        return bytes;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

} // namespace glyphmason::imaging
