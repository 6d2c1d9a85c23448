#include "imaging/GifDecoder.h"

#include "imaging/DecodedPicture.h"
#include "imaging/PictureLimits.h"

#include <gif_lib.h>

#include <cstring>
#include <new>

namespace glyphmason::imaging {

namespace {

struct ByteSource {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t offset;
};

int readFromSource(GifFileType* gif, GifByteType* out, int length) {
    auto* source = static_cast<ByteSource*>(gif->UserData);
    const std::size_t wanted = length < 0 ? 0 : std::size_t(length);
    const std::size_t given = std::min(wanted, source->size - source->offset);
    std::memcpy(out, source->data + source->offset, given);
    source->offset += given;
    return int(given);
}

// Closes giflib's file when the scope ends.
class GifFile {
public:
    explicit GifFile(ByteSource* source) {
        int error = 0;
        gif_ = DGifOpen(source, readFromSource, &error);
    }
    ~GifFile() {
        if (gif_ != nullptr) {
            int error = 0;
            DGifCloseFile(gif_, &error);
        }
    }
    GifFile(const GifFile&) = delete;
    GifFile& operator=(const GifFile&) = delete;

    GifFileType* get() const { return gif_; }

private:
    GifFileType* gif_ = nullptr;
};

} // namespace

std::optional<Raster> decodeGif(const std::uint8_t* data, std::size_t size, int frame) {
    if (data == nullptr || frame != 0) {
        return std::nullopt;
    }
    ByteSource source{data, size, 0};
    const GifFile file(&source);
    GifFileType* gif = file.get();
    if (gif == nullptr || !withinPictureLimits(std::uint64_t(std::max(gif->SWidth, 0)),
                                               std::uint64_t(std::max(gif->SHeight, 0)))) {
        return std::nullopt;
    }
    if (DGifSlurp(gif) != GIF_OK || gif->ImageCount != 1) {
        return std::nullopt;
    }
    const SavedImage& image = gif->SavedImages[0];
    const GifImageDesc& place = image.ImageDesc;
    const ColorMapObject* table = place.ColorMap != nullptr ? place.ColorMap : gif->SColorMap;
    if (place.Left != 0 || place.Top != 0 || place.Width != gif->SWidth || place.Height != gif->SHeight ||
        table == nullptr || table->ColorCount <= 0 || table->ColorCount > 256 ||
        image.RasterBits == nullptr) {
        return std::nullopt;
    }
    GraphicsControlBlock control{};
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    if (DGifSavedExtensionToGCB(gif, 0, &control) != GIF_OK) {
        control.TransparentColor = NO_TRANSPARENT_COLOR;
    }
    const int colours = table->ColorCount;
    const int transparent = control.TransparentColor >= 0 && control.TransparentColor < colours
                                ? control.TransparentColor
                                : NO_TRANSPARENT_COLOR;
    try {
        DecodedPicture decoded;
        decoded.width = place.Width;
        decoded.height = place.Height;
        for (int i = 0; i < colours; ++i) {
            const GifColorType& entry = table->Colors[i];
            decoded.colourMap.push_back(
                {Rgb{entry.Red, entry.Green, entry.Blue}, std::uint8_t(i == transparent ? 0 : 255)});
        }
        const std::size_t count = std::size_t(place.Width) * std::size_t(place.Height);
        decoded.rgb.resize(count * 3);
        if (transparent != NO_TRANSPARENT_COLOR) {
            decoded.alpha.resize(count);
        }
        for (std::size_t i = 0; i < count; ++i) {
            const int index = image.RasterBits[i];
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
        raster.setFrameInfo(1, 0);
        return raster;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

} // namespace glyphmason::imaging
