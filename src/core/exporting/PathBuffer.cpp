#include "exporting/PathBuffer.h"

namespace glyphmason::exporting {

bool fitsPathBuffer(const std::string& path) {
    std::size_t units = 0;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) == 0x80) {
            continue;
        }
        // A four-byte sequence lies outside the basic plane and takes a surrogate pair.
        units += byte >= 0xF0 ? 2 : 1;
    }
    return units < pathBufferLength;
}

} // namespace glyphmason::exporting
