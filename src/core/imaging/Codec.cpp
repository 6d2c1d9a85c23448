#include "imaging/Codec.h"

#include "imaging/DecodeProblem.h"
#include "imaging/FileReplacement.h"
#include "imaging/FormatCoders.h"
#include "imaging/LibraryDecoders.h"
#include "imaging/MagickCodec.h"
#include "imaging/OwnDecoders.h"
#include "imaging/OwnEncoders.h"
#include "imaging/PictureFile.h"
#include "imaging/PngCodec.h"
#include "imaging/WideCodecs.h"

#include <functional>
#include <new>
#include <vector>

namespace glyphmason::imaging {

namespace {

// PNG is read by our own code, so that strips wider than ImageMagick's policy allows read back; SVG and
// WebP by their own libraries; every other format goes to ImageMagick's coder.
bool isDecodable(ImageFormat format) {
    return format == ImageFormat::Png || format == ImageFormat::Svg || format == ImageFormat::Webp ||
           coderFor(format) != nullptr;
}

} // namespace

std::optional<Raster> decodeBytes(const std::uint8_t* data, std::size_t size, ImageFormat format, int frame) {
    const DecodeScope scope;
    if (!isDecodable(format) || data == nullptr || size == 0 || frame < 0) {
        reportDecodeProblem(DecodeProblem::NotDecodable);
        return std::nullopt;
    }
    std::optional<Raster> raster;
    try {
        if (hasLibraryDecoder(data, size, format)) {
            raster = decodeWithLibrary(data, size, format, frame);
        } else if (format == ImageFormat::Png) {
            raster = frame == 0 ? decodePng(data, size) : std::nullopt;
            if (raster) {
                raster->setFrameInfo(0, 0);
            }
        } else {
            raster = decodeOwn(data, size, format, frame);
            if (!raster && !readOwnFirst(data, size, format)) {
                raster = decodeWithMagick(data, size, *coderFor(format), frame);
            }
            // ImageMagick refuses what is wider or taller than its policy allows; our own reader of the
            // format takes over, and what ImageMagick reported counts only when that fails too.
            if (!raster && hasWideDecoder(format)) {
                const DecodeProblem magickProblem = scope.problem();
                clearDecodeProblem();
                raster = decodeWide(data, size, format, frame);
                if (!raster && magickProblem != DecodeProblem::None) {
                    reportDecodeProblem(magickProblem);
                }
            }
        }
    } catch (const std::bad_alloc&) {
        reportDecodeProblem(DecodeProblem::OutOfMemory);
        raster.reset();
    }
    // A decoder that ran past its time may still have delivered part of a picture; one that does not
    // check the pixel budget itself is held to it here.
    if (decodeTimeExpired()) {
        raster.reset();
    }
    if (raster && raster->isValid() &&
        !withinPictureLimits(std::uint64_t(raster->width()), std::uint64_t(raster->height()))) {
        reportDecodeProblem(DecodeProblem::OverPixelBudget);
        raster.reset();
    }
    if (!raster) {
        reportDecodeProblem(DecodeProblem::NotDecodable);
        return std::nullopt;
    }
    raster->setType(format);
    return raster;
}

namespace {

std::optional<std::vector<std::uint8_t>> readPictureFile(const std::string& path) {
    std::optional<std::vector<std::uint8_t>> bytes;
    try {
        bytes = readRegularFile(path, maxPictureFileBytes);
    } catch (const std::bad_alloc&) {
        reportDecodeProblem(DecodeProblem::OutOfMemory);
        return std::nullopt;
    }
    if (!bytes) {
        reportDecodeProblem(DecodeProblem::NotRead);
    }
    return bytes;
}

} // namespace

std::optional<Raster> decodeFile(const std::string& path, ImageFormat format, int frame) {
    const DecodeScope scope;
    if (!isDecodable(format) || frame < 0) {
        reportDecodeProblem(DecodeProblem::NotDecodable);
        return std::nullopt;
    }
    const std::optional<std::vector<std::uint8_t>> bytes = readPictureFile(path);
    if (!bytes) {
        return std::nullopt;
    }
    return decodeBytes(bytes->data(), bytes->size(), format, frame);
}

namespace {

// Hands on the frames a decoder delivers, each held to the pixel budget in force and given the
// format as its type; counts them, and remembers when one was refused.
class FrameHandOver {
public:
    FrameHandOver(ImageFormat format, const std::function<void(Raster&&)>& eachFrame)
        : format_(format), eachFrame_(eachFrame) {}

    void operator()(Raster&& frame) {
        if (refused_) {
            return;
        }
        if (!frame.isValid() ||
            !withinPictureLimits(std::uint64_t(frame.width()), std::uint64_t(frame.height()))) {
            reportDecodeProblem(frame.isValid() ? DecodeProblem::OverPixelBudget
                                                : DecodeProblem::NotDecodable);
            refused_ = true;
            return;
        }
        frame.setType(format_);
        ++handed_;
        eachFrame_(std::move(frame));
    }

    [[nodiscard]] bool refused() const { return refused_; }
    [[nodiscard]] int handed() const { return handed_; }

private:
    ImageFormat format_;
    const std::function<void(Raster&&)>& eachFrame_;
    bool refused_ = false;
    int handed_ = 0;
};

} // namespace

bool decodeAllFrames(const std::string& path, ImageFormat format,
                     const std::function<void(Raster&&)>& eachFrame) {
    const DecodeScope scope;
    if (!isDecodable(format)) {
        reportDecodeProblem(DecodeProblem::NotDecodable);
        return false;
    }
    const std::optional<std::vector<std::uint8_t>> bytes = readPictureFile(path);
    if (!bytes) {
        return false;
    }
    FrameHandOver handOver(format, eachFrame);
    // Our GIF reader takes a file of one picture, as nearly every icon is, without ImageMagick's round
    // trip; a file of several pictures goes on to the decode of them all.
    if (format == ImageFormat::Gif) {
        std::optional<Raster> own;
        try {
            own = decodeOwn(bytes->data(), bytes->size(), format, 0);
        } catch (const std::bad_alloc&) {
            reportDecodeProblem(DecodeProblem::OutOfMemory);
            return false;
        }
        if (decodeTimeExpired()) {
            return false;
        }
        if (own && own->isValid() &&
            withinPictureLimits(std::uint64_t(own->width()), std::uint64_t(own->height()))) {
            handOver(std::move(*own));
            return true;
        }
    }
    const FormatCoder* coder = coderFor(format);
    if (!hasLibraryDecoder(bytes->data(), bytes->size(), format) && coder != nullptr && coder->hasFrames) {
        std::vector<Raster> frames;
        try {
            frames = decodeFramesWithMagick(bytes->data(), bytes->size(), *coder);
        } catch (const std::bad_alloc&) {
            reportDecodeProblem(DecodeProblem::OutOfMemory);
            frames.clear();
        }
        if (decodeTimeExpired()) {
            frames.clear();
        }
        if (!frames.empty()) {
            for (Raster& frame : frames) {
                frame.setType(format);
                eachFrame(std::move(frame));
            }
            return true;
        }
        if (!hasWideDecoder(format)) {
            reportDecodeProblem(DecodeProblem::NotDecodable);
            return false;
        }
        // ImageMagick refuses what is wider or taller than its policy allows; our own reader of the
        // format decodes every frame then, and what ImageMagick reported counts only when that gives
        // nothing.
        const DecodeProblem magickProblem = scope.problem();
        clearDecodeProblem();
        bool decoded = false;
        try {
            decoded = decodeWideFrames(bytes->data(), bytes->size(), format, std::ref(handOver));
        } catch (const std::bad_alloc&) {
            reportDecodeProblem(DecodeProblem::OutOfMemory);
        }
        if (decoded && !handOver.refused() && !decodeTimeExpired()) {
            return true;
        }
        if (handOver.handed() == 0 && magickProblem != DecodeProblem::None) {
            reportDecodeProblem(magickProblem);
        }
        reportDecodeProblem(DecodeProblem::NotDecodable);
        return false;
    }
    // The other decoders deliver one frame a call.
    std::optional<Raster> picture = decodeBytes(bytes->data(), bytes->size(), format, 0);
    if (!picture) {
        return false;
    }
    const int frameCount = picture->frameCount();
    eachFrame(std::move(*picture));
    for (int frame = 1; frame < frameCount; ++frame) {
        std::optional<Raster> next = decodeBytes(bytes->data(), bytes->size(), format, frame);
        if (!next) {
            return false;
        }
        eachFrame(std::move(*next));
    }
    return true;
}

std::optional<std::vector<std::uint8_t>> encodePicture(const Raster& raster, ImageFormat format,
                                                       FileLayout layout, const EncodeProgress& progress) {
    if (!raster.isValid()) {
        return std::nullopt;
    }
    if (hasOwnEncoder(format)) {
        return encodeOwn(raster, format, layout, progress);
    }
    // ImageMagick writes every indexed PCX at 8 bits; our own writer keeps a strip's 1 and 4.
    const bool shallowPcx = format == ImageFormat::Pcx && layout == FileLayout::Strip && raster.isIndexed() &&
                            raster.bitsPerPixel() < 8;
    if (shallowPcx || (beyondMagick(std::uint64_t(raster.width()), std::uint64_t(raster.height())) &&
                       hasWideEncoder(format))) {
        return encodeWide(raster, format);
    }
    const FormatCoder* coder = coderFor(format);
    return coder != nullptr ? encodeWithMagick(raster, *coder, layout) : std::nullopt;
}

WriteResult encodeFile(const Raster& raster, const std::string& path, ImageFormat format, FileLayout layout) {
    const std::optional<std::vector<std::uint8_t>> bytes = encodePicture(raster, format, layout);
    if (!bytes) {
        return WriteResult(WriteResult::notEncodable);
    }
    return replaceFileContent(path, bytes->data(), bytes->size());
}

bool canEncode(ImageFormat format) {
    if (hasOwnEncoder(format)) {
        return true;
    }
    const FormatCoder* coder = coderFor(format);
    return coder != nullptr && magickCanWrite(*coder);
}

} // namespace glyphmason::imaging
