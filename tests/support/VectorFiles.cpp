/*
 * Supplies one 16 x 16 picture as SVG text and as EMF bytes: the left half red, the top right
 * quarter blue, the bottom right quarter unpainted. The EMF's drawing records are built before its
 * header, because the header states their total size and number. A gzip helper compresses text in
 * memory. Changes to one version of the picture must be repeated in the other.
 */
#include "support/VectorFiles.h"

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace glyphmason::testing {

namespace {

void put32(std::vector<unsigned char>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        // Lowest byte first, as EMF stores its numbers: 0x10000 becomes 0, 0, 1, 0.
        out.push_back(static_cast<unsigned char>(value >> shift));
    }
}

void putRecord(std::vector<unsigned char>& out, std::uint32_t type,
               const std::vector<std::uint32_t>& fields) {
    put32(out, type);
    // The size includes the type and size fields themselves: a rectangle with four fields takes 8
    // + 16 = 24 bytes.
    put32(out, std::uint32_t(8 + 4 * fields.size()));
    for (const std::uint32_t field : fields) {
        put32(out, field);
    }
}

constexpr std::uint32_t emrHeader = 1;
constexpr std::uint32_t emrEof = 14;
constexpr std::uint32_t emrSelectObject = 37;
constexpr std::uint32_t emrCreatePen = 38;
constexpr std::uint32_t emrCreateBrushIndirect = 39;
constexpr std::uint32_t emrRectangle = 43;
constexpr std::uint32_t penNull = 5;
constexpr std::uint32_t brushSolid = 0;
constexpr std::uint32_t headerBytes = 108;

} // namespace

std::string quartersSvg() {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">)"
           R"(<rect x="0" y="0" width="8" height="16" fill="#ff0000"/>)"
           R"(<rect x="8" y="0" width="8" height="8" fill="#0000ff"/></svg>)";
}

std::vector<unsigned char> quartersEmf() {
    std::vector<unsigned char> records;
    // The null pen keeps the rectangles from getting an outline. The first field is the object's
    // handle, which later select records name; a created object has no effect until selected.
    putRecord(records, emrCreatePen, {1, penNull, 0, 0, 0});
    putRecord(records, emrSelectObject, {1});
    // Colours are 0x00BBGGRR.
    putRecord(records, emrCreateBrushIndirect, {2, brushSolid, 0x000000ff, 0});
    putRecord(records, emrSelectObject, {2});
    putRecord(records, emrRectangle, {0, 0, 8, 16});
    putRecord(records, emrCreateBrushIndirect, {3, brushSolid, 0x00ff0000, 0});
    putRecord(records, emrSelectObject, {3});
    putRecord(records, emrRectangle, {8, 0, 16, 8});
    // No palette entries, their offset, and the record's own size again: 8 + 3 * 4 = 20.
    putRecord(records, emrEof, {0, 16, 20});
    // The nine records above and the header; it must change whenever a record is added or removed.
    const std::uint32_t recordCount = 10;

    std::vector<unsigned char> file;
    put32(file, emrHeader);
    // The fields written from here on, with the type before them, must come to exactly 108 bytes,
    // or 27 numbers.
    put32(file, headerBytes);
    for (const std::uint32_t bound : {0u, 0u, 15u, 15u}) { // bounds in device pixels, inclusive
        put32(file, bound);
    }
    // 16 pixels at 0.25 mm are 4 mm, or 400 units, so the last inclusive one is 399. The scale
    // agrees with the device size below: 400 mm / 1600 pixels.
    for (const std::uint32_t frame : {0u, 0u, 399u, 399u}) { // frame in 0.01 mm at 0.25 mm a pixel
        put32(file, frame);
    }
    put32(file, 0x464D4520); // " EMF"
    put32(file, 0x10000);    // version
    put32(file, std::uint32_t(headerBytes + records.size()));
    put32(file, recordCount);
    // The handle count is a 16-bit field; the upper half of this number fills the reserved field
    // after it with 0.
    put32(file, 4); // handles: the reserved one, the pen and two brushes
    put32(file, 0); // no description
    put32(file, 0);
    put32(file, 0);    // no palette
    put32(file, 1600); // device in pixels and in millimetres
    put32(file, 1200);
    put32(file, 400);
    put32(file, 300);
    put32(file, 0); // no pixel format, no OpenGL
    put32(file, 0);
    put32(file, 0);
    put32(file, 400000); // device in micrometres
    put32(file, 300000);
    file.insert(file.end(), records.begin(), records.end());
    return file;
}

std::vector<unsigned char> gzipped(const std::string& text) {
    z_stream stream{};
    // Adding 16 to the window bits selects a gzip wrapper instead of a zlib one.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        throw std::runtime_error("deflateInit2");
    }
    // Room for the worst case, so a single deflate call with Z_FINISH can complete the stream.
    std::vector<unsigned char> out(deflateBound(&stream, uLong(text.size())));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = uInt(text.size());
    stream.next_out = out.data();
    stream.avail_out = uInt(out.size());
    const int result = deflate(&stream, Z_FINISH);
    // Erased rather than resized: the output only ever shrinks here.
    out.erase(out.end() - std::ptrdiff_t(stream.avail_out), out.end());
    deflateEnd(&stream);
    // Checked only after deflateEnd, so the stream's memory is released before the throw.
    if (result != Z_STREAM_END) {
        throw std::runtime_error("deflate");
    }
    return out;
}

} // namespace glyphmason::testing
