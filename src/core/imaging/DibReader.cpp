/*
 * Reads uncompressed device-independent bitmaps in two steps. readDibHeader checks the fixed
 * fields and works out size, depth and colour count; readDibPixels relies on those checks, tests
 * that the table and the rows end by `end`, then converts row by row to RGB from the top. Neither
 * step returns a partial result: input that does not fit gives nothing.
 */
#include "imaging/DibReader.h"

#include "imaging/DecodeProblem.h"
#include "imaging/PictureLimits.h"

#include <cstdlib>
#include <limits>
#include <new>

namespace glyphmason::imaging {

namespace {

constexpr std::uint32_t uncompressed = 0;
// BITMAPINFOHEADER and the V4 and V5 headers, which add masks and colour spaces that uncompressed
// rows of up to 24 bits do not use.
constexpr std::uint32_t headerSizes[] = {40, 108, 124};

std::uint32_t littleEndian32(const std::uint8_t* at) {
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 |
           std::uint32_t(at[3]) << 24;
}

std::uint16_t littleEndian16(const std::uint8_t* at) {
    return std::uint16_t(at[0] | at[1] << 8);
}

} // namespace

std::size_t dibStride(int width, int bitsPerPixel) {
    // Rounds the bits up to whole 32-bit words: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32
    // = 4 words, so 16 bytes.
    return (std::size_t(width) * std::size_t(bitsPerPixel) + 31) / 32 * 4;
}

std::optional<DibHeader> readDibHeader(const std::uint8_t* data, std::size_t size, DibUse use) {
    // Every field read below lies within the first 40 bytes, which is also the smallest header
    // accepted.
    if (size < 40) {
        return std::nullopt;
    }
    const std::uint32_t headerBytes = littleEndian32(data);
    bool knownSize = false;
    for (const std::uint32_t known : headerSizes) {
        knownSize = knownSize || headerBytes == known;
    }
    if (!knownSize || size < headerBytes) {
        return std::nullopt;
    }
    DibHeader header;
    header.headerBytes = headerBytes;
    header.width = int(std::int32_t(littleEndian32(data + 4)));
    header.height = int(std::int32_t(littleEndian32(data + 8)));
    header.bitsPerPixel = littleEndian16(data + 14);
    const std::uint32_t compression = littleEndian32(data + 16);
    const std::uint32_t coloursUsed = littleEndian32(data + 32);
    // The plane count must be 1. The lowest 32-bit height is refused because std::abs below could
    // not represent its positive value.
    if (littleEndian16(data + 12) != 1 || compression != uncompressed || header.width <= 0 ||
        header.height == 0 || header.height == std::numeric_limits<std::int32_t>::min()) {
        return std::nullopt;
    }
    const int bits = header.bitsPerPixel;
    if (bits == 24 || (bits == 32 && use == DibUse::Icon)) {
        header.colours = 0;
    } else if (bits == 1 || bits == 4 || bits == 8) {
        const std::uint32_t most = 1u << bits;
        if (coloursUsed > most) {
            return std::nullopt;
        }
        // A count of zero stands for the full table: 2, 16 or 256 entries at 1, 4 or 8 bits.
        header.colours = coloursUsed == 0 ? most : coloursUsed;
    } else {
        return std::nullopt;
    }
    if (!withinPictureLimits(std::uint64_t(header.width), std::uint64_t(std::abs(header.height)))) {
        return std::nullopt;
    }
    return header;
}

std::optional<DecodedPicture> readDibPixels(const DibHeader& header, int rows, const std::uint8_t* table,
                                            const std::uint8_t* pixels, const std::uint8_t* end) {
    const std::size_t stride = dibStride(header.width, header.bitsPerPixel);
    // Dividing the bytes at hand by the stride avoids a product that could overflow; the stride is
    // not zero because readDibHeader accepts only positive widths. The last row needs its padding
    // too.
    if (table > end || std::size_t(end - table) < header.colours * 4 || pixels > end ||
        std::size_t(end - pixels) / stride < std::size_t(rows)) {
        return std::nullopt;
    }
    try {
        DecodedPicture decoded;
        decoded.width = header.width;
        decoded.height = rows;
        decoded.colourMap.reserve(header.colours);
        for (std::size_t i = 0; i < header.colours; ++i) {
            const std::uint8_t* entry = table + i * 4;
            // Table entries are stored as blue, green, red and a fourth byte, which is ignored.
            decoded.colourMap.push_back({Rgb{entry[2], entry[1], entry[0]}, 255});
        }
        const auto width = std::size_t(header.width);
        decoded.rgb.resize(width * std::size_t(rows) * 3);
        if (header.bitsPerPixel == 32) {
            decoded.alpha.resize(width * std::size_t(rows));
        }
        // Only the sign of header.height counts here; the number of rows is the caller's.
        const bool topDown = header.height < 0;
        const int bits = header.bitsPerPixel;
        for (int y = 0; y < rows; ++y) {
            if (decodeTimeExpired()) {
                return std::nullopt;
            }
            // Output runs from the top, so with 3 bottom-up rows y = 0 reads stored row 2.
            const std::uint8_t* row = pixels + std::size_t(topDown ? y : rows - 1 - y) * stride;
            std::uint8_t* out = decoded.rgb.data() + std::size_t(y) * width * 3;
            if (bits == 24) {
                for (std::size_t x = 0; x < width; ++x, row += 3, out += 3) {
                    out[0] = row[2];
                    out[1] = row[1];
                    out[2] = row[0];
                }
                continue;
            }
            if (bits == 32) {
                std::uint8_t* alpha = decoded.alpha.data() + std::size_t(y) * width;
                for (std::size_t x = 0; x < width; ++x, row += 4, out += 3) {
                    out[0] = row[2];
                    out[1] = row[1];
                    out[2] = row[0];
                    alpha[x] = row[3];
                }
                continue;
            }
            const unsigned perByte = 8u / unsigned(bits);
            const unsigned mask = (1u << bits) - 1;
            for (std::size_t x = 0; x < width; ++x, out += 3) {
                // Leftmost pixel in the highest bits.
                const unsigned shift = unsigned(8 - bits) - unsigned(bits) * unsigned(x % perByte);
                // At 4 bits, x = 3 reads byte 1 with shift 4 - 4 * 1 = 0, the low half of the
                // byte.
                const std::size_t index = (unsigned(row[x / perByte]) >> shift) & mask;
                // The table may be shorter than the depth allows: with 10 colours at 4 bits,
                // indices 10 to 15 have no entry.
                if (index >= decoded.colourMap.size()) {
                    return std::nullopt;
                }
                const Rgb colour = decoded.colourMap[index].colour;
                out[0] = colour.red;
                out[1] = colour.green;
                out[2] = colour.blue;
            }
        }
        return decoded;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

} // namespace glyphmason::imaging
