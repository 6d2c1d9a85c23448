#include "imaging/OwnDecoders.h"

#include "imaging/BmpDecoder.h"
#include "imaging/GifPictureDecoder.h"
#include "imaging/IcoDecoder.h"
#include "imaging/TgaCodec.h"

namespace glyphmason::imaging {

std::optional<Raster> decodeOwn(const std::uint8_t* data, std::size_t size, ImageFormat format, int frame) {
    switch (format) {
    case ImageFormat::Bmp: {
        // A bitmap has no frames: only frame 0 exists.
        if (frame != 0) {
            return std::nullopt;
        }
        std::optional<Raster> raster = decodeBmp(data, size);
        if (raster) {
            raster->setFrameInfo(0, 0);
        }
        return raster;
    }
    case ImageFormat::Ico:
        return decodeIco(data, size, frame);
    case ImageFormat::Gif:
        return decodeGif(data, size, frame);
    case ImageFormat::Tga: {
        // ImageMagick 6.9 reads a TGA's rows top-down whatever its header says, so the usual bottom-up
        // file comes out upside down; ours follows the header. Targa has no frames.
        if (frame != 0) {
            return std::nullopt;
        }
        std::optional<Raster> raster = decodeTga(data, size);
        if (raster) {
            raster->setFrameInfo(0, 0);
        }
        return raster;
    }
    default:
        return std::nullopt;
    }
}

} // namespace glyphmason::imaging
