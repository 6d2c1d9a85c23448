#include "imaging/MagickCodec.h"

#include "imaging/DecodeProblem.h"
#include "imaging/DecodedPicture.h"
#include "imaging/FileColours.h"
#include "imaging/GifPalette.h"
#include "imaging/MagickCompatibility.h"
#include "imaging/PictureFile.h"
#include "imaging/PictureLimits.h"

#include <Magick++.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <mutex>
#include <new>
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
        // Our thread pool spreads the files over the processors; ImageMagick's own threads inside each
        // call would only compete with it.
        Magick::ResourceLimits::thread(1);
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

// Called by the coders as they go; answering false makes the coder stop, so a decode keeps to its time.
MagickCore::MagickBooleanType withinDecodeTime(const char*, MagickCore::MagickOffsetType,
                                               MagickCore::MagickSizeType, void*) {
    return decodeTimeExpired() ? MagickCore::MagickFalse : MagickCore::MagickTrue;
}

// The system's WMF library prints its complaints about a damaged file itself, on standard error and
// on standard output (where they would mix with a command's results). While it works, the C library's
// stdout and stderr are pointed at /dev/null (glibc lets a program set them), so that only the
// program's own message about the file is seen; our streams keep the descriptors they write to. One
// WMF decode at a time, so that the swaps nest.
class LibraryPrintingSilenced {
public:
    explicit LibraryPrintingSilenced(bool silence) : lock_(mutex(), std::defer_lock) {
        if (!silence) {
            return;
        }
        static std::FILE* const nowhere = std::fopen("/dev/null", "w");
        if (nowhere != nullptr) {
            lock_.lock();
            std::fflush(stdout);
            std::fflush(stderr);
            keptOut_ = stdout;
            keptErr_ = stderr;
            stdout = nowhere;
            stderr = nowhere;
        }
    }
    ~LibraryPrintingSilenced() {
        if (keptOut_ != nullptr) {
            std::fflush(stdout);
            stdout = keptOut_;
            stderr = keptErr_;
        }
    }
    LibraryPrintingSilenced(const LibraryPrintingSilenced&) = delete;
    LibraryPrintingSilenced& operator=(const LibraryPrintingSilenced&) = delete;

private:
    static std::mutex& mutex() {
        static std::mutex silenced;
        return silenced;
    }
    std::unique_lock<std::mutex> lock_;
    std::FILE* keptOut_ = nullptr;
    std::FILE* keptErr_ = nullptr;
};

std::vector<Magick::Image> readFrames(const std::uint8_t* data, std::size_t size, const FormatCoder& coder) {
    Magick::Blob blob(data, size);
    Magick::ReadOptions options;
    options.quiet(true);
    MagickCore::ImageInfo* info = options.imageInfo();
    MagickCore::SetImageInfoProgressMonitor(info, withinDecodeTime, nullptr);
    std::strncpy(info->magick, coder.readCoder, sizeof info->magick - 1);
    if (!coder.hasFrames) {
        info->scene = 0;
        info->number_scenes = 1;
    }
    std::vector<Magick::Image> frames;
    {
        const LibraryPrintingSilenced quiet(coder.format == ImageFormat::Wmf);
        Magick::readImages(&frames, blob, options);
    }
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

namespace {

// The system's JBIG library ends the process when it cannot allocate what a file's header asks for,
// so the size the header gives (XD and YD, big-endian at bytes 4 and 8 of its 20) is held to the
// picture limits before the library sees it. A shorter file is the library's to refuse.
bool jbigHeaderWithinLimits(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t headerBytes = 20;
    if (size < headerBytes) {
        return true;
    }
    const auto bigEndian = [data](std::size_t at) {
        return std::uint64_t(data[at]) << 24 | std::uint64_t(data[at + 1]) << 16 |
               std::uint64_t(data[at + 2]) << 8 | std::uint64_t(data[at + 3]);
    };
    return withinPictureLimits(bigEndian(4), bigEndian(8));
}

// The frames of the bytes as ImageMagick reads them; empty, with the problem reported, when they
// cannot be read within the budgets.
std::vector<Magick::Image> readFramesWithinBudgets(const std::uint8_t* data, std::size_t size,
                                                   const FormatCoder& coder) {
    initialiseMagick();
    std::vector<Magick::Image> frames;
    if (coder.format == ImageFormat::Jbig && !jbigHeaderWithinLimits(data, size)) {
        reportDecodeProblem(DecodeProblem::OverPixelBudget);
        return frames;
    }
    try {
        frames = readFrames(data, size, coder);
    } catch (const Magick::ErrorResourceLimit&) {
        reportDecodeProblem(DecodeProblem::OverPixelBudget);
        frames.clear();
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        frames.clear();
    }
    // A coder that was stopped for its time may have delivered what it had read.
    if (decodeTimeExpired()) {
        frames.clear();
    }
    return frames;
}

std::optional<Raster> rasterOfFrame(Magick::Image& image) {
    image.quiet(true);
    if (image.columns() == 0 || image.rows() == 0) {
        return std::nullopt;
    }
    // ImageMagick took the pixel budget in force when it started; a frame is checked against the one in
    // force now.
    if (!withinPictureLimits(image.columns(), image.rows())) {
        reportDecodeProblem(DecodeProblem::OverPixelBudget);
        return std::nullopt;
    }
    try {
        return rasterFromImage(image);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

std::optional<Raster> decodeWithMagick(const std::uint8_t* data, std::size_t size, const FormatCoder& coder,
                                       int frame) {
    std::vector<Magick::Image> frames = readFramesWithinBudgets(data, size, coder);
    if (std::size_t(frame) >= frames.size()) {
        return std::nullopt;
    }
    std::optional<Raster> raster = rasterOfFrame(frames[std::size_t(frame)]);
    if (raster) {
        raster->setFrameInfo(coder.hasFrames ? int(frames.size()) : 0, frame);
    }
    return raster;
}

std::vector<Raster> decodeFramesWithMagick(const std::uint8_t* data, std::size_t size,
                                           const FormatCoder& coder) {
    std::vector<Magick::Image> frames = readFramesWithinBudgets(data, size, coder);
    std::vector<Raster> rasters;
    rasters.reserve(frames.size());
    for (std::size_t n = 0; n < frames.size(); ++n) {
        std::optional<Raster> raster = rasterOfFrame(frames[n]);
        if (!raster) {
            return {};
        }
        raster->setFrameInfo(coder.hasFrames ? int(frames.size()) : 0, int(n));
        rasters.push_back(std::move(*raster));
        // The frame ImageMagick held is no longer needed.
        frames[n] = Magick::Image();
    }
    return rasters;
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
