/*
 * Converts between PCX bytes and Raster. Decoding checks the header, builds a palette if the form
 * has one, then unpacks one scan (the rows of all planes for one y) at a time and turns it into
 * 24-bit pixels. Encoding goes the other way: it picks a depth and plane count, fills a scan,
 * packs each plane's row with packRow and appends the 256-colour palette last. Both directions
 * give up with an empty result on unsupported input or when memory runs out.
 */
#include "imaging/PcxCodec.h"

#include "imaging/FileColours.h"
#include "imaging/PictureLimits.h"

#include <algorithm>
#include <array>
#include <new>

namespace glyphmason::imaging {

namespace {

constexpr std::size_t headerBytes = 128;
constexpr std::size_t paletteBytes = 769; // the marker 12, then 256 entries of red, green, blue
// The largest even number that the header's 16-bit field for bytes per row can hold.
constexpr std::size_t maxRowBytes = 65534;

std::uint32_t littleEndian16(const std::uint8_t* at) {
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8;
}

// Bits above the low 16 are dropped without notice, so a value must be at most 65535 to survive.
// 640 (0x0280) is stored as 0x80, 0x02.
void putLittleEndian16(std::uint8_t* at, std::uint32_t value) {
    at[0] = std::uint8_t(value);
    at[1] = std::uint8_t(value >> 8);
}

// Appends one plane's row, run-length encoded: a run, or a byte that looks like a run count, is a
// count byte (0xC0 + length up to 63) and the value.
void packRow(const std::uint8_t* row, std::size_t length, std::vector<std::uint8_t>& out) {
    for (std::size_t i = 0; i < length;) {
        std::size_t run = 1;
        // The length test comes first so that row[i + run] is never read past the end. A run stops
        // at 63, the most that six count bits hold: 100 bytes of 5 become 0xFF 5 (63 of them) and
        // 0xE5 5 (the other 37).
        while (i + run < length && run < 63 && row[i + run] == row[i]) {
            ++run;
        }
        // A lone value with both top bits set needs a count of 1 in front, or a reader would take
        // it for a count: 0xC8 is written as 0xC1 0xC8.
        if (run > 1 || (row[i] & 0xC0) == 0xC0) {
            out.push_back(std::uint8_t(0xC0 | run));
        }
        out.push_back(row[i]);
        i += run;
    }
}

} // namespace

std::optional<Raster> decodePcx(const std::uint8_t* data, std::size_t size) {
    // The size test must precede every header access below; the fields and the 16-colour palette
    // all lie within these 128 bytes.
    if (data == nullptr || size < headerBytes || data[0] != 10 || data[2] != 1) {
        return std::nullopt;
    }
    const int bits = data[3];
    const int planes = data[65];
    const std::uint32_t left = littleEndian16(data + 4);
    const std::uint32_t top = littleEndian16(data + 6);
    const std::uint32_t right = littleEndian16(data + 8);
    const std::uint32_t bottom = littleEndian16(data + 10);
    const std::size_t rowBytes = littleEndian16(data + 66);
    const bool supported =
        (bits == 8 && (planes == 1 || planes == 3)) || (bits == 1 && (planes == 1 || planes == 4));
    // Reversed corners are refused here because the unsigned subtractions below would wrap to huge
    // sizes.
    if (!supported || right < left || bottom < top) {
        return std::nullopt;
    }
    // Both corners belong to the picture: left 0 and right 639 make 640 columns.
    const std::uint32_t width = right - left + 1;
    const std::uint32_t height = bottom - top + 1;
    // Each plane's row must hold at least width pixels, which keeps the scan indexing below in
    // bounds. At 1 bit, 17 pixels need 3 bytes, since 2 bytes give only 16 bits.
    if (!withinPictureLimits(width, height) || rowBytes * 8 < std::size_t(width) * std::size_t(bits)) {
        return std::nullopt;
    }
    std::array<Rgb, 256> palette{};
    if (bits == 8 && planes == 1) {
        // The palette is located from the end of the file, so the size is checked before the
        // subtraction, which would otherwise wrap.
        if (size < headerBytes + paletteBytes || data[size - paletteBytes] != 12) {
            return std::nullopt;
        }
        const std::uint8_t* entries = data + size - paletteBytes + 1;
        for (std::size_t i = 0; i < palette.size(); ++i) {
            palette[i] = Rgb{entries[i * 3], entries[i * 3 + 1], entries[i * 3 + 2]};
        }
    } else if (planes == 4) {
        // Sixteen entries of three bytes fill header bytes 16 to 63.
        for (std::size_t i = 0; i < 16; ++i) {
            palette[i] = Rgb{data[16 + i * 3], data[17 + i * 3], data[18 + i * 3]};
        }
    } else {
        // Serves the one-plane 1-bit form, whose header palette is not consulted. Three-plane
        // files pass here too but never look at the palette.
        palette[0] = Rgb{255, 255, 255};
        palette[1] = Rgb{0, 0, 0};
    }
    try {
        Raster raster = Raster::create(int(width), int(height), 24);
        const std::size_t scanBytes = rowBytes * std::size_t(planes);
        std::vector<std::uint8_t> scan(scanBytes);
        std::size_t offset = headerBytes;
        for (std::uint32_t y = 0; y < height; ++y) {
            // Runs are unpacked over the whole scan, so one may cross from one plane's row into
            // the next. The offset carries on from row to row, as nothing in the data marks where
            // a row ends.
            for (std::size_t filled = 0; filled < scanBytes;) {
                if (offset >= size) {
                    return std::nullopt;
                }
                std::uint8_t value = data[offset++];
                std::size_t run = 1;
                if ((value & 0xC0) == 0xC0) {
                    // 0xC5 followed by 0x20 gives five bytes of 0x20. A count of zero fills
                    // nothing but still consumes two input bytes, so the loop ends at the latest
                    // when the data runs out.
                    run = value & 0x3Fu;
                    if (offset >= size) {
                        return std::nullopt;
                    }
                    value = data[offset++];
                }
                // A run longer than what is left of the scan is cut, so the fill stays inside the
                // buffer; the excess does not carry into the next row.
                run = std::min(run, scanBytes - filled);
                std::fill_n(scan.begin() + std::ptrdiff_t(filled), run, value);
                filled += run;
            }
            // Only width pixels are taken; padding at the end of each plane's row is skipped.
            for (std::uint32_t x = 0; x < width; ++x) {
                Rgb colour;
                if (bits == 8) {
                    colour = planes == 1 ? palette[scan[x]]
                                         : Rgb{scan[x], scan[rowBytes + x], scan[2 * rowBytes + x]};
                } else {
                    // Each plane gives one bit of the index, plane 0 the lowest, and the leftmost
                    // pixel is a byte's top bit. For x = 10 that is byte 1, shifted right by 5.
                    // Four planes reach at most 15, within the 16 entries loaded.
                    unsigned index = 0;
                    for (int plane = 0; plane < planes; ++plane) {
                        const std::uint8_t byte = scan[std::size_t(plane) * rowBytes + x / 8];
                        index |= unsigned(byte >> (7 - x % 8) & 1) << unsigned(plane);
                    }
                    colour = palette[index];
                }
                raster.setPixel(int(x), int(y), colour);
            }
        }
        return raster;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

std::optional<std::vector<std::uint8_t>> encodePcx(const Raster& raster) {
    // Validity is tested first, before the dimensions are relied on.
    if (!raster.isValid() || raster.height() > 65535 ||
        !withinPictureLimits(std::uint64_t(raster.width()), std::uint64_t(raster.height()))) {
        return std::nullopt;
    }
    // Readers show a one-plane 1-bit file as white for 0 and black for 1, whatever its header's
    // palette says: a black and white picture is written so, with its indices swapped where needed;
    // two other colours go into the four planes of the 16-colour form.
    const std::vector<Rgb> ownColours = raster.isIndexed() ? fileColourTable(raster) : std::vector<Rgb>{};
    constexpr Rgb white{255, 255, 255};
    constexpr Rgb black{0, 0, 0};
    const bool monochrome = ownColours.size() == 2 && ((ownColours[0] == white && ownColours[1] == black) ||
                                                       (ownColours[0] == black && ownColours[1] == white));
    const bool swapped = monochrome && ownColours[0] == black;
    const int depth = !raster.isIndexed()                         ? 24
                      : raster.bitsPerPixel() == 1 && !monochrome ? 4
                                                                  : raster.bitsPerPixel();
    // The 4-bit form is stored as four planes of 1 bit, so bits is per plane and not per pixel.
    const int bits = depth == 8 || depth == 24 ? 8 : 1;
    const int planes = depth == 24 ? 3 : depth == 4 ? 4 : 1;
    const std::size_t width = std::size_t(raster.width());
    // A plane's row has an even number of bytes.
    const std::size_t rowBytes = ((width * std::size_t(bits) + 7) / 8 + 1) / 2 * 2;
    // The row size was rounded up to whole bytes and then to an even count: 5 pixels at 8 bits
    // take 6 bytes, 17 pixels at 1 bit take 4.
    if (rowBytes > maxRowBytes) {
        return std::nullopt;
    }
    try {
        std::vector<std::uint8_t> bytes(headerBytes, 0);
        bytes[0] = 10;
        bytes[1] = 5;
        bytes[2] = 1;
        bytes[3] = std::uint8_t(bits);
        // The left and top fields stay zero from the buffer's fill, so the inclusive right and
        // bottom corners are the size less one.
        putLittleEndian16(&bytes[8], std::uint32_t(width - 1));
        putLittleEndian16(&bytes[10], std::uint32_t(raster.height() - 1));
        putLittleEndian16(&bytes[12], 72);
        putLittleEndian16(&bytes[14], 72);
        bytes[65] = std::uint8_t(planes);
        putLittleEndian16(&bytes[66], std::uint32_t(rowBytes));
        putLittleEndian16(&bytes[68], 1); // colour or monochrome palette
        std::vector<Rgb> table = swapped ? std::vector<Rgb>{white, black} : ownColours;
        // Padding to the full count for the depth makes the 8-bit trailer exactly 256 entries, the
        // length decodePcx expects. A true-colour picture gets an empty table.
        table.resize(raster.isIndexed() ? std::size_t(1) << unsigned(depth) : 0, Rgb{});
        if (depth == 4 || depth == 1) {
            for (std::size_t i = 0; i < table.size(); ++i) {
                bytes[16 + i * 3] = table[i].red;
                bytes[17 + i * 3] = table[i].green;
                bytes[18 + i * 3] = table[i].blue;
            }
        }
        std::vector<std::uint8_t> scan(rowBytes * std::size_t(planes));
        for (int y = 0; y < raster.height(); ++y) {
            // The 1-bit branch only sets bits, so those of the previous row must be cleared first;
            // this also keeps the padding bytes zero.
            std::fill(scan.begin(), scan.end(), std::uint8_t{0});
            for (std::size_t x = 0; x < width; ++x) {
                if (depth == 24) {
                    const Rgb colour = raster.pixel(int(x), y);
                    scan[x] = colour.red;
                    scan[rowBytes + x] = colour.green;
                    scan[2 * rowBytes + x] = colour.blue;
                } else if (depth == 8) {
                    scan[x] = raster.index(int(x), y);
                } else {
                    const unsigned index = swapped ? 1u - raster.index(int(x), y) : raster.index(int(x), y);
                    for (int plane = 0; plane < planes; ++plane) {
                        // Index 5 at x = 10 sets mask 0x20 in byte 1 of planes 0 and 2, the mirror
                        // of the decoder's bit gathering.
                        if ((index >> unsigned(plane) & 1) != 0) {
                            scan[std::size_t(plane) * rowBytes + x / 8] |= std::uint8_t(0x80u >> (x % 8));
                        }
                    }
                }
            }
            // Packing each plane on its own keeps a run from crossing a plane or row boundary.
            for (int plane = 0; plane < planes; ++plane) {
                packRow(scan.data() + std::size_t(plane) * rowBytes, rowBytes, bytes);
            }
        }
        // The palette must be the last thing written, because decodePcx counts back from the end
        // of the file to find it.
        if (depth == 8) {
            bytes.push_back(12);
            for (const Rgb& colour : table) {
                bytes.insert(bytes.end(), {colour.red, colour.green, colour.blue});
            }
        }
        return bytes;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

} // namespace glyphmason::imaging
