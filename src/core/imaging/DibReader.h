#pragma once

#include "imaging/DecodedPicture.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace glyphmason::imaging {

// The device-independent bitmap inside a BMP file and inside an icon entry: a BITMAPINFOHEADER (or a
// later header with the same first fields), its colour table, then rows of 1, 4, 8 or 24 bits per
// pixel without compression, padded to 4 bytes; in an icon also 32 bits, the fourth byte alpha.
struct DibHeader {
    std::size_t headerBytes = 0;
    int width = 0;
    // Negative: rows run from the top.
    int height = 0;
    int bitsPerPixel = 0;
    // Entries of the colour table after the header (0 for 24 bits).
    std::size_t colours = 0;
};

enum class DibUse { Bitmap, Icon };

// The header at `data`; nothing for a layout we leave to the general decoder: another header size,
// compression, 16 bits, 32 bits outside an icon, a colour table longer than the depth allows, sizes
// out of our limits.
[[nodiscard]] std::optional<DibHeader> readDibHeader(const std::uint8_t* data, std::size_t size, DibUse use);

// Bytes of one row of `width` pixels at the depth, padded to 4 bytes.
[[nodiscard]] std::size_t dibStride(int width, int bitsPerPixel);

// Reads the colour table at `table` and `rows` pixel rows (bottom-up unless the header says
// otherwise) from `pixels` into RGB, and at 32 bits the alpha. Nothing when the bytes end early or an index
// lies beyond the colour table: such files go to the general decoder, which judges them.
[[nodiscard]] std::optional<DecodedPicture> readDibPixels(const DibHeader& header, int rows,
                                                          const std::uint8_t* table,
                                                          const std::uint8_t* pixels,
                                                          const std::uint8_t* end);

} // namespace glyphmason::imaging
