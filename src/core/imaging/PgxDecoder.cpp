/*
 * Reads a PGX picture into 24-bit grey: it finds the header line, parses and checks its fields,
 * makes sure enough samples follow, then scales each one to 0 to 255.
 */
#include "imaging/PgxDecoder.h"

#include "imaging/PictureLimits.h"

#include <algorithm>
#include <new>
#include <sstream>
#include <string>

namespace glyphmason::imaging {

std::optional<Raster> decodePgx(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr || size < 4 || data[0] != 'P' || data[1] != 'G') {
        return std::nullopt;
    }
    std::size_t lineEnd = 0;
    while (lineEnd < size && lineEnd < 256 && data[lineEnd] != '\n') {
        ++lineEnd;
    }
    if (lineEnd >= size || data[lineEnd] != '\n') {
        return std::nullopt;
    }
    // The first two bytes are P and G, so the newline is at 2 or later and the length cannot wrap.
    std::istringstream header(std::string(reinterpret_cast<const char*>(data) + 2, lineEnd - 2));
    std::string order;
    std::string sign;
    int depth = 0;
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    header >> order >> sign >> depth >> width >> height;
    if (!header || (order != "ML" && order != "LM") || sign != "+" || depth < 1 || depth > 16 ||
        !withinPictureLimits(width, height)) {
        return std::nullopt;
    }
    const std::size_t sampleBytes = depth > 8 ? 2 : 1;
    const std::size_t start = lineEnd + 1;
    const std::size_t count = std::size_t(width * height);
    // Dividing the bytes left avoids multiplying the count; surplus bytes are ignored.
    if ((size - start) / sampleBytes < count) {
        return std::nullopt;
    }
    try {
        Raster raster = Raster::create(int(width), int(height), 24);
        const std::uint32_t highest = (1u << unsigned(depth)) - 1;
        std::uint8_t* rgb = raster.pixels().data();
        for (std::size_t i = 0; i < count; ++i, rgb += 3) {
            const std::uint8_t* at = data + start + i * sampleBytes;
            std::uint32_t sample = at[0];
            if (sampleBytes == 2) {
                sample =
                    order == "ML" ? std::uint32_t(at[0]) << 8 | at[1] : std::uint32_t(at[1]) << 8 | at[0];
            }
            // Samples above the depth's maximum are clamped. At 12 bits, 2048 becomes 2048 * 255 /
            // 4095 = 127; even 65535 * 255 fits 32 bits.
            const auto level = std::uint8_t(std::min(sample, highest) * 255 / highest);
            rgb[0] = rgb[1] = rgb[2] = level;
        }
        return raster;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

} // namespace glyphmason::imaging
