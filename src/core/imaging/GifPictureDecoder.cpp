/*
 * Decodes a GIF that consists of exactly one picture covering the whole screen, and gives nothing
 * for other layouts. readOnePicture collects the indices, the colour table and the transparent
 * index from the records. decodeGif then checks the table, expands the indices to RGB and, where
 * needed, alpha, and passes them with the colour map to rasterFromDecoded. The table is borrowed
 * from giflib's structure, so the GifMemoryFile has to stay open until the expansion is done.
 */
#include "imaging/GifPictureDecoder.h"

#include "imaging/DecodeProblem.h"
#include "imaging/DecodedPicture.h"
#include "imaging/GifMemoryFile.h"
#include "imaging/PictureLimits.h"

#include <gif_lib.h>

#include <algorithm>
#include <new>
#include <vector>

namespace glyphmason::imaging {

namespace {

// The picture's indices, row by row from the top, and its control block; read record by record so
// that nothing is allocated before its size has been checked against the screen. Nothing when the
// file holds more than one picture or one that does not fill the screen.
struct GifPicture {
    std::vector<GifPixelType> indices;
    // Points into giflib's file structure and is not owned here; null when the file has neither a
    // local nor a global map.
    const ColorMapObject* table = nullptr;
    int transparent = NO_TRANSPARENT_COLOR;
};

// Expects the screen size to have been checked against the picture limits, as decodeGif does
// before the call.
std::optional<GifPicture> readOnePicture(GifFileType* gif) {
    GifPicture picture;
    bool haveImage = false;
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    do {
        if (DGifGetRecordType(gif, &record) != GIF_OK) {
            return std::nullopt;
        }
        if (record == IMAGE_DESC_RECORD_TYPE) {
            // A second picture is refused before its descriptor is read.
            if (haveImage || DGifGetImageDesc(gif) != GIF_OK) {
                return std::nullopt;
            }
            haveImage = true;
            const GifImageDesc& place = gif->Image;
            // Equality with the screen, whose size is already within the limits, is what bounds
            // the allocation below.
            if (place.Left != 0 || place.Top != 0 || place.Width != gif->SWidth ||
                place.Height != gif->SHeight) {
                return std::nullopt;
            }
            const auto width = std::size_t(place.Width);
            picture.indices.resize(width * std::size_t(place.Height));
            // Interlaced rows come in four passes: every 8th from 0, every 8th from 4, every 4th from
            // 2, every 2nd from 1.
            const int starts[] = {0, 4, 2, 1};
            const int steps[] = {8, 8, 4, 2};
            // Each pass writes straight to its final rows. At height 10 the four interlaced passes
            // fill 0 and 8, then 4, then 2 and 6, then the odd rows; a plain picture takes one
            // pass with step 1.
            for (int pass = 0; pass < (place.Interlace ? 4 : 1); ++pass) {
                const int start = place.Interlace ? starts[pass] : 0;
                const int step = place.Interlace ? steps[pass] : 1;
                for (int y = start; y < place.Height; y += step) {
                    // The time is tested before each row, so a long picture stops partway and
                    // yields nothing.
                    if (decodeTimeExpired() ||
                        DGifGetLine(gif, picture.indices.data() + std::size_t(y) * width, place.Width) !=
                            GIF_OK) {
                        return std::nullopt;
                    }
                }
            }
            // The picture's own map takes precedence over the global one.
            picture.table = place.ColorMap != nullptr ? place.ColorMap : gif->SColorMap;
        } else if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) != GIF_OK) {
                return std::nullopt;
            }
            // The control block that counts is the one before the picture.
            if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && !haveImage) {
                GraphicsControlBlock control{};
                if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK) {
                    picture.transparent = control.TransparentColor;
                }
            }
            // Reads to the end of the extension, where giflib sets the block to null; stopping
            // earlier would leave the next record type to be read from extension data.
            while (block != nullptr) {
                if (DGifGetExtensionNext(gif, &block) != GIF_OK) {
                    return std::nullopt;
                }
            }
        }
    } while (record != TERMINATE_RECORD_TYPE);
    // A file can reach its terminator with extensions alone and no picture.
    if (!haveImage) {
        return std::nullopt;
    }
    return picture;
}

} // namespace

std::optional<Raster> decodeGif(const std::uint8_t* data, std::size_t size, int frame) {
    if (data == nullptr || frame != 0) {
        return std::nullopt;
    }
    const GifMemoryFile file(data, size);
    GifFileType* gif = file.get();
    // Negative sizes are raised to 0 before the cast, which would otherwise turn them into huge
    // unsigned values.
    if (gif == nullptr || !withinPictureLimits(std::uint64_t(std::max(gif->SWidth, 0)),
                                               std::uint64_t(std::max(gif->SHeight, 0)))) {
        return std::nullopt;
    }
    try {
        const std::optional<GifPicture> picture = readOnePicture(gif);
        if (!picture || picture->table == nullptr || picture->table->ColorCount <= 0 ||
            picture->table->ColorCount > 256) {
            return std::nullopt;
        }
        const int colours = picture->table->ColorCount;
        // A transparent index outside the table counts as none: with 4 colours, index 7 gives an
        // opaque picture.
        const int transparent = picture->transparent >= 0 && picture->transparent < colours
                                    ? picture->transparent
                                    : NO_TRANSPARENT_COLOR;
        DecodedPicture decoded;
        decoded.width = gif->SWidth;
        decoded.height = gif->SHeight;
        for (int i = 0; i < colours; ++i) {
            const GifColorType& entry = picture->table->Colors[i];
            decoded.colourMap.push_back(
                {Rgb{entry.Red, entry.Green, entry.Blue}, std::uint8_t(i == transparent ? 0 : 255)});
        }
        const std::size_t count = picture->indices.size();
        decoded.rgb.resize(count * 3);
        // Alpha stays empty for an opaque picture, and the loop below takes that emptiness as its
        // sign to write none.
        if (transparent != NO_TRANSPARENT_COLOR) {
            decoded.alpha.resize(count);
        }
        for (std::size_t i = 0; i < count; ++i) {
            const int index = picture->indices[i];
            // A pixel can name an entry the table lacks, as GIF codes have at least 2 bits even
            // for two colours. Such a file is refused here, whereas decodeGifFirstFrame moves the
            // pixel to the last entry.
            if (index >= colours) {
                return std::nullopt;
            }
            const Rgb colour = decoded.colourMap[std::size_t(index)].colour;
            decoded.rgb[i * 3] = colour.red;
            decoded.rgb[i * 3 + 1] = colour.green;
            decoded.rgb[i * 3 + 2] = colour.blue;
            if (!decoded.alpha.empty()) {
                decoded.alpha[i] = index == transparent ? 0 : 255;
            }
        }
        Raster raster = rasterFromDecoded(std::move(decoded));
        // One frame in total, with frame 0 shown; readOnePicture has already refused files with
        // more.
        raster.setFrameInfo(1, 0);
        return raster;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

} // namespace glyphmason::imaging
