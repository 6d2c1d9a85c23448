#include "imaging/FormatLimits.h"

#include "imaging/MagickCodec.h"
#include "imaging/PictureLimits.h"

#include <array>

namespace glyphmason::imaging {

namespace {

struct FormatLimit {
    ImageFormat format;
    // With its article, as a message names it: "an ICO".
    const char* name;
    std::uint64_t maxSide;
    bool transparency;
};

// Sides: what the header's fields can state (GIF and TGA 16 bits, ICO one byte with 0 for 256, JPEG
// libjpeg's 65500, PCX a 16-bit count of the bytes of a row, which must be even); `unbounded` where
// only our memory budget bounds them; `magickOnly` where ImageMagick alone reads or writes the format
// for us, so that its side limit holds.
constexpr std::uint64_t unbounded = std::uint64_t(maxPictureSide);
constexpr std::uint64_t magickOnly = 0;
constexpr std::array formatLimits{
    FormatLimit{ImageFormat::Bmp, "a BMP", unbounded, false},
    FormatLimit{ImageFormat::Gif, "a GIF", 65535, true},
    FormatLimit{ImageFormat::Jpeg, "a JPEG", 65500, false},
    FormatLimit{ImageFormat::Png, "a PNG", unbounded, true},
    FormatLimit{ImageFormat::Ico, "an ICO", 256, true},
    FormatLimit{ImageFormat::Tiff, "a TIFF", unbounded, true},
    FormatLimit{ImageFormat::Tga, "a TGA", 65535, true},
    FormatLimit{ImageFormat::Pcx, "a PCX", 65534, false},
    FormatLimit{ImageFormat::Wbmp, "a WBMP", unbounded, false},
    FormatLimit{ImageFormat::Wmf, "a WMF", magickOnly, false},
    FormatLimit{ImageFormat::Jp2, "a JPEG 2000", unbounded, true},
    FormatLimit{ImageFormat::Jpc, "a JPEG 2000", unbounded, true},
    FormatLimit{ImageFormat::Pgx, "a PGX", unbounded, false},
    FormatLimit{ImageFormat::Pnm, "a PNM", unbounded, false},
    FormatLimit{ImageFormat::Ras, "a Sun raster", unbounded, false},
};

const FormatLimit* limitOf(ImageFormat format) {
    for (const FormatLimit& limit : formatLimits) {
        if (limit.format == format) {
            return &limit;
        }
    }
    return nullptr;
}

} // namespace

std::uint64_t maxFileSide(ImageFormat format) {
    const FormatLimit* limit = limitOf(format);
    if (limit == nullptr) {
        return 0;
    }
    return limit->maxSide == magickOnly ? magickSideLimit() : limit->maxSide;
}

std::optional<std::string> sizeRefusal(ImageFormat format, std::uint64_t width, std::uint64_t height) {
    const FormatLimit* limit = limitOf(format);
    if (limit == nullptr) {
        return "the format cannot be written";
    }
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    const std::uint64_t side = maxFileSide(format);
    if (width > side || height > side) {
        return std::string(limit->name) + " picture holds at most " + std::to_string(side) +
               " pixels a side, the strip would be " + size;
    }
    if (!withinPictureLimits(width, height)) {
        return "the strip would be " + size + " pixels, more than the " + std::to_string(maxPictureArea) +
               " pixels a picture may hold";
    }
    return std::nullopt;
}

bool keepsTransparency(ImageFormat format) {
    const FormatLimit* limit = limitOf(format);
    return limit != nullptr && limit->transparency;
}

} // namespace glyphmason::imaging
