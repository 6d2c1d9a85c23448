/*
 * Hands a picture to the encoder of its format and returns that encoder's answer unchanged. The
 * formats are listed twice, in hasOwnEncoder and in the switch of encodeOwn, and the two lists
 * must stay equal.
 */
#include "imaging/OwnEncoders.h"

#include "imaging/BmpEncoder.h"
#include "imaging/GifEncoder.h"
#include "imaging/IcoEncoder.h"
#include "imaging/PgxEncoder.h"
#include "imaging/PngCodec.h"
#include "imaging/TgaCodec.h"
#include "imaging/TiffCodec.h"
#include "imaging/WbmpCodec.h"

namespace glyphmason::imaging {

bool hasOwnEncoder(ImageFormat format) {
    return format == ImageFormat::Png || format == ImageFormat::Bmp || format == ImageFormat::Pgx ||
           format == ImageFormat::Gif || format == ImageFormat::Ico || format == ImageFormat::Tiff ||
           format == ImageFormat::Tga || format == ImageFormat::Wbmp;
}

std::optional<std::vector<std::uint8_t>> encodeOwn(const Raster& raster, ImageFormat format,
                                                   FileLayout layout, const EncodeProgress& progress) {
    switch (format) {
    case ImageFormat::Png:
        return encodePng(raster, layout, progress);
    case ImageFormat::Bmp:
        return encodeBmp(raster, layout);
    case ImageFormat::Pgx:
        return encodePgx(raster);
    case ImageFormat::Gif:
        // GIF, like PGX and WBMP, is not given the layout, so a strip and a plain picture take the
        // same path.
        return encodeGif(raster);
    case ImageFormat::Ico:
        return encodeIco(raster, layout);
    case ImageFormat::Tiff:
        return encodeTiff(raster, layout);
    case ImageFormat::Tga:
        return encodeTga(raster, layout);
    case ImageFormat::Wbmp:
        return encodeWbmp(raster);
    // Jpeg, for example, ends here with the same empty result as a refused picture; only
    // hasOwnEncoder tells the two apart.
    default:
        return std::nullopt;
    }
}

} // namespace glyphmason::imaging
