#include "imaging/OwnEncoders.h"

#include "imaging/BmpEncoder.h"
#include "imaging/PgxEncoder.h"
#include "imaging/PngCodec.h"

namespace glyphmason::imaging {

bool hasOwnEncoder(ImageFormat format) {
    return format == ImageFormat::Png || format == ImageFormat::Bmp || format == ImageFormat::Pgx;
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
    default:
        return std::nullopt;
    }
}

} // namespace glyphmason::imaging
