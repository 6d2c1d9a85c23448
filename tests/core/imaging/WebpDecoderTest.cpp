/*
 * Encodes small pictures with libwebp at run time and checks what the decoder makes of them. Both
 * helpers encode losslessly, so colours can be compared exactly. Still and animated files go
 * through decodeBytes, with a frame number counted from 0, while the refusal test calls decodeWebp
 * directly.
 */
#include "imaging/WebpDecoder.h"
#include "imaging/Codec.h"

#include <gtest/gtest.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace glyphmason::imaging {
namespace {

using Bytes = std::vector<std::uint8_t>;

// 3 x 2: red, green, blue over half-transparent yellow, clear, white.
const Bytes rgbaPixels{255, 0,   0, 255, 0, 255, 0, 255, 0,   0,   255, 255,
                       255, 255, 0, 128, 0, 0,   0, 0,   255, 255, 255, 255};

Bytes losslessWebp(const Bytes& pixels, bool withAlpha, int width, int height) {
    std::uint8_t* out = nullptr;
    // The stride is in bytes, so it is four or three times the width. libwebp allocates the output
    // buffer and the caller must release it with WebPFree.
    const std::size_t size = withAlpha ? WebPEncodeLosslessRGBA(pixels.data(), width, height, width * 4, &out)
                                       : WebPEncodeLosslessRGB(pixels.data(), width, height, width * 3, &out);
    Bytes file(out, out + size);
    WebPFree(out);
    // A size of 0 means that encoding failed. The check comes after the copy, which is then empty,
    // and after the free, so the buffer is released on this path too.
    if (size == 0) {
        throw std::runtime_error("WebP encoding failed");
    }
    return file;
}

// An animation of whole 2 x 2 frames, each one colour, lossless.
Bytes animatedWebp(const std::vector<Rgb>& frames) {
    WebPAnimEncoderOptions options;
    WebPConfig config;
    // These calls return 0 when the headers and the linked library have incompatible versions.
    if (WebPAnimEncoderOptionsInit(&options) == 0 || WebPConfigInit(&config) == 0) {
        throw std::runtime_error("libwebp version");
    }
    config.lossless = 1;
    WebPAnimEncoder* encoder = WebPAnimEncoderNew(2, 2, &options);
    int timestamp = 0;
    for (const Rgb colour : frames) {
        Bytes rgba;
        for (int i = 0; i < 4; ++i) {
            rgba.insert(rgba.end(), {colour.red, colour.green, colour.blue, 255});
        }
        WebPPicture picture;
        WebPPictureInit(&picture);
        picture.width = 2;
        picture.height = 2;
        // Set before the import because it selects the storage: ARGB keeps each pixel exact, while
        // YUV would lose colour detail.
        picture.use_argb = 1;
        // The stride of 8 is two pixels of four bytes.
        WebPPictureImportRGBA(&picture, rgba.data(), 8);
        WebPAnimEncoderAdd(encoder, &picture, timestamp, &config);
        WebPPictureFree(&picture);
        timestamp += 100;
    }
    // A null frame ends the animation, and its timestamp gives the last frame its duration: three
    // frames start at 0, 100 and 200 ms and end at 300.
    WebPAnimEncoderAdd(encoder, nullptr, timestamp, nullptr);
    WebPData data;
    WebPDataInit(&data);
    WebPAnimEncoderAssemble(encoder, &data);
    // Copied before WebPDataClear, which frees the assembled bytes.
    Bytes file(data.bytes, data.bytes + data.size);
    WebPDataClear(&data);
    WebPAnimEncoderDelete(encoder);
    return file;
}

TEST(WebpDecoder, KeepsColoursAndAlpha) {
    const Bytes file = losslessWebp(rgbaPixels, true, 3, 2);

    const std::optional<Raster> picture = decodeBytes(file.data(), file.size(), ImageFormat::Webp);

    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width(), 3);
    EXPECT_EQ(picture->height(), 2);
    EXPECT_EQ(picture->type(), ImageFormat::Webp);
    EXPECT_EQ(picture->frameCount(), 1);
    ASSERT_TRUE(picture->hasAlpha());
    for (int i = 0; i < 6; ++i) {
        const int x = i % 3;
        const int y = i / 3;
        const std::uint8_t* expected = &rgbaPixels[std::size_t(i) * 4];
        EXPECT_EQ(picture->alphaAt(x, y), expected[3]) << i;
        // A lossless encoder may change the colour under alpha 0, so at the clear pixel (i = 4, at
        // x 1, y 1) only the alpha is compared.
        if (expected[3] != 0) {
            EXPECT_EQ(picture->pixel(x, y), (Rgb{expected[0], expected[1], expected[2]})) << i;
        }
    }
}

TEST(WebpDecoder, AnOpaqueFileHasNoAlphaPlane) {
    const Bytes rgb{10, 20, 30, 40, 50, 60};
    const Bytes file = losslessWebp(rgb, false, 2, 1);

    const std::optional<Raster> picture = decodeBytes(file.data(), file.size(), ImageFormat::Webp);

    ASSERT_TRUE(picture.has_value());
    EXPECT_FALSE(picture->hasAlpha());
    EXPECT_EQ(picture->pixel(0, 0), (Rgb{10, 20, 30}));
    EXPECT_EQ(picture->pixel(1, 0), (Rgb{40, 50, 60}));
}

TEST(WebpDecoder, ChoosesAFrameOfAnAnimation) {
    const Bytes file = animatedWebp({{255, 0, 0}, {0, 0, 255}, {0, 255, 0}});

    const std::optional<Raster> first = decodeBytes(file.data(), file.size(), ImageFormat::Webp, 0);
    const std::optional<Raster> third = decodeBytes(file.data(), file.size(), ImageFormat::Webp, 2);

    ASSERT_TRUE(first.has_value());
    ASSERT_TRUE(third.has_value());
    EXPECT_EQ(first->frameCount(), 3);
    EXPECT_EQ(third->frame(), 2);
    EXPECT_EQ(first->pixel(1, 1), (Rgb{255, 0, 0}));
    EXPECT_EQ(third->pixel(1, 1), (Rgb{0, 255, 0}));
    // Three frames are numbered 0 to 2, so 3 is the first one past the end.
    EXPECT_FALSE(decodeBytes(file.data(), file.size(), ImageFormat::Webp, 3).has_value());
}

TEST(WebpDecoder, RefusesWhatIsNoWebp) {
    const Bytes file = losslessWebp(rgbaPixels, true, 3, 2);
    // A RIFF container like WebP, but of the WAVE kind, so checking the first four bytes alone
    // would not be enough.
    const Bytes text{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};

    EXPECT_FALSE(decodeWebp(text.data(), text.size(), 0).has_value());
    EXPECT_FALSE(decodeWebp(file.data(), file.size() / 2, 0).has_value());
    // The file is intact here; only the negative frame number causes the refusal.
    EXPECT_FALSE(decodeWebp(file.data(), file.size(), -1).has_value());
    EXPECT_FALSE(decodeWebp(nullptr, 0, 0).has_value());
}

} // namespace
} // namespace glyphmason::imaging
