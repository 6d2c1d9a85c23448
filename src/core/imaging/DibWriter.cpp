/*
 * Lays out a bitmap header and its colour table byte by byte, so the result does not depend on the
 * machine's byte order.
 */
#include "imaging/DibWriter.h"

namespace glyphmason::imaging {

void putLittleEndian(std::uint8_t* at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        at[i] = std::uint8_t(value >> (8 * i));
    }
}

// Bytes 16 to 19, 24 to 31 and the fourth of each entry are not written, so they are zero only if
// the buffer was. It must hold 40 bytes plus 4 per entry: 2 colours end at 48.
std::uint8_t* writeDibHeader(std::uint8_t* at, const DibShape& shape, const std::vector<Rgb>& table) {
    putLittleEndian(at, dibHeaderBytes, 4);
    putLittleEndian(at + 4, std::uint32_t(shape.width), 4);
    putLittleEndian(at + 8, std::uint32_t(shape.storedHeight), 4); // positive: rows run bottom-up
    putLittleEndian(at + 12, 1, 2);
    putLittleEndian(at + 14, std::uint32_t(shape.bitsPerPixel), 2);
    putLittleEndian(at + 20, std::uint32_t(shape.imageBytes), 4);
    putLittleEndian(at + 32, std::uint32_t(table.size()), 4);
    putLittleEndian(at + 36, shape.importantColours, 4);
    std::uint8_t* entry = at + dibHeaderBytes;
    for (const Rgb& colour : table) {
        entry[0] = colour.blue;
        entry[1] = colour.green;
        entry[2] = colour.red;
        entry += 4;
    }
    return entry;
}

} // namespace glyphmason::imaging
