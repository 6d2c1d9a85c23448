/*
 * Reads and writes Sun raster files: a 32-byte big-endian header, an optional colour map, then
 * padded rows. Decoding checks the header, builds a 256-entry map, unpacks runs if the type asks
 * for it and always produces a 24-bit raster. Encoding writes unpacked rows, with 8-bit indices
 * for an indexed raster and 24-bit colour otherwise. Both share rowBytesOf, so they agree on the
 * padding.
 */
#include "imaging/SunRasterCodec.h"

#include "imaging/FileColours.h"
#include "imaging/PictureLimits.h"

#include <algorithm>
#include <array>
#include <new>

namespace glyphmason::imaging {

namespace {

constexpr std::uint32_t magic = 0x59a66a95;
// Eight 32-bit fields; the colour map, if there is one, starts right after them.
constexpr std::size_t headerBytes = 32;
constexpr std::uint32_t standardType = 1;
constexpr std::uint32_t byteEncodedType = 2;
constexpr std::uint32_t rgbType = 3;
constexpr std::uint8_t escape = 0x80;

std::uint32_t bigEndian32(const std::uint8_t* at) {
    return std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8 | at[3];
}

void putBigEndian32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[at + i] = std::uint8_t(value >> (24 - 8 * i));
    }
}

// Rows are padded to a multiple of 16 bits.
std::size_t rowBytesOf(std::uint64_t width, std::uint32_t depth) {
    // Ten 1-bit pixels take (10 + 15) / 16 * 2 = 2 bytes; three 24-bit pixels take (72 + 15) / 16
    // * 2 = 10, one of them padding.
    return std::size_t((width * depth + 15) / 16 * 2);
}

// Expands byte-encoded runs (0x80, count - 1, value; 0x80, 0 is a single 0x80) until `out` is full.
bool unpackRuns(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out) {
    // Each read is preceded by a bounds check, so input that ends inside a run fails instead of
    // being read past. Bytes left over once the output is full are ignored.
    std::size_t offset = 0;
    std::size_t written = 0;
    while (written < out.size()) {
        if (offset >= size) {
            return false;
        }
        const std::uint8_t byte = data[offset++];
        if (byte != escape) {
            out[written++] = byte;
            continue;
        }
        if (offset >= size) {
            return false;
        }
        // The stored byte is one less than the count: 0x80, 4, 7 writes five sevens.
        const std::size_t count = std::size_t(data[offset++]) + 1;
        if (count == 1) {
            out[written++] = escape;
            continue;
        }
        if (offset >= size) {
            return false;
        }
        const std::uint8_t value = data[offset++];
        // A run may state more than the room left; the excess is cut off.
        const std::size_t run = std::min(count, out.size() - written);
        std::fill_n(out.begin() + std::ptrdiff_t(written), run, value);
        written += run;
    }
    return true;
}

} // namespace

bool statesMoreThanItHolds(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr || size < 4 || bigEndian32(data) != magic) {
        return false;
    }
    // A header cut short holds no image data, whatever it states.
    if (size < headerBytes) {
        return true;
    }
    const std::size_t afterHeader = size - headerBytes;
    // The map length is capped at what is left, since an unsigned subtraction would wrap
    // otherwise. In a 100-byte file with a 48-byte map, 68 - 48 = 20 bytes remain, so a stated
    // data length of 21 gives true.
    const std::size_t afterMap = afterHeader - std::min<std::size_t>(afterHeader, bigEndian32(data + 28));
    return bigEndian32(data + 16) > afterMap;
}

std::optional<Raster> decodeSunRaster(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr || size < headerBytes || bigEndian32(data) != magic) {
        return std::nullopt;
    }
    const std::uint32_t width = bigEndian32(data + 4);
    const std::uint32_t height = bigEndian32(data + 8);
    const std::uint32_t depth = bigEndian32(data + 12);
    const std::uint32_t type = bigEndian32(data + 20);
    const std::uint32_t mapType = bigEndian32(data + 24);
    const std::uint32_t mapLength = bigEndian32(data + 28);
    const bool knownDepth = depth == 1 || depth == 8 || depth == 24 || depth == 32;
    // The subtraction cannot wrap because the size was checked against the header above. Type 0
    // passes and is read like type 1. The data length stated at offset 16 is not consulted here;
    // the dimensions decide how much is needed.
    if (!knownDepth || type > rgbType || mapType > 1 || mapLength > size - headerBytes ||
        !withinPictureLimits(width, height)) {
        return std::nullopt;
    }
    std::array<Rgb, 256> map{};
    for (std::size_t i = 0; i < map.size(); ++i) {
        // Defaults for files without a map: at depth 1, bit 0 is white and bit 1 black; at depth 8
        // the index is the grey level.
        const auto grey = std::uint8_t(depth == 1 ? (i == 0 ? 255 : 0) : i);
        map[i] = Rgb{grey, grey, grey};
    }
    // The map stores all reds, then all greens, then all blues. Six bytes make two entries, with
    // reds at 0 and 1, greens at 2 and 3, blues at 4 and 5. Indices beyond a short map keep their
    // default grey.
    const std::size_t entries = mapType == 1 ? mapLength / 3 : 0;
    const std::uint8_t* mapBytes = data + headerBytes;
    for (std::size_t i = 0; i < std::min(entries, map.size()); ++i) {
        map[i] = Rgb{mapBytes[i], mapBytes[entries + i], mapBytes[2 * entries + i]};
    }
    try {
        const std::size_t rowBytes = rowBytesOf(width, depth);
        // The map's bytes are skipped by their stated length, even when the map type says there is
        // no map to use.
        const std::size_t pixelOffset = headerBytes + mapLength;
        std::vector<std::uint8_t> unpacked;
        const std::uint8_t* pixels = data + pixelOffset;
        if (type == byteEncodedType) {
            unpacked.resize(rowBytes * height);
            if (!unpackRuns(pixels, size - pixelOffset, unpacked)) {
                return std::nullopt;
            }
            pixels = unpacked.data();
        } else if ((size - pixelOffset) / rowBytes < height) {
            // Uncompressed rows must all be present. Counting whole rows by division avoids a
            // product that could overflow.
            return std::nullopt;
        }
        Raster raster = Raster::create(int(width), int(height), 24);
        for (std::uint32_t y = 0; y < height; ++y) {
            const std::uint8_t* row = pixels + std::size_t(y) * rowBytes;
            for (std::uint32_t x = 0; x < width; ++x) {
                Rgb colour;
                if (depth == 1) {
                    // The leftmost pixel is the highest bit: x = 10 reads byte 1 shifted right by
                    // 5.
                    colour = map[std::size_t(row[x / 8] >> (7 - x % 8) & 1)];
                } else if (depth == 8) {
                    colour = map[row[x]];
                } else {
                    // 32-bit pixels lead with a pad byte.
                    const std::uint8_t* at = row + std::size_t(x) * (depth / 8) + (depth == 32 ? 1 : 0);
                    // Only type 3 stores red first; the other types store blue first.
                    colour = type == rgbType ? Rgb{at[0], at[1], at[2]} : Rgb{at[2], at[1], at[0]};
                }
                raster.setPixel(int(x), int(y), colour);
            }
        }
        return raster;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

std::optional<std::vector<std::uint8_t>> encodeSunRaster(const Raster& raster) {
    if (!raster.isValid() ||
        !withinPictureLimits(std::uint64_t(raster.width()), std::uint64_t(raster.height()))) {
        return std::nullopt;
    }
    try {
        const bool mapped = raster.isIndexed();
        // Indexed rasters of 1 and 4 bits are also written with a whole byte per pixel. Alpha is
        // not written.
        const std::uint32_t depth = mapped ? 8 : 24;
        std::vector<Rgb> table = mapped ? fileColourTable(raster) : std::vector<Rgb>{};
        const auto width = std::size_t(raster.width());
        const auto height = std::size_t(raster.height());
        const std::size_t rowBytes = rowBytesOf(width, depth);
        const std::size_t mapLength = table.size() * 3;
        // Filling with zeros also supplies the padding at row ends, which the loops below never
        // touch.
        std::vector<std::uint8_t> bytes(headerBytes + mapLength + rowBytes * height, 0);
        putBigEndian32(bytes, 0, magic);
        putBigEndian32(bytes, 4, std::uint32_t(width));
        putBigEndian32(bytes, 8, std::uint32_t(height));
        putBigEndian32(bytes, 12, depth);
        putBigEndian32(bytes, 16, std::uint32_t(rowBytes * height));
        putBigEndian32(bytes, 20, standardType);
        putBigEndian32(bytes, 24, mapped ? 1 : 0);
        putBigEndian32(bytes, 28, std::uint32_t(mapLength));
        for (std::size_t i = 0; i < table.size(); ++i) {
            // Three separate planes, the layout decodeSunRaster expects.
            bytes[headerBytes + i] = table[i].red;
            bytes[headerBytes + table.size() + i] = table[i].green;
            bytes[headerBytes + 2 * table.size() + i] = table[i].blue;
        }
        for (std::size_t y = 0; y < height; ++y) {
            std::uint8_t* row = bytes.data() + headerBytes + mapLength + y * rowBytes;
            for (std::size_t x = 0; x < width; ++x) {
                if (mapped) {
                    row[x] = raster.index(int(x), int(y));
                    continue;
                }
                const Rgb colour = raster.pixel(int(x), int(y));
                // Blue goes first because the header states the standard type, not the RGB one.
                row[x * 3] = colour.blue;
                row[x * 3 + 1] = colour.green;
                row[x * 3 + 2] = colour.red;
            }
        }
        return bytes;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

} // namespace glyphmason::imaging
