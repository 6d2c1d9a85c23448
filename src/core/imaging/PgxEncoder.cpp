/*
 * Writes a picture as a text header line followed by one grey byte per pixel, a form decodePgx
 * accepts.
 */
#include "imaging/PgxEncoder.h"

#include "imaging/ColourOps.h"

#include <string>

namespace glyphmason::imaging {

std::vector<std::uint8_t> encodePgx(const Raster& raster) {
    const std::string header =
        "PG ML + 8 " + std::to_string(raster.width()) + " " + std::to_string(raster.height()) + "\n";
    std::vector<std::uint8_t> bytes(header.begin(), header.end());
    // Reserves the exact final size, so the appends below never reallocate.
    bytes.reserve(header.size() + std::size_t(raster.width()) * std::size_t(raster.height()));
    for (int y = 0; y < raster.height(); ++y) {
        for (int x = 0; x < raster.width(); ++x) {
            bytes.push_back(greyLevel(raster.pixel(x, y)));
        }
    }
    return bytes;
}

} // namespace glyphmason::imaging
