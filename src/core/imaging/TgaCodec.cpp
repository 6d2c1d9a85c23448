/*
 * Converts between Targa bytes and a Raster, both ways, working on buffers held in memory. The
 * decoder checks the header first, then finds the colour map and the pixels behind it, unpacks
 * run-length data into a buffer of known size and turns each stored pixel into a colour through
 * one loop. The encoder picks mapped, 24-bit or 32-bit storage from the layout and the
 * transparency, then fills a buffer in file order: header, colour map, pixels. Refused input and
 * failed allocation both come back as an empty optional.
 */
#include "imaging/TgaCodec.h"

#include "imaging/FileColours.h"
#include "imaging/PictureLimits.h"

#include <algorithm>
#include <array>
#include <new>

namespace glyphmason::imaging {

namespace {

constexpr std::size_t headerBytes = 18;
constexpr int maxTgaSide = 65535;

// Built from single bytes, so the address needs no alignment and the machine's byte order does not
// matter: bytes 0x34 0x12 give 0x1234.
std::uint32_t littleEndian16(const std::uint8_t* at) {
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8;
}

// One pixel or colour-map entry of `bits` bits as colour and alpha.
struct Sample {
    Rgb colour;
    std::uint8_t alpha = 255;
};

// Reads 2 bytes for 15 or 16 bits, 3 for 24 and 4 for 32; the caller makes sure they are there.
// Colours are stored blue first.
Sample sampleOf(const std::uint8_t* at, int bits) {
    if (bits == 15 || bits == 16) {
        const std::uint32_t value = littleEndian16(at);
        // Scales 5 bits to the full byte range, so 31 gives 255 and 16 gives 16 * 255 / 31 = 131.
        // The mask drops the higher bits, so the top bit of a 16-bit value has no effect.
        const auto five = [](std::uint32_t v) { return std::uint8_t((v & 31u) * 255 / 31); };
        return Sample{Rgb{five(value >> 10), five(value >> 5), five(value)}, 255};
    }
    return Sample{Rgb{at[2], at[1], at[0]}, bits == 32 ? at[3] : std::uint8_t{255}};
}

// Expands run-length packets into `out` until it is full; false when the bytes end first.
bool unpackRuns(const std::uint8_t* data, std::size_t size, std::size_t offset, std::size_t pixelBytes,
                std::vector<std::uint8_t>& out) {
    // The size of `out` sets how much is wanted, so the caller must size it first.
    std::size_t written = 0;
    while (written < out.size()) {
        if (offset >= size) {
            return false;
        }
        const std::uint8_t packet = data[offset++];
        // The low seven bits hold the pixel count less one: packet 0x82 is a run of 3 pixels, or 9
        // bytes at 3 bytes a pixel.
        const std::size_t count = std::size_t(packet & 0x7F) + 1;
        // A packet that reaches past the end of the picture is cut to the room left, so nothing is
        // written outside `out`.
        const std::size_t bytes = std::min(count * pixelBytes, out.size() - written);
        if ((packet & 0x80) != 0) {
            if (size - offset < pixelBytes) {
                return false;
            }
            // A run stores one pixel; the remainder walks its bytes again and again.
            for (std::size_t i = 0; i < bytes; ++i) {
                out[written + i] = data[offset + i % pixelBytes];
            }
            offset += pixelBytes;
        } else {
            // Only the bytes that are copied must be present. After a cut packet the offset can
            // pass the end of the data, but `out` is then full and the loop stops.
            if (size - offset < bytes) {
                return false;
            }
            std::copy_n(data + offset, bytes, out.begin() + std::ptrdiff_t(written));
            offset += count * pixelBytes;
        }
        written += bytes;
    }
    return true;
}

void putLittleEndian16(std::uint8_t* at, std::uint32_t value) {
    at[0] = std::uint8_t(value);
    at[1] = std::uint8_t(value >> 8);
}

} // namespace

std::optional<Raster> decodeTga(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr || size < headerBytes) {
        return std::nullopt;
    }
    // The fields are read at fixed byte positions instead of through a struct, which padding could
    // shift.
    const std::size_t idLength = data[0];
    const int mapType = data[1];
    const int type = data[2];
    const std::size_t mapFirst = littleEndian16(data + 3);
    const std::size_t mapLength = littleEndian16(data + 5);
    const int mapBits = data[7];
    const std::uint32_t width = littleEndian16(data + 12);
    const std::uint32_t height = littleEndian16(data + 14);
    const int bits = data[16];
    const bool topDown = (data[17] & 0x20) != 0;
    const int kind = type & 7; // 1 colour-mapped, 2 true colour, 3 grey; +8 run-length encoded
    const bool mapped = kind == 1;
    const bool validDepth =
        mapped || kind == 3 ? bits == 8 : bits == 15 || bits == 16 || bits == 24 || bits == 32;
    // Clearing bit 8 must leave 1, 2 or 3: type 10 is run-length true colour and passes, while 32
    // is refused although its low three bits look harmless. Files with pixels stored right to left
    // (bit 0x10) are refused too.
    if ((type & ~8) < 1 || (type & ~8) > 3 || !validDepth || (mapped && mapType != 1) ||
        (data[17] & 0x10) != 0 || !withinPictureLimits(width, height)) {
        return std::nullopt;
    }
    const std::size_t mapEntryBytes = std::size_t(mapBits + 7) / 8;
    const std::size_t mapOffset = headerBytes + idLength;
    // A true-colour or grey file may carry a map as well, which has to be skipped. With a 5-byte
    // identifier and 256 entries of 24 bits the pixels start at 18 + 5 + 768 = 791.
    const std::size_t pixelOffset = mapOffset + (mapType == 1 ? mapLength * mapEntryBytes : 0);
    // This bound keeps the map reads below inside the data and the later subtraction from `size`
    // from wrapping.
    if (pixelOffset > size || (mapped && mapBits != 15 && mapBits != 16 && mapBits != 24 && mapBits != 32)) {
        return std::nullopt;
    }
    try {
        std::array<Sample, 256> map{};
        if (mapped) {
            for (std::size_t i = 0; i < mapLength; ++i) {
                const std::size_t entry = mapFirst + i;
                // Entries past 255 are dropped, since an 8-bit pixel cannot refer to them.
                if (entry < map.size()) {
                    map[entry] = sampleOf(data + mapOffset + i * mapEntryBytes, mapBits);
                }
            }
        }
        const std::size_t pixelBytes = std::size_t(bits + 7) / 8;
        const std::size_t count = std::size_t(width) * height;
        std::vector<std::uint8_t> pixels;
        if ((type & 8) != 0) {
            pixels.resize(count * pixelBytes);
            if (!unpackRuns(data, size, pixelOffset, pixelBytes, pixels)) {
                return std::nullopt;
            }
        } else if ((size - pixelOffset) / pixelBytes < count) {
            // Dividing the bytes left avoids a product that could overflow: 100 bytes at 3 bytes a
            // pixel hold 33 whole pixels.
            return std::nullopt;
        }
        // Plain pixels are read in place; only run-length files fill the buffer.
        const std::uint8_t* source = pixels.empty() ? data + pixelOffset : pixels.data();
        Raster raster = Raster::create(int(width), int(height), 24);
        if (bits == 32) {
            raster.createOpaqueAlpha();
        }
        for (std::uint32_t row = 0; row < height; ++row) {
            // Without the top-down flag the first stored row is the bottom one: in a picture 4
            // high, row 0 goes to y 3.
            const std::uint32_t y = topDown ? row : height - 1 - row;
            for (std::uint32_t x = 0; x < width; ++x) {
                const std::uint8_t* at = source + (std::size_t(row) * width + x) * pixelBytes;
                const Sample sample = mapped      ? map[at[0]]
                                      : kind == 3 ? Sample{Rgb{at[0], at[0], at[0]}, 255}
                                                  : sampleOf(at, bits);
                raster.setPixel(int(x), int(y), sample.colour);
                if (bits == 32) {
                    raster.setAlphaAt(int(x), int(y), sample.alpha);
                }
            }
        }
        return raster;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

std::optional<std::vector<std::uint8_t>> encodeTga(const Raster& raster, FileLayout layout) {
    if (!raster.isValid() || raster.width() > maxTgaSide || raster.height() > maxTgaSide ||
        !withinPictureLimits(std::uint64_t(raster.width()), std::uint64_t(raster.height()))) {
        return std::nullopt;
    }
    try {
        const bool showsTransparency = raster.isTransparent() || raster.hasAlpha();
        // Strip keeps the indices even where transparency is shown, StripWithAlpha gives them up
        // for an alpha channel, and another layout keeps them only when no transparency shows.
        const bool mapped = raster.isIndexed() && layout != FileLayout::StripWithAlpha &&
                            (layout == FileLayout::Strip || !showsTransparency);
        const bool withAlpha = !mapped && (layout == FileLayout::StripWithAlpha || showsTransparency);
        const std::vector<Rgb> table = mapped ? fileColourTable(raster) : std::vector<Rgb>{};
        const std::size_t pixelBytes = mapped ? 1 : withAlpha ? 4 : 3;
        const auto width = std::size_t(raster.width());
        const auto height = std::size_t(raster.height());
        // Zero filling settles the header fields not set below, such as the identifier length and
        // the first map entry.
        std::vector<std::uint8_t> bytes(headerBytes + table.size() * 3 + width * height * pixelBytes, 0);
        bytes[1] = mapped ? 1 : 0;
        bytes[2] = mapped ? 1 : 2;
        putLittleEndian16(&bytes[5], std::uint32_t(table.size()));
        bytes[7] = mapped ? 24 : 0;
        putLittleEndian16(&bytes[12], std::uint32_t(width));
        putLittleEndian16(&bytes[14], std::uint32_t(height));
        bytes[16] = std::uint8_t(pixelBytes * 8);
        bytes[17] = std::uint8_t(0x20 | (withAlpha ? 8 : 0)); // top-down rows, alpha bits
        std::uint8_t* out = bytes.data() + headerBytes;
        for (const Rgb& colour : table) {
            out[0] = colour.blue;
            out[1] = colour.green;
            out[2] = colour.red;
            out += 3;
        }
        const std::vector<std::uint8_t> alpha = withAlpha ? fileAlpha(raster) : std::vector<std::uint8_t>{};
        // `i` counts pixels row by row from the top, which fits the top-down flag; at width 10,
        // pixel 23 is x 3, y 2.
        for (std::size_t i = 0; i < width * height; ++i, out += pixelBytes) {
            if (mapped) {
                out[0] = raster.pixels()[i];
                continue;
            }
            const Rgb colour = raster.pixel(int(i % width), int(i / width));
            out[0] = colour.blue;
            out[1] = colour.green;
            out[2] = colour.red;
            if (withAlpha) {
                out[3] = alpha[i];
            }
        }
        return bytes;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

} // namespace glyphmason::imaging
