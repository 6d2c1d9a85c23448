/*
 * Chooses between ImageMagick and the program's own codecs, and runs the latter. The two size and
 * content checks decide when ImageMagick is passed over, while the two format checks tell whether
 * a codec exists here at all. Decoding and encoding then dispatch on the format alone and answer
 * with nothing for one they do not list. No state is kept between calls, so each decode starts
 * again from the caller's bytes.
 */
#include "imaging/WideCodecs.h"

#include "imaging/GifDecoder.h"
#include "imaging/Jpeg2000Codec.h"
#include "imaging/JpegCodec.h"
#include "imaging/MagickCodec.h"
#include "imaging/OwnEncoders.h"
#include "imaging/PcxCodec.h"
#include "imaging/PgxDecoder.h"
#include "imaging/PnmCodec.h"
#include "imaging/SunRasterCodec.h"
#include "imaging/TgaCodec.h"
#include "imaging/TiffCodec.h"
#include "imaging/WbmpCodec.h"

namespace glyphmason::imaging {

// One side past the limit is enough, and a side exactly at it still counts as within: with a limit
// of 16000, 16000 x 16000 gives false and 16001 x 1 gives true.
bool beyondMagick(std::uint64_t width, std::uint64_t height) {
    const std::uint64_t limit = magickSideLimit();
    return width > limit || height > limit;
}

bool readOwnFirst(const std::uint8_t* data, std::size_t size, ImageFormat format) {
    if (format == ImageFormat::Ras) {
        return statesMoreThanItHolds(data, size);
    }
    if (format != ImageFormat::Pnm) {
        return false;
    }
    // Without a size from pnmSize the answer is false, so such bytes do not go to our own reader
    // first.
    const std::optional<std::pair<std::uint64_t, std::uint64_t>> stated = pnmSize(data, size);
    return stated && beyondMagick(stated->first, stated->second);
}

// These are the formats decodeWide dispatches on; a format added to one needs adding to the other.
bool hasWideDecoder(ImageFormat format) {
    switch (format) {
    case ImageFormat::Gif:
    case ImageFormat::Jpeg:
    case ImageFormat::Tiff:
    case ImageFormat::Tga:
    case ImageFormat::Pcx:
    case ImageFormat::Pnm:
    case ImageFormat::Ras:
    case ImageFormat::Wbmp:
    case ImageFormat::Jp2:
    case ImageFormat::Jpc:
    case ImageFormat::Pgx:
        return true;
    default:
        return false;
    }
}

bool hasWideEncoder(ImageFormat format) {
    // The formats of our own encoders are written by them at every size.
    return hasWideDecoder(format) && !hasOwnEncoder(format);
}

std::optional<Raster> decodeWide(const std::uint8_t* data, std::size_t size, ImageFormat format, int frame) {
    if (format == ImageFormat::Tiff) {
        return decodeTiff(data, size, frame);
    }
    if (format == ImageFormat::Gif) {
        return decodeGifFrame(data, size, frame);
    }
    // Only TIFF and GIF take a frame number; the formats below hold a single picture, so any other
    // frame is refused rather than answered with frame 0.
    if (frame != 0) {
        return std::nullopt;
    }
    switch (format) {
    case ImageFormat::Jpeg:
        return decodeJpeg(data, size);
    case ImageFormat::Tga:
        return decodeTga(data, size);
    case ImageFormat::Pcx:
        return decodePcx(data, size);
    case ImageFormat::Pnm:
        return decodePnm(data, size);
    case ImageFormat::Ras:
        return decodeSunRaster(data, size);
    case ImageFormat::Wbmp:
        return decodeWbmp(data, size);
    case ImageFormat::Jp2:
        return decodeJpeg2000(data, size, Jpeg2000Form::File);
    case ImageFormat::Jpc:
        return decodeJpeg2000(data, size, Jpeg2000Form::CodeStream);
    case ImageFormat::Pgx:
        return decodePgx(data, size);
    default:
        return std::nullopt;
    }
}

bool decodeWideFrames(const std::uint8_t* data, std::size_t size, ImageFormat format,
                      const std::function<void(Raster&&)>& eachFrame) {
    // A GIF frame is drawn over the ones before it: one pass composes them all.
    if (format == ImageFormat::Gif) {
        return decodeGifFrames(data, size, eachFrame);
    }
    std::optional<Raster> picture = decodeWide(data, size, format, 0);
    if (!picture) {
        return false;
    }
    // Read before the move below hands the raster's contents away. A count of 0 or 1 skips the
    // loop; a count of 3 decodes frames 1 and 2 as well, each from the bytes anew.
    const int frameCount = picture->frameCount();
    eachFrame(std::move(*picture));
    for (int frame = 1; frame < frameCount; ++frame) {
        std::optional<Raster> next = decodeWide(data, size, format, frame);
        if (!next) {
            return false;
        }
        eachFrame(std::move(*next));
    }
    return true;
}

// A format that gains a decoder also passes hasWideEncoder unless it has its own encoder, and then
// needs a case here.
std::optional<std::vector<std::uint8_t>> encodeWide(const Raster& raster, ImageFormat format) {
    switch (format) {
    case ImageFormat::Jpeg:
        return encodeJpeg(raster);
    case ImageFormat::Pcx:
        return encodePcx(raster);
    case ImageFormat::Pnm:
        return encodePnm(raster);
    case ImageFormat::Ras:
        return encodeSunRaster(raster);
    case ImageFormat::Jp2:
        return encodeJpeg2000(raster, Jpeg2000Form::File);
    case ImageFormat::Jpc:
        return encodeJpeg2000(raster, Jpeg2000Form::CodeStream);
    default:
        return std::nullopt;
    }
}

} // namespace glyphmason::imaging
