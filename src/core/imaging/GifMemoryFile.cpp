/*
 * Feeds giflib from a block of memory by way of a read callback and a moving offset. DGifOpen
 * already calls read from within the constructor, so source_ has to be filled before it.
 */
#include "imaging/GifMemoryFile.h"

#include <algorithm>
#include <cstring>

namespace glyphmason::imaging {

GifMemoryFile::GifMemoryFile(const std::uint8_t* data, std::size_t size) : source_{data, size, 0} {
    int error = 0;
    gif_ = DGifOpen(&source_, read, &error);
}

GifMemoryFile::~GifMemoryFile() {
    if (gif_ != nullptr) {
        int error = 0;
        DGifCloseFile(gif_, &error);
    }
}

int GifMemoryFile::read(GifFileType* gif, GifByteType* out, int length) {
    auto* source = static_cast<Source*>(gif->UserData);
    const std::size_t wanted = length < 0 ? 0 : std::size_t(length);
    // The offset never passes the size, so the subtraction cannot wrap. With 10 bytes and offset
    // 8, a request for 4 yields 2, and the next one yields 0.
    const std::size_t given = std::min(wanted, source->size - source->offset);
    std::memcpy(out, source->data + source->offset, given);
    source->offset += given;
    return int(given);
}

} // namespace glyphmason::imaging
