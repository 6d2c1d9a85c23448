#include "imaging/FormatLimits.h"

#include "imaging/PictureLimits.h"

#include <array>

namespace glyphmason::imaging {

namespace {

struct FormatLimit {
    ImageFormat format;
    const char* name;
    std::uint64_t maxSide;
    bool transparency;
};

// Sides: what the header's fields can state (GIF and TGA 16 bits, ICO one byte with 0 for 256, JPEG
// libjpeg's 65500, PCX a 16-bit count of the bytes of a row, which must be even), or what our own
// reader reaches where ImageMagick reads the format for us.
constexpr std::uint64_t unbounded = std::uint64_t(maxPictureSide);
constexpr std::array formatLimits{
    FormatLimit{ImageFormat::Bmp, "BMP", unbounded, false},
    FormatLimit{ImageFormat::Gif, "GIF", 65535, true},
    FormatLimit{ImageFormat::Jpeg, "JPEG", maxMagickPictureSide, false},
    FormatLimit{ImageFormat::Png, "PNG", unbounded, true},
    FormatLimit{ImageFormat::Ico, "ICO", 256, true},
    FormatLimit{ImageFormat::Tiff, "TIFF", maxMagickPictureSide, true},
    FormatLimit{ImageFormat::Tga, "TGA", maxMagickPictureSide, true},
    FormatLimit{ImageFormat::Pcx, "PCX", maxMagickPictureSide, false},
    FormatLimit{ImageFormat::Wbmp, "WBMP", maxMagickPictureSide, false},
    FormatLimit{ImageFormat::Wmf, "WMF", maxMagickPictureSide, false},
    FormatLimit{ImageFormat::Jp2, "JPEG 2000", maxMagickPictureSide, true},
    FormatLimit{ImageFormat::Jpc, "JPEG 2000", maxMagickPictureSide, true},
    FormatLimit{ImageFormat::Pgx, "PGX", maxMagickPictureSide, false},
    FormatLimit{ImageFormat::Pnm, "PNM", maxMagickPictureSide, false},
    FormatLimit{ImageFormat::Ras, "Sun raster", maxMagickPictureSide, false},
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
    return limit == nullptr ? 0 : limit->maxSide;
}

std::optional<std::string> sizeRefusal(ImageFormat format, std::uint64_t width, std::uint64_t height) {
    const FormatLimit* limit = limitOf(format);
    if (limit == nullptr) {
        return "the format cannot be written";
    }
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    if (width > limit->maxSide || height > limit->maxSide) {
        return std::string("a ") + limit->name + " picture holds at most " + std::to_string(limit->maxSide) +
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
