/*
 * Writes a picture as a single-frame GIF into a byte vector. encodeGif takes an indexed picture
 * without transparency as it is and has gifQuantisedPicture rebuild the rest, then pads the colour
 * table and opens giflib on the vector. writeFrame issues the blocks in the order the format
 * needs, and giflib passes its output to appendToBuffer. The vector is complete only once the file
 * has been closed.
 */
#include "imaging/GifEncoder.h"

#include "imaging/FileColours.h"
#include "imaging/GifPalette.h"
#include "imaging/PictureLimits.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <memory>
#include <new>

namespace glyphmason::imaging {

namespace {

constexpr int maxGifSide = 65535;

// giflib's output callback: a count other than `length` tells giflib that the write failed.
int appendToBuffer(GifFileType* gif, const GifByteType* data, int length) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    try {
        bytes->insert(bytes->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        // The exception must not travel through giflib's C frames, so a full memory becomes a
        // failed write.
        return 0;
    }
    return length;
}

// giflib allocates the map, so giflib has to free it; the screen descriptor keeps a copy of its
// own.
struct MapRelease {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

// Stops at the first failure and leaves `gif` open: closing it is the caller's task.
bool writeFrame(GifFileType* gif, const Raster& picture, const ColorMapObject* map, int bits) {
    if (EGifPutScreenDesc(gif, picture.width(), picture.height(), bits, 0, map) == GIF_ERROR) {
        return false;
    }
    if (picture.isTransparent()) {
        // A graphic control block: no disposal, no delay, the transparent index.
        const std::array<GifByteType, 4> control{0x01, 0, 0, GifByteType(picture.transparentIndex())};
        EGifSetGifVersion(gif, true);
        if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(control.size()), control.data()) == GIF_ERROR) {
            return false;
        }
    }
    if (EGifPutImageDesc(gif, 0, 0, picture.width(), picture.height(), false, nullptr) == GIF_ERROR) {
        return false;
    }
    // EGifPutLine takes a mutable row, so each row is copied out of the const picture first.
    std::vector<GifPixelType> row(std::size_t(picture.width()));
    for (int y = 0; y < picture.height(); ++y) {
        const std::uint8_t* indices = picture.pixels().data() + std::size_t(y) * row.size();
        std::copy_n(indices, row.size(), row.begin());
        if (EGifPutLine(gif, row.data(), int(row.size())) == GIF_ERROR) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<std::vector<std::uint8_t>> encodeGif(const Raster& raster) {
    if (!raster.isValid() || raster.width() > maxGifSide || raster.height() > maxGifSide ||
        !withinPictureLimits(std::uint64_t(raster.width()), std::uint64_t(raster.height()))) {
        return std::nullopt;
    }
    try {
        // An empty alpha plane counts as opaque here, since all_of holds for no elements.
        const bool ownPalette =
            raster.isIndexed() && std::all_of(raster.alpha().begin(), raster.alpha().end(),
                                              [](std::uint8_t a) { return a == 255; });
        const std::optional<Raster> made =
            ownPalette ? std::nullopt : std::optional<Raster>(gifQuantisedPicture(raster));
        const Raster& picture = ownPalette ? raster : *made;
        const std::vector<Rgb> table = fileColourTable(picture);
        // An indexed strip keeps the depth it was made at, as a table of that many entries.
        int bits = raster.isIndexed() ? std::max(1, int(raster.bitsPerPixel())) : 1;
        // A 24-bit picture of 5 colours goes from 1 bit to 3, giving 8 entries; a 4-bit strip of 5
        // colours stays at 16.
        while ((std::size_t(1) << unsigned(bits)) < table.size()) {
            ++bits;
        }
        // giflib accepts only tables whose size is a power of two; the unused entries are black.
        std::vector<GifColorType> colours(std::size_t(1) << unsigned(bits), GifColorType{0, 0, 0});
        for (std::size_t i = 0; i < table.size(); ++i) {
            colours[i] = GifColorType{table[i].red, table[i].green, table[i].blue};
        }
        const std::unique_ptr<ColorMapObject, MapRelease> map(
            GifMakeMapObject(int(colours.size()), colours.data()));
        std::vector<std::uint8_t> bytes;
        int error = 0;
        GifFileType* gif = EGifOpen(&bytes, appendToBuffer, &error);
        // The map can fail after the file was opened, and then the file still has to be closed.
        if (gif == nullptr || !map) {
            if (gif != nullptr) {
                EGifCloseFile(gif, &error);
            }
            return std::nullopt;
        }
        const bool written = writeFrame(gif, picture, map.get(), bits);
        // Closing writes the trailer and frees the file's structure in every case.
        if (EGifCloseFile(gif, &error) == GIF_ERROR || !written) {
            return std::nullopt;
        }
        return bytes;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

} // namespace glyphmason::imaging
