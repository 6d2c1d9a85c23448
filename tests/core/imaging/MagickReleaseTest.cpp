#include "imaging/Codec.h"
#include "imaging/FormatCoders.h"
#include "imaging/MagickCodec.h"
#include "support/Pictures.h"

#include <Magick++.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __lsan_do_recoverable_leak_check();
#endif

namespace glyphmason::imaging {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes encoded(ImageFormat format) {
    const std::optional<Bytes> bytes = encodePicture(testing::distinctColours(8, 6), format);
    EXPECT_TRUE(bytes.has_value());
    return bytes.value_or(Bytes{});
}

// The kinds of damage that take ImageMagick's readers down their error paths, as the fuzz replays
// found them: a bitmap header of a size no version has, an icon entry past the end of the file, a GIF
// and a PCX cut short.
std::vector<std::pair<ImageFormat, Bytes>> damagedFiles() {
    Bytes oddHeader = encoded(ImageFormat::Bmp);
    oddHeader[14] = 42;
    Bytes entryOutside = encoded(ImageFormat::Ico);
    entryOutside[18 + 3] = 4;
    Bytes cutGif = encoded(ImageFormat::Gif);
    cutGif.resize(cutGif.size() / 2);
    Bytes cutPcx = encoded(ImageFormat::Pcx);
    cutPcx.resize(200);
    return {{ImageFormat::Bmp, oddHeader},
            {ImageFormat::Ico, entryOutside},
            {ImageFormat::Gif, cutGif},
            {ImageFormat::Pcx, cutPcx}};
}

MagickCore::MagickSizeType pixelCacheBytes() {
    return MagickCore::GetMagickResource(MagickCore::MemoryResource);
}

// ImageMagick counts the memory of every pixel cache it holds; once our reading is done, each image we
// read, whole or damaged, is released, so the count is back where it was. (What ImageMagick leaves of
// its own on a damaged file's error path is named in scripts/lsan-libraries.supp; everything else
// leaked fails the sanitizer build here.)
TEST(MagickRelease, EveryImageReadIsReleasedWholeOrDamaged) {
    const std::vector<std::pair<ImageFormat, Bytes>> damaged = damagedFiles();
    const Bytes whole = encoded(ImageFormat::Gif);
    const FormatCoder& gif = *coderFor(ImageFormat::Gif);
    ASSERT_TRUE(decodeWithMagick(whole.data(), whole.size(), gif, 0).has_value());
    const MagickCore::MagickSizeType before = pixelCacheBytes();
    {
        Magick::Image held(Magick::Blob(whole.data(), whole.size()));
        EXPECT_GT(pixelCacheBytes(), before) << "the count follows the images held";
    }
    for (int round = 0; round < 3; ++round) {
        for (const auto& [format, bytes] : damaged) {
            const FormatCoder& coder = *coderFor(format);
            // Whatever part of a damaged file ImageMagick still delivers is released with the rest.
            static_cast<void>(decodeWithMagick(bytes.data(), bytes.size(), coder, 0));
            if (coder.hasFrames) {
                static_cast<void>(decodeFramesWithMagick(bytes.data(), bytes.size(), coder));
            }
        }
        EXPECT_TRUE(decodeWithMagick(whole.data(), whole.size(), gif, 0).has_value());
        EXPECT_EQ(decodeFramesWithMagick(whole.data(), whole.size(), gif).size(), 1U);
    }
    EXPECT_EQ(pixelCacheBytes(), before);
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#endif
}

} // namespace
} // namespace glyphmason::imaging
