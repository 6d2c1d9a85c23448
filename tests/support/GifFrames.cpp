/*
 * Builds a GIF in memory: giflib hands its encoded bytes to a callback that appends them to a
 * vector. The format fixes the order of calls: screen descriptor with the global table, then for
 * each frame an optional control block, the image descriptor and the pixel rows, and last the
 * trailer, written on closing. A giflib call that reports an error ends in a std::runtime_error
 * instead of a partial result.
 */
#include "support/GifFrames.h"

#include <gif_lib.h>

#include <memory>
#include <stdexcept>

namespace glyphmason::testing {

namespace {

// giflib compares the returned count with the one it asked for and takes a difference as a write
// error.
int appendBytes(GifFileType* gif, const GifByteType* data, int length) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    bytes->insert(bytes->end(), data, data + length);
    return length;
}

struct MapRelease {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

std::unique_ptr<ColorMapObject, MapRelease> colourMap(const std::vector<imaging::Rgb>& colours) {
    if (colours.empty()) {
        return nullptr;
    }
    int entries = 2;
    // Five colours raise entries from 2 to 4 to 8, which leaves three black entries at the end; a
    // single colour still gets a table of two.
    while (std::size_t(entries) < colours.size()) {
        entries *= 2;
    }
    std::vector<GifColorType> table(std::size_t(entries), GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < colours.size(); ++i) {
        table[i] = GifColorType{colours[i].red, colours[i].green, colours[i].blue};
    }
    return std::unique_ptr<ColorMapObject, MapRelease>(GifMakeMapObject(entries, table.data()));
}

void check(int status, const char* what) {
    if (status == GIF_ERROR) {
        throw std::runtime_error(what);
    }
}

void putFrame(GifFileType* gif, const GifFrame& frame) {
    if (frame.controlBlock) {
        GraphicsControlBlock control{};
        control.DisposalMode = frame.disposal;
        // In hundredths of a second, so 0.1 s a frame.
        control.DelayTime = 10;
        control.TransparentColor = frame.transparentIndex;
        GifByteType extension[4];
        const std::size_t length = EGifGCBToExtension(&control, extension);
        check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension), "control block");
    }
    const auto local = colourMap(frame.localColours);
    // giflib forgets, without freeing, the copy it keeps of the table of the picture before when this
    // one has none.
    if (!local && gif->Image.ColorMap != nullptr) {
        GifFreeMapObject(gif->Image.ColorMap);
        gif->Image.ColorMap = nullptr;
    }
    check(EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, frame.interlaced,
                           local.get()),
          "image descriptor");
    std::vector<int> rows;
    if (frame.interlaced) {
        // giflib writes lines in the order given, so the four interlace passes are laid out here:
        // a height of 8 gives rows 0, 4, 2, 6, 1, 3, 5, 7.
        for (const auto& [start, step] :
             {std::pair{0, 8}, std::pair{4, 8}, std::pair{2, 4}, std::pair{1, 2}}) {
            for (int y = start; y < frame.height; y += step) {
                rows.push_back(y);
            }
        }
    } else {
        for (int y = 0; y < frame.height; ++y) {
            rows.push_back(y);
        }
    }
    std::vector<GifPixelType> line(std::size_t(frame.width));
    for (const int y : rows) {
        for (int x = 0; x < frame.width; ++x) {
            // Looked up by the row's place in the picture, not by writing order, so indices must
            // hold width x height entries from the top down even for an interlaced frame.
            line[std::size_t(x)] = frame.indices[std::size_t(y) * std::size_t(frame.width) + std::size_t(x)];
        }
        check(EGifPutLine(gif, line.data(), frame.width), "line");
    }
}

} // namespace

std::vector<std::uint8_t> gifFileBytes(int screenWidth, int screenHeight,
                                       const std::vector<imaging::Rgb>& colours, int background,
                                       const std::vector<GifFrame>& frames) {
    std::vector<std::uint8_t> bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, appendBytes, &error);
    if (gif == nullptr) {
        throw std::runtime_error("EGifOpen");
    }
    EGifSetGifVersion(gif, true);
    const auto global = colourMap(colours);
    // The smallest depth that covers the global table: 8 entries give 3, and no table leaves 1.
    int bits = 1;
    while (global && (1 << bits) < global->ColorCount) {
        ++bits;
    }
    bool written =
        EGifPutScreenDesc(gif, screenWidth, screenHeight, bits, background, global.get()) != GIF_ERROR;
    // A frame's error is held back until EGifCloseFile has released gif. That call stands first in
    // the condition below so that it runs even when written is already false.
    try {
        for (const GifFrame& frame : frames) {
            putFrame(gif, frame);
        }
    } catch (const std::runtime_error&) {
        written = false;
    }
    if (EGifCloseFile(gif, &error) == GIF_ERROR || !written) {
        throw std::runtime_error("the GIF could not be written");
    }
    return bytes;
}

GifFrame filledGifFrame(int left, int top, int width, int height, std::uint8_t index) {
    GifFrame frame;
    frame.left = left;
    frame.top = top;
    frame.width = width;
    frame.height = height;
    frame.indices.assign(std::size_t(width) * std::size_t(height), index);
    return frame;
}

} // namespace glyphmason::testing
