// Our own BMP code writes what the program makes; the bytes here describe such a picture (file layout,
// size, depth, palette, alpha, transparency, pixels), which is written as BMP and read back. The file must
// decode to the same size, and the writer must never read outside the picture.
#include "FuzzBudgets.h"
#include "imaging/Codec.h"
#include "imaging/OwnEncoders.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

using namespace glyphmason;

// Takes the next byte, 0 once the input is used up.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t next() { return offset_ < size_ ? data_[offset_++] : 0; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t offset_ = 0;
};

imaging::Raster pictureOf(ByteReader& bytes) {
    static constexpr int depths[] = {1, 4, 8, 24};
    const int width = 1 + bytes.next() % 64;
    const int height = 1 + bytes.next() % 64;
    const std::uint8_t shape = bytes.next();
    imaging::Raster picture = imaging::Raster::create(width, height, depths[shape % 4]);
    if (picture.isIndexed()) {
        std::vector<imaging::Rgb> palette(std::size_t(1) << picture.bitsPerPixel());
        for (imaging::Rgb& entry : palette) {
            entry = {bytes.next(), bytes.next(), bytes.next()};
        }
        picture.setPalette(palette);
    }
    if (shape & 4) {
        picture.createOpaqueAlpha();
    }
    if (shape & 8) {
        picture.setTransparentIndex(bytes.next() % (picture.isIndexed() ? 1 << picture.bitsPerPixel() : 256));
        picture.setTransparentColour({bytes.next(), bytes.next(), bytes.next()});
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (picture.isIndexed()) {
                picture.setIndex(x, y, std::uint8_t(bytes.next() % (1 << picture.bitsPerPixel())));
            } else {
                picture.setPixel(x, y, {bytes.next(), bytes.next(), bytes.next()});
            }
            if (picture.hasAlpha()) {
                picture.setAlphaAt(x, y, bytes.next());
            }
        }
    }
    return picture;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool budgets = fuzzing::useFuzzBudgets();
    static_cast<void>(budgets);
    static constexpr imaging::FileLayout layouts[] = {
        imaging::FileLayout::Picture, imaging::FileLayout::Strip, imaging::FileLayout::StripWithAlpha};
    ByteReader bytes(data, size);
    const imaging::FileLayout layout = layouts[bytes.next() % 3];
    const imaging::Raster picture = pictureOf(bytes);
    const std::optional<std::vector<std::uint8_t>> file =
        imaging::encodeOwn(picture, imaging::ImageFormat::Bmp, layout);
    if (!file) {
        std::abort();
    }
    const std::optional<imaging::Raster> read =
        imaging::decodeBytes(file->data(), file->size(), imaging::ImageFormat::Bmp);
    if (!read || read->width() != picture.width() || read->height() != picture.height()) {
        std::abort();
    }
    return 0;
}
