#include "imaging/MagickCodec.h"

#include "imaging/DecodedPicture.h"
#include "imaging/FileColours.h"
#include "imaging/GifPalette.h"
#include "imaging/MagickCompatibility.h"
#include "imaging/PictureFile.h"
#include "imaging/PictureLimits.h"

#include <Magick++.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace glyphmason::imaging {

namespace {

// Once per process, before the first call, with the limits that keep a hostile file from exhausting
// the machine.
void initialiseMagick() {
    static std::once_flag once;
    std::call_once(once, [] {
        Magick::InitializeMagick(nullptr);
        Magick::ResourceLimits::width(maxMagickPictureSide);
        Magick::ResourceLimits::height(maxMagickPictureSide);
        Magick::ResourceLimits::area(maxPictureArea);
        Magick::ResourceLimits::memory(maxMagickMemoryBytes);
        Magick::ResourceLimits::map(maxMagickMemoryBytes);
        Magick::ResourceLimits::disk(maxMagickDiskBytes);
        Magick::ResourceLimits::listLength(maxMagickFrames);
    });
}

// The colour map is the file's palette; a GIF frame with a table of its own may hold colours it lacks.
Raster rasterFromImage(Magick::Image& image) {
    if (image.colorSpace() != MagickCore::sRGBColorspace &&
        image.colorSpace() != MagickCore::GRAYColorspace && image.colorSpace() != MagickCore::RGBColorspace) {
        image.colorSpace(MagickCore::sRGBColorspace);
    }
    DecodedPicture decoded;
    decoded.width = int(image.columns());
    decoded.height = int(image.rows());
    const std::size_t width = image.columns();
    const std::size_t height = image.rows();
    decoded.rgb.resize(width * height * 3);
    image.write(0, 0, width, height, "RGB", Magick::CharPixel, decoded.rgb.data());
    if (hasAlphaChannel(image)) {
        decoded.alpha.resize(width * height);
        image.write(0, 0, width, height, "A", Magick::CharPixel, decoded.alpha.data());
    }
    const std::size_t entries = colourMapSize(image);
    if (entries <= 256) {
        for (std::size_t i = 0; i < entries; ++i) {
            decoded.colourMap.push_back(colourMapEntry(image, i));
        }
    }
    return rasterFromDecoded(std::move(decoded));
}

std::vector<Magick::Image> readFrames(const std::uint8_t* data, std::size_t size, const FormatCoder& coder) {
    Magick::Blob blob(data, size);
    Magick::ReadOptions options;
    options.quiet(true);
    MagickCore::ImageInfo* info = options.imageInfo();
    std::strncpy(info->magick, coder.readCoder, sizeof info->magick - 1);
    if (!coder.hasFrames) {
        info->scene = 0;
        info->number_scenes = 1;
    }
    std::vector<Magick::Image> frames;
    Magick::readImages(&frames, blob, options);
    if (coder.format == ImageFormat::Gif && !frames.empty()) {
        for (Magick::Image& frame : frames) {
            frame.quiet(true);
        }
        std::vector<Magick::Image> coalesced;
        Magick::coalesceImages(&coalesced, frames.begin(), frames.end());
        return coalesced;
    }
    return frames;
}

// Magick++'s constructor from a pixel array aborts the process when the picture exceeds the resource
// limits; this one throws instead.
Magick::Image blankImage(const Raster& raster) {
    Magick::Image image(Magick::Geometry(std::size_t(raster.width()), std::size_t(raster.height())),
                        Magick::Color(0, 0, 0));
    image.quiet(true);
    return image;
}

Magick::Image trueColourImage(const Raster& raster, bool withAlpha) {
    const std::size_t count = std::size_t(raster.width()) * std::size_t(raster.height());
    const std::size_t channels = withAlpha ? 4 : 3;
    std::vector<std::uint8_t> interleaved(count * channels);
    const std::vector<std::uint8_t> alpha = withAlpha ? fileAlpha(raster) : std::vector<std::uint8_t>{};
    for (std::size_t i = 0; i < count; ++i) {
        const int x = int(i % std::size_t(raster.width()));
        const int y = int(i / std::size_t(raster.width()));
        const Rgb colour = raster.pixel(x, y);
        std::uint8_t* out = &interleaved[i * channels];
        out[0] = colour.red;
        out[1] = colour.green;
        out[2] = colour.blue;
        if (withAlpha) {
            out[3] = alpha[i];
        }
    }
    Magick::Image image = blankImage(raster);
    if (!importPixels(image, withAlpha ? "RGBA" : "RGB", interleaved.data())) {
        throw std::runtime_error("cannot import the pixels");
    }
    return image;
}

bool alphaPlaneIsOpaque(const Raster& raster) {
    return std::all_of(raster.alpha().begin(), raster.alpha().end(), [](std::uint8_t a) { return a == 255; });
}

// The picture as ImageMagick should write it with the format's coder.
Magick::Image imageToWrite(const Raster& raster, const FormatCoder& coder) {
    const bool transparencyShown = coder.keepsAlpha && (raster.isTransparent() || raster.hasAlpha());
    // GIF keeps an indexed picture's palette and expresses its transparency by the index; other
    // pictures get an exact palette when they fit in one.
    const bool gifPalette = coder.format == ImageFormat::Gif && alphaPlaneIsOpaque(raster);
    if (coder.format == ImageFormat::Gif && !(raster.isIndexed() && gifPalette)) {
        if (const std::optional<Raster> indexed = gifPalettePicture(raster)) {
            return imageToWrite(*indexed, coder);
        }
    }
    if (raster.isIndexed() && coder.keepsPalette && (!transparencyShown || gifPalette)) {
        Magick::Image image = blankImage(raster);
        const int transparentIndex = transparencyShown ? raster.transparentIndex() : -1;
        if (!storeIndexed(image, raster, transparentIndex)) {
            throw std::runtime_error("cannot build the colour map");
        }
        if (transparentIndex >= 0) {
            setTransparentColour(image, raster.palette()[std::size_t(transparentIndex)]);
        }
        return image;
    }
    Magick::Image image = trueColourImage(raster, transparencyShown);
    if (transparencyShown && raster.isTransparent()) {
        setTransparentColour(image, raster.transparentColour());
    }
    return image;
}

// An indexed strip keeps its depth: the colour map holds every entry the depth can index, which is
// what the writers size their pixels by. Only GIF has a transparent index; elsewhere the entry's
// colour (the background) is the key.
Magick::Image indexedStripToWrite(const Raster& raster, const FormatCoder& coder) {
    Raster padded = raster;
    std::vector<Rgb> palette = fileColourTable(raster);
    palette.resize(std::size_t(1) << unsigned(raster.bitsPerPixel()), Rgb{});
    padded.setPalette(std::move(palette));
    Magick::Image image = blankImage(padded);
    const int transparentIndex =
        coder.format == ImageFormat::Gif && raster.isTransparent() ? raster.transparentIndex() : -1;
    if (!storeIndexed(image, padded, transparentIndex)) {
        throw std::runtime_error("cannot build the colour map");
    }
    if (transparentIndex >= 0) {
        setTransparentColour(image, padded.palette()[std::size_t(transparentIndex)]);
    }
    return image;
}

Magick::Image imageToWrite(const Raster& raster, const FormatCoder& coder, FileLayout layout) {
    if (layout == FileLayout::StripWithAlpha && coder.keepsAlpha) {
        return trueColourImage(raster, true);
    }
    if (layout == FileLayout::Strip && raster.isIndexed() && coder.keepsPalette) {
        return indexedStripToWrite(raster, coder);
    }
    return imageToWrite(raster, coder);
}

} // namespace

std::optional<Raster> decodeWithMagick(const std::uint8_t* data, std::size_t size, const FormatCoder& coder,
                                       int frame) {
    initialiseMagick();
    try {
        std::vector<Magick::Image> frames = readFrames(data, size, coder);
        if (std::size_t(frame) >= frames.size()) {
            return std::nullopt;
        }
        Magick::Image& image = frames[std::size_t(frame)];
        image.quiet(true);
        if (image.columns() == 0 || image.rows() == 0) {
            return std::nullopt;
        }
        Raster raster = rasterFromImage(image);
        raster.setFrameInfo(coder.hasFrames ? int(frames.size()) : 0, frame);
        return raster;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<std::vector<std::uint8_t>> encodeWithMagick(const Raster& raster, const FormatCoder& coder,
                                                          FileLayout layout) {
    if (coder.writeCoder == nullptr) {
        return std::nullopt;
    }
    initialiseMagick();
    try {
        Magick::Image image = imageToWrite(raster, coder, layout);
        image.quiet(true);
        Magick::Blob blob;
        image.write(&blob, coder.writeCoder);
        const auto* bytes = static_cast<const std::uint8_t*>(blob.data());
        return std::vector<std::uint8_t>(bytes, bytes + blob.length());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::uint64_t magickSideLimit() {
    initialiseMagick();
    return std::min<std::uint64_t>(Magick::ResourceLimits::width(), Magick::ResourceLimits::height());
}

bool magickCanWrite(const FormatCoder& coder) {
    if (coder.writeCoder == nullptr) {
        return false;
    }
    initialiseMagick();
    try {
        return Magick::CoderInfo(coder.writeCoder).isWritable();
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace glyphmason::imaging
