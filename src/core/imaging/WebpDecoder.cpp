/*
 * Decodes one frame of a WebP file by playing its animation up to that frame. The header is
 * checked against the picture limits before a decoder is made, and the canvas and frame count
 * again before a frame is decoded. The finished canvas is copied into separate colour and alpha
 * planes, from which the Raster is built.
 */
#include "imaging/WebpDecoder.h"

#include "imaging/DecodeProblem.h"
#include "imaging/DecodedPicture.h"
#include "imaging/PictureLimits.h"

#include <webp/decode.h>
#include <webp/demux.h>

#include <algorithm>
#include <memory>

namespace glyphmason::imaging {

namespace {

struct DecoderRelease {
    void operator()(WebPAnimDecoder* decoder) const { WebPAnimDecoderDelete(decoder); }
};

// Splits the interleaved pixels into planes. Without alpha that plane stays empty. The copy is
// needed because the canvas belongs to the decoder and goes with it.
DecodedPicture pictureFromRgba(const std::uint8_t* rgba, int width, int height, bool withAlpha) {
    DecodedPicture decoded;
    decoded.width = width;
    decoded.height = height;
    const std::size_t count = std::size_t(width) * std::size_t(height);
    decoded.rgb.resize(count * 3);
    if (withAlpha) {
        decoded.alpha.resize(count);
    }
    for (std::size_t i = 0; i < count; ++i) {
        decoded.rgb[i * 3] = rgba[i * 4];
        decoded.rgb[i * 3 + 1] = rgba[i * 4 + 1];
        decoded.rgb[i * 3 + 2] = rgba[i * 4 + 2];
        if (withAlpha) {
            decoded.alpha[i] = rgba[i * 4 + 3];
        }
    }
    return decoded;
}

} // namespace

std::optional<Raster> decodeWebp(const std::uint8_t* data, std::size_t size, int frame) {
    if (data == nullptr || size == 0 || frame < 0) {
        return std::nullopt;
    }
    WebPBitstreamFeatures features{};
    // Raising a negative side to 0 keeps it from wrapping to a huge unsigned number.
    if (WebPGetFeatures(data, size, &features) != VP8_STATUS_OK ||
        !withinPictureLimits(std::uint64_t(std::max(features.width, 0)),
                             std::uint64_t(std::max(features.height, 0)))) {
        return std::nullopt;
    }
    WebPAnimDecoderOptions options;
    if (WebPAnimDecoderOptionsInit(&options) == 0) {
        return std::nullopt;
    }
    // Straight, not premultiplied, alpha: the alpha plane is kept apart from the colours.
    options.color_mode = MODE_RGBA;
    options.use_threads = 0;
    const WebPData bytes{data, size};
    // The decoder reads from the caller's bytes without copying them, so they must stay unchanged
    // until it is deleted at return.
    const std::unique_ptr<WebPAnimDecoder, DecoderRelease> decoder(WebPAnimDecoderNew(&bytes, &options));
    WebPAnimInfo info{};
    // Frames count from 0: a file of three accepts 0 to 2. The null test comes first because the
    // info call needs a decoder.
    if (!decoder || WebPAnimDecoderGetInfo(decoder.get(), &info) == 0 ||
        !withinPictureLimits(info.canvas_width, info.canvas_height) || info.frame_count > maxMagickFrames ||
        std::uint32_t(frame) >= info.frame_count) {
        return std::nullopt;
    }
    // Frames are composed one upon the other, so reaching a frame means decoding those before it.
    std::uint8_t* canvas = nullptr;
    for (int decoded = 0; decoded <= frame; ++decoded) {
        int timestamp = 0;
        // The time budget is tested before each frame, so a late frame in a long animation can
        // fail where an early one succeeds. Frame 2 takes three passes, each replacing the canvas
        // contents.
        if (decodeTimeExpired() || WebPAnimDecoderGetNext(decoder.get(), &canvas, &timestamp) == 0) {
            return std::nullopt;
        }
    }
    // An animation gets the alpha plane whatever the features say, since its frames may leave part
    // of the canvas uncovered.
    Raster raster = rasterFromDecoded(pictureFromRgba(canvas, int(info.canvas_width), int(info.canvas_height),
                                                      features.has_alpha != 0 || info.frame_count > 1));
    raster.setFrameInfo(int(info.frame_count), frame);
    return raster;
}

} // namespace glyphmason::imaging
