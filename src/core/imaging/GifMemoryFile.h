#pragma once

#include <gif_lib.h>

#include <cstddef>
#include <cstdint>

namespace glyphmason::imaging {

// A GIF that giflib reads from bytes in memory, closed when the object goes. The bytes must outlive it.
class GifMemoryFile {
public:
    GifMemoryFile(const std::uint8_t* data, std::size_t size);
    ~GifMemoryFile();
    GifMemoryFile(const GifMemoryFile&) = delete;
    GifMemoryFile& operator=(const GifMemoryFile&) = delete;
    GifMemoryFile(GifMemoryFile&&) = delete;
    GifMemoryFile& operator=(GifMemoryFile&&) = delete;

    // giflib's file, or null when the bytes do not start a GIF.
    [[nodiscard]] GifFileType* get() const { return gif_; }

private:
    struct Source {
        const std::uint8_t* data;
        std::size_t size;
        std::size_t offset;
    };
    static int read(GifFileType* gif, GifByteType* out, int length);

    Source source_;
    GifFileType* gif_ = nullptr;
};

} // namespace glyphmason::imaging
