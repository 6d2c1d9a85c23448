/*
 * Walks a GIF record by record through giflib, painting the first image into a buffer of palette
 * indices as large as the logical screen and merely counting the later ones. A graphic control
 * block met before the first image supplies the transparent index, which also decides what fills
 * the screen around the frame. When the terminator is reached, the colour map and indices go
 * through PaletteBuilder into a Raster that carries the frame count. The walk is strictly
 * sequential: each extension or image has to be consumed to its end before the next record type
 * can be read. An error or expired time at any point gives nothing, even if the first frame was
 * already complete.
 */
#include "imaging/GifDecoder.h"

#include "imaging/DecodeProblem.h"
#include "imaging/GifMemoryFile.h"
#include "imaging/PaletteBuilder.h"
#include "imaging/PictureLimits.h"

#include <gif_lib.h>

#include <algorithm>
#include <new>
#include <vector>

namespace glyphmason::imaging {

namespace {

// Reads the rows of the frame just described into `indices` (the screen), interlaced or not.
bool readFrameRows(GifFileType* gif, std::size_t screenWidth, std::vector<std::uint8_t>& indices) {
    // The caller has checked that this rectangle lies inside the screen; the copy below relies on
    // it and tests no bounds itself.
    const GifImageDesc& where = gif->Image;
    std::vector<GifPixelType> row(std::size_t(where.Width));
    std::vector<int> order;
    // An interlaced file stores its rows out of order, so the list holds the screen row of each
    // stored line. For a height of 10 it becomes 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
    if (where.Interlace) {
        for (const auto& [start, step] :
             {std::pair{0, 8}, std::pair{4, 8}, std::pair{2, 4}, std::pair{1, 2}}) {
            for (int y = start; y < where.Height; y += step) {
                order.push_back(y);
            }
        }
    } else {
        for (int y = 0; y < where.Height; ++y) {
            order.push_back(y);
        }
    }
    for (const int y : order) {
        if (decodeTimeExpired()) {
            return false;
        }
        // A frame of width zero has an empty row, and no line is asked of giflib for it.
        if (!row.empty() && DGifGetLine(gif, row.data(), where.Width) == GIF_ERROR) {
            return false;
        }
        // The offset counts whole screen rows, not frame rows: with a screen 10 wide and a frame
        // at left 3, top 2, frame row 4 starts at (2 + 4) * 10 + 3 = 63.
        std::copy(row.begin(), row.end(),
                  indices.begin() +
                      std::ptrdiff_t(std::size_t(where.Top + y) * screenWidth + std::size_t(where.Left)));
    }
    return true;
}

// Passes over the compressed blocks of an image without unpacking them, which leaves giflib at the
// next record. DGifGetCode gives the first block and DGifGetCodeNext the following ones, until a
// null block marks the end.
bool skipFrame(GifFileType* gif) {
    int codeSize = 0;
    GifByteType* block = nullptr;
    if (DGifGetCode(gif, &codeSize, &block) == GIF_ERROR) {
        return false;
    }
    while (block != nullptr) {
        if (DGifGetCodeNext(gif, &block) == GIF_ERROR) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<Raster> decodeGifFirstFrame(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr || size == 0) {
        return std::nullopt;
    }
    const GifMemoryFile file(data, size);
    GifFileType* gif = file.get();
    // Opening has already read the screen descriptor, so the size is judged before the index
    // buffer is allocated.
    if (gif == nullptr || !withinPictureLimits(std::uint64_t(gif->SWidth), std::uint64_t(gif->SHeight))) {
        return std::nullopt;
    }
    try {
        const auto width = std::size_t(gif->SWidth);
        std::vector<std::uint8_t> indices;
        std::vector<Rgb> colours;
        int transparentIndex = NO_TRANSPARENT_COLOR;
        int frames = 0;
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        do {
            if (decodeTimeExpired() || DGifGetRecordType(gif, &record) == GIF_ERROR) {
                return std::nullopt;
            }
            if (record == EXTENSION_RECORD_TYPE) {
                int code = 0;
                GifByteType* extension = nullptr;
                if (DGifGetExtension(gif, &code, &extension) == GIF_ERROR) {
                    return std::nullopt;
                }
                GraphicsControlBlock control{};
                // Later frames have control blocks of their own, so the index is taken only while
                // no frame has been read. The first byte of an extension block is its length and
                // the data follows it, hence extension + 1.
                if (frames == 0 && code == GRAPHICS_EXT_FUNC_CODE && extension != nullptr &&
                    extension[0] >= 4 &&
                    DGifExtensionToGCB(extension[0], extension + 1, &control) == GIF_OK) {
                    transparentIndex = control.TransparentColor;
                }
                // The remaining sub-blocks are read whatever the extension's kind, because the
                // next record starts after the last of them.
                while (extension != nullptr) {
                    if (DGifGetExtensionNext(gif, &extension) == GIF_ERROR) {
                        return std::nullopt;
                    }
                }
            } else if (record == IMAGE_DESC_RECORD_TYPE) {
                if (DGifGetImageDesc(gif) == GIF_ERROR) {
                    return std::nullopt;
                }
                const GifImageDesc& where = gif->Image;
                // A further frame adds to the count alone. The continue jumps to the loop's
                // condition, which holds because the record is an image and not the terminator.
                if (frames > 0) {
                    if (!skipFrame(gif)) {
                        return std::nullopt;
                    }
                    ++frames;
                    continue;
                }
                const ColorMapObject* map = where.ColorMap != nullptr ? where.ColorMap : gif->SColorMap;
                // Without these bounds readFrameRows would write outside the index buffer. A frame
                // at left 90 and 20 wide on a screen of 100 is refused, since 110 exceeds 100.
                if (map == nullptr || where.Left < 0 || where.Top < 0 || where.Width < 0 ||
                    where.Height < 0 || where.Left + where.Width > gif->SWidth ||
                    where.Top + where.Height > gif->SHeight) {
                    return std::nullopt;
                }
                // The colours are copied because gif->Image is overwritten when the descriptor of
                // a later frame is read.
                for (int i = 0; i < std::min(map->ColorCount, 256); ++i) {
                    colours.push_back(Rgb{map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue});
                }
                // The screen outside the frame shows through: transparent where the frame has a
                // transparent index, the background entry otherwise.
                const int fill = transparentIndex >= 0 ? transparentIndex : gif->SBackGroundColor;
                indices.assign(width * std::size_t(gif->SHeight), std::uint8_t(fill));
                if (!readFrameRows(gif, width, indices)) {
                    return std::nullopt;
                }
                ++frames;
            }
        } while (record != TERMINATE_RECORD_TYPE);
        // An empty colour list has to stop here, as the last entry's index is computed below as
        // the size less one.
        if (frames == 0 || colours.empty()) {
            return std::nullopt;
        }
        PaletteBuilder palette;
        // Entries are appended in the order of the map, so that the indices read from the file
        // keep their meaning.
        for (std::size_t i = 0; i < colours.size(); ++i) {
            static_cast<void>(palette.append(colours[i], int(i) == transparentIndex));
        }
        // An index beyond the colour map shows its last entry.
        const auto last = std::uint8_t(colours.size() - 1);
        // With four colours the last index is 3, so a pixel of 7 becomes 3 and a pixel of 2 stays.
        // The fill value around the frame is brought into range by the same pass.
        for (std::uint8_t& index : indices) {
            index = std::min(index, last);
        }
        Raster raster = palette.picture(gif->SWidth, gif->SHeight, std::move(indices));
        raster.setFrameInfo(frames, 0);
        return raster;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

} // namespace glyphmason::imaging
