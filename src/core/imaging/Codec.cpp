#include "imaging/Codec.h"

#include "imaging/BmpEncoder.h"
#include "imaging/ColourOps.h"
#include "imaging/DecodedPicture.h"
#include "imaging/FileColours.h"
#include "imaging/PaletteBuilder.h"
#include "imaging/PictureFile.h"
#include "imaging/PngCodec.h"

#include <Magick++.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace glyphmason::imaging {

namespace {

// What each format read through ImageMagick means to it. The coder is always named: ImageMagick
// never chooses one from the content or the file name. PNG is read by our own code.
struct FormatCoder {
    ImageFormat format;
    const char* readCoder;
    const char* writeCoder; // nullptr: ImageMagick does not write it
    bool hasFrames;         // the frame count is reported and frames can be chosen
    bool keepsAlpha;        // alpha (or, for GIF, binary transparency) survives in the file
    bool keepsPalette;      // an indexed picture is written with its palette
};

constexpr std::array formatCoders{
    FormatCoder{ImageFormat::Bmp, "BMP", nullptr, false, false, false},
    FormatCoder{ImageFormat::Gif, "GIF", "GIF", true, true, true},
    FormatCoder{ImageFormat::Jpeg, "JPEG", "JPEG", false, false, false},
    FormatCoder{ImageFormat::Ico, "ICO", "ICO", true, true, true},
    FormatCoder{ImageFormat::Tiff, "TIFF", "TIFF", true, true, true},
    FormatCoder{ImageFormat::Tga, "TGA", "TGA", false, true, true},
    FormatCoder{ImageFormat::Pcx, "PCX", "PCX", false, false, true},
    FormatCoder{ImageFormat::Wbmp, "WBMP", "WBMP", false, false, false},
    FormatCoder{ImageFormat::Wmf, "WMF", nullptr, false, false, false},
    FormatCoder{ImageFormat::Jp2, "JP2", "JP2", false, true, false},
    FormatCoder{ImageFormat::Jpc, "J2K", "J2K", false, true, false},
    FormatCoder{ImageFormat::Pgx, "PGX", nullptr, false, false, false},
    FormatCoder{ImageFormat::Pnm, "PNM", "PNM", false, false, false},
    FormatCoder{ImageFormat::Ras, "SUN", "SUN", false, false, true},
};

const FormatCoder* coderFor(ImageFormat format) {
    const auto found = std::find_if(formatCoders.begin(), formatCoders.end(),
                                    [format](const FormatCoder& coder) { return coder.format == format; });
    return found == formatCoders.end() ? nullptr : &*found;
}

// Limits that keep a hostile file from exhausting the machine: no pixel cache on disk, and pictures
// far beyond any toolbar are refused.
void initialiseMagick() {
    static std::once_flag once;
    std::call_once(once, [] {
        Magick::InitializeMagick(nullptr);
        Magick::ResourceLimits::width(16384);
        Magick::ResourceLimits::height(16384);
        Magick::ResourceLimits::area(64ull * 1024 * 1024);
        Magick::ResourceLimits::memory(256ull * 1024 * 1024);
        Magick::ResourceLimits::map(256ull * 1024 * 1024);
        Magick::ResourceLimits::disk(0);
        Magick::ResourceLimits::listLength(4096);
    });
}

MagickCore::Quantum quantumFromByte(std::uint8_t value) {
    using MagickCore::Quantum;
    return Quantum(double(QuantumRange) * value / 255.0 + 0.5);
}

// Sets the colour of ImageMagick 6's PixelPacket and 7's PixelInfo alike.
template <typename Entry> void setEntryColour(Entry& entry, Rgb colour) {
    entry.red = quantumFromByte(colour.red);
    entry.green = quantumFromByte(colour.green);
    entry.blue = quantumFromByte(colour.blue);
}

std::size_t pixelCount(const Raster& raster) {
    return std::size_t(raster.width()) * std::size_t(raster.height());
}

// Everything that differs between ImageMagick 6 and 7 stays in this block.
#if MagickLibVersion >= 0x700
bool hasAlphaChannel(const Magick::Image& image) {
    return image.alpha();
}

bool importPixels(Magick::Image& image, const char* map, const std::uint8_t* pixels) {
    image.modifyImage();
    MagickCore::ExceptionInfo* exception = MagickCore::AcquireExceptionInfo();
    const bool ok = MagickCore::ImportImagePixels(image.image(), 0, 0, image.columns(), image.rows(), map,
                                                  MagickCore::CharPixel, pixels, exception) != 0;
    MagickCore::DestroyExceptionInfo(exception);
    return ok;
}

ColourMapEntry colormapEntry(const Magick::Image& image, std::size_t i) {
    const MagickCore::PixelInfo& entry = image.constImage()->colormap[i];
    using MagickCore::ClampToQuantum;
    using MagickCore::ScaleQuantumToChar;
    return {Rgb{ScaleQuantumToChar(ClampToQuantum(entry.red)),
                ScaleQuantumToChar(ClampToQuantum(entry.green)),
                ScaleQuantumToChar(ClampToQuantum(entry.blue))},
            ScaleQuantumToChar(ClampToQuantum(entry.alpha))};
}

// Builds an exact colormap and index per pixel; `transparentIndex` (or -1) gets alpha 0.
bool storeIndexed(Magick::Image& image, const Raster& raster, int transparentIndex) {
    image.modifyImage();
    MagickCore::Image* target = image.image();
    using MagickCore::Quantum;
    MagickCore::ExceptionInfo* exception = MagickCore::AcquireExceptionInfo();
    const std::vector<Rgb>& palette = raster.palette();
    bool ok = transparentIndex < 0 ||
              MagickCore::SetImageAlphaChannel(target, MagickCore::OpaqueAlphaChannel, exception) != 0;
    ok = ok && MagickCore::AcquireImageColormap(target, palette.size(), exception) != 0;
    for (std::size_t i = 0; ok && i < palette.size(); ++i) {
        setEntryColour(target->colormap[i], palette[i]);
        target->colormap[i].alpha =
            int(i) == transparentIndex ? double(TransparentAlpha) : double(OpaqueAlpha);
    }
    for (int y = 0; ok && y < raster.height(); ++y) {
        MagickCore::Quantum* row = MagickCore::GetAuthenticPixels(
            target, 0, y, static_cast<std::size_t>(raster.width()), 1, exception);
        ok = row != nullptr;
        for (int x = 0; ok && x < raster.width(); ++x) {
            MagickCore::SetPixelIndex(target, raster.index(x, y), row);
            row += MagickCore::GetPixelChannels(target);
        }
        ok = ok && MagickCore::SyncAuthenticPixels(target, exception) != 0;
    }
    ok = ok && MagickCore::SyncImage(target, exception) != 0;
    MagickCore::DestroyExceptionInfo(exception);
    return ok;
}
#else
bool hasAlphaChannel(const Magick::Image& image) {
    return image.matte();
}

bool importPixels(Magick::Image& image, const char* map, const std::uint8_t* pixels) {
    image.modifyImage();
    return MagickCore::ImportImagePixels(image.image(), 0, 0, image.columns(), image.rows(), map,
                                         MagickCore::CharPixel, pixels) != 0;
}

ColourMapEntry colormapEntry(const Magick::Image& image, std::size_t i) {
    const MagickCore::PixelPacket& entry = image.constImage()->colormap[i];
    using MagickCore::ScaleQuantumToChar;
    return {
        Rgb{ScaleQuantumToChar(entry.red), ScaleQuantumToChar(entry.green), ScaleQuantumToChar(entry.blue)},
        std::uint8_t(255 - ScaleQuantumToChar(entry.opacity))};
}

// Builds an exact colormap and index per pixel; `transparentIndex` (or -1) gets alpha 0.
bool storeIndexed(Magick::Image& image, const Raster& raster, int transparentIndex) {
    image.modifyImage();
    MagickCore::Image* target = image.image();
    const std::vector<Rgb>& palette = raster.palette();
    using MagickCore::Quantum;
    bool ok = MagickCore::AcquireImageColormap(target, palette.size()) != 0;
    for (std::size_t i = 0; ok && i < palette.size(); ++i) {
        setEntryColour(target->colormap[i], palette[i]);
        target->colormap[i].opacity =
            int(i) == transparentIndex ? Quantum(TransparentOpacity) : Quantum(OpaqueOpacity);
    }
    MagickCore::ExceptionInfo* exception = MagickCore::AcquireExceptionInfo();
    for (int y = 0; ok && y < raster.height(); ++y) {
        ok = MagickCore::GetAuthenticPixels(target, 0, y, static_cast<std::size_t>(raster.width()), 1,
                                            exception) != nullptr;
        MagickCore::IndexPacket* indexes = MagickCore::GetAuthenticIndexQueue(target);
        ok = ok && indexes != nullptr;
        for (int x = 0; ok && x < raster.width(); ++x) {
            indexes[x] = MagickCore::IndexPacket(raster.index(x, y));
        }
        ok = ok && MagickCore::SyncAuthenticPixels(target, exception) != 0;
    }
    MagickCore::DestroyExceptionInfo(exception);
    if (transparentIndex >= 0) {
        target->matte = MagickCore::MagickTrue;
    }
    // Gives every pixel its colormap colour and opacity.
    return ok && MagickCore::SyncImage(target) != 0;
}
#endif

// Magick++ throws for a picture without a colormap; that is no error here.
std::size_t colormapEntries(const Magick::Image& image) {
    return image.constImage()->colormap == nullptr ? 0 : image.constImage()->colors;
}

// The colormap is the file's palette; a GIF frame with a table of its own may hold colours it lacks.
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
    const std::size_t colormapSize = colormapEntries(image);
    if (colormapSize <= 256) {
        for (std::size_t i = 0; i < colormapSize; ++i) {
            decoded.colourMap.push_back(colormapEntry(image, i));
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
    const std::size_t count = pixelCount(raster);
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

// GIF holds at most 256 colours and one transparent entry. A picture that fits (pixels below half
// alpha are transparent, as GIF readers show them) is turned into exactly that here: ImageMagick's
// quantizer takes a tenth of a second even for a tiny picture. Nothing when it does not fit.
std::optional<Raster> gifPalettePicture(const Raster& raster) {
    const std::vector<std::uint8_t> alpha = fileAlpha(raster);
    PaletteBuilder palette;
    if (raster.isTransparent()) {
        const bool entryKnown =
            raster.isIndexed() && std::size_t(raster.transparentIndex()) < raster.palette().size();
        palette.transparent(entryKnown ? raster.palette()[std::size_t(raster.transparentIndex())]
                                       : raster.transparentColour());
    }
    std::vector<std::uint8_t> indices(alpha.size());
    for (std::size_t i = 0; i < indices.size(); ++i) {
        const Rgb colour =
            raster.pixel(int(i % std::size_t(raster.width())), int(i / std::size_t(raster.width())));
        const std::optional<std::uint8_t> entry =
            alpha[i] < 128 ? palette.transparent(colour) : palette.opaque(colour);
        if (!entry) {
            return std::nullopt;
        }
        indices[i] = *entry;
    }
    return palette.picture(raster.width(), raster.height(), std::move(indices));
}

// GIF writes this colour into its transparent entry.
void setTransparentColour(Magick::Image& image, Rgb colour) {
    image.modifyImage();
    setEntryColour(image.image()->transparent_color, colour);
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
            throw std::runtime_error("cannot build the colormap");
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

// ImageMagick 6.9's PGX writer pads rows of odd width, which its own reader
// then misreads; the format is simple enough to write here: one 8-bit grey sample per pixel.
std::vector<std::uint8_t> pgxBytes(const Raster& raster) {
    const std::string header =
        "PG ML + 8 " + std::to_string(raster.width()) + " " + std::to_string(raster.height()) + "\n";
    std::vector<std::uint8_t> bytes(header.begin(), header.end());
    bytes.reserve(header.size() + pixelCount(raster));
    for (int y = 0; y < raster.height(); ++y) {
        for (int x = 0; x < raster.width(); ++x) {
            bytes.push_back(greyLevel(raster.pixel(x, y)));
        }
    }
    return bytes;
}

// Formats written by our own code: PNG and BMP because the system's ImageMagick policy refuses
// pictures wider than 16K pixels, which a strip easily is; PGX because of ImageMagick's bug above.
bool hasOwnEncoder(ImageFormat format) {
    return format == ImageFormat::Png || format == ImageFormat::Bmp || format == ImageFormat::Pgx;
}

std::optional<std::vector<std::uint8_t>> ownEncoding(const Raster& raster, ImageFormat format) {
    if (format == ImageFormat::Png) {
        return encodePng(raster);
    }
    if (format == ImageFormat::Bmp) {
        return encodeBmp(raster);
    }
    return pgxBytes(raster);
}

// PNG is read by our own code, so that strips wider than ImageMagick's policy allows read back.
bool isDecodable(ImageFormat format) {
    return format == ImageFormat::Png || coderFor(format) != nullptr;
}

} // namespace

std::optional<Raster> decodeBytes(const std::uint8_t* data, std::size_t size, ImageFormat format, int frame) {
    if (!isDecodable(format) || data == nullptr || size == 0 || frame < 0) {
        return std::nullopt;
    }
    if (format == ImageFormat::Png) {
        std::optional<Raster> raster = frame == 0 ? decodePng(data, size) : std::nullopt;
        if (raster) {
            raster->setType(format);
            raster->setFrameInfo(0, 0);
        }
        return raster;
    }
    const FormatCoder* coder = coderFor(format);
    initialiseMagick();
    try {
        std::vector<Magick::Image> frames = readFrames(data, size, *coder);
        if (std::size_t(frame) >= frames.size()) {
            return std::nullopt;
        }
        Magick::Image& image = frames[std::size_t(frame)];
        image.quiet(true);
        if (image.columns() == 0 || image.rows() == 0) {
            return std::nullopt;
        }
        Raster raster = rasterFromImage(image);
        raster.setType(format);
        raster.setFrameInfo(coder->hasFrames ? int(frames.size()) : 0, frame);
        return raster;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<Raster> decodeFile(const std::string& path, ImageFormat format, int frame) {
    if (!isDecodable(format) || frame < 0) {
        return std::nullopt;
    }
    const std::optional<std::vector<std::uint8_t>> bytes = readRegularFile(path, maxPictureFileBytes);
    if (!bytes) {
        return std::nullopt;
    }
    return decodeBytes(bytes->data(), bytes->size(), format, frame);
}

bool encodeFile(const Raster& raster, const std::string& path, ImageFormat format) {
    if (!raster.isValid()) {
        return false;
    }
    if (hasOwnEncoder(format)) {
        const std::optional<std::vector<std::uint8_t>> bytes = ownEncoding(raster, format);
        return bytes && replaceFileContent(path, bytes->data(), bytes->size());
    }
    const FormatCoder* coder = coderFor(format);
    if (coder == nullptr || coder->writeCoder == nullptr) {
        return false;
    }
    initialiseMagick();
    try {
        Magick::Image image = imageToWrite(raster, *coder);
        image.quiet(true);
        Magick::Blob blob;
        image.write(&blob, coder->writeCoder);
        return replaceFileContent(path, static_cast<const std::uint8_t*>(blob.data()), blob.length());
    } catch (const std::exception&) {
        return false;
    }
}

bool canEncode(ImageFormat format) {
    if (hasOwnEncoder(format)) {
        return true;
    }
    const FormatCoder* coder = coderFor(format);
    if (coder == nullptr || coder->writeCoder == nullptr) {
        return false;
    }
    initialiseMagick();
    try {
        return Magick::CoderInfo(coder->writeCoder).isWritable();
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace glyphmason::imaging
