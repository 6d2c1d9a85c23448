#include "imaging/Codec.h"

#include "imaging/ColourOps.h"
#include "imaging/PaletteBuilder.h"
#include "imaging/PictureFile.h"

#include <Magick++.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace glyphmason::imaging {

namespace {

// What each format means to ImageMagick. The coder is always named: ImageMagick never chooses one
// from the content or the file name.
struct FormatCoder {
    ImageFormat format;
    const char* readCoder;
    const char* writeCoder; // nullptr: cannot be written
    bool hasFrames;         // the frame count is reported and frames can be chosen
    bool keepsAlpha;        // alpha (or, for GIF, binary transparency) survives in the file
    bool keepsPalette;      // an indexed picture is written with its palette
};

constexpr std::array formatCoders{
    FormatCoder{ImageFormat::Bmp, "BMP", "BMP3", false, false, true},
    FormatCoder{ImageFormat::Gif, "GIF", "GIF", true, true, true},
    FormatCoder{ImageFormat::Jpeg, "JPEG", "JPEG", false, false, false},
    FormatCoder{ImageFormat::Png, "PNG", "PNG", false, true, true},
    FormatCoder{ImageFormat::Ico, "ICO", "ICO", true, true, true},
    FormatCoder{ImageFormat::Tiff, "TIFF", "TIFF", true, true, true},
    FormatCoder{ImageFormat::Tga, "TGA", "TGA", false, true, true},
    FormatCoder{ImageFormat::Pcx, "PCX", "PCX", false, false, true},
    FormatCoder{ImageFormat::Wbmp, "WBMP", "WBMP", false, false, false},
    FormatCoder{ImageFormat::Wmf, "WMF", nullptr, false, false, false},
    FormatCoder{ImageFormat::Jp2, "JP2", "JP2", false, true, false},
    FormatCoder{ImageFormat::Jpc, "J2K", "J2K", false, true, false},
    FormatCoder{ImageFormat::Pgx, "PGX", "PGX", false, false, false},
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

struct PaletteEntry {
    Rgb colour;
    std::uint8_t alpha = 255;
};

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

PaletteEntry colormapEntry(const Magick::Image& image, std::size_t i) {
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
        MagickCore::Quantum* row = MagickCore::GetAuthenticPixels(target, 0, y, raster.width(), 1, exception);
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

PaletteEntry colormapEntry(const Magick::Image& image, std::size_t i) {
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
        ok = MagickCore::GetAuthenticPixels(target, 0, y, raster.width(), 1, exception) != nullptr;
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

// A picture whose file stored a palette becomes indexed: the file's colormap in its order, one
// fully transparent entry as the transparent index. Colours the colormap lacks (frames of a GIF
// with their own tables) are added while they fit. Nothing when partial alpha or more than 256
// colours need true colour. Without an alpha channel ImageMagick's opacity values mean nothing.
std::optional<Raster> indexedFromPalette(const Magick::Image& image, bool withAlpha,
                                         const std::vector<std::uint8_t>& rgb,
                                         const std::vector<std::uint8_t>& alpha) {
    PaletteBuilder palette;
    const std::size_t colormapSize = colormapEntries(image);
    for (std::size_t i = 0; i < colormapSize; ++i) {
        const PaletteEntry entry = colormapEntry(image, i);
        if (withAlpha && entry.alpha != 0 && entry.alpha != 255) {
            return std::nullopt;
        }
        palette.append(entry.colour, withAlpha && entry.alpha == 0);
    }
    const std::size_t count = rgb.size() / 3;
    std::vector<std::uint8_t> indices(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Rgb colour{rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]};
        const std::uint8_t pixelAlpha = withAlpha ? alpha[i] : 255;
        if (pixelAlpha != 0 && pixelAlpha != 255) {
            return std::nullopt;
        }
        const std::optional<std::uint8_t> entry =
            pixelAlpha == 0 ? palette.transparent(colour) : palette.opaque(colour);
        if (!entry) {
            return std::nullopt;
        }
        indices[i] = *entry;
    }
    return palette.picture(int(image.columns()), int(image.rows()), std::move(indices));
}

Raster rasterFromImage(Magick::Image& image) {
    if (image.colorSpace() != MagickCore::sRGBColorspace &&
        image.colorSpace() != MagickCore::GRAYColorspace && image.colorSpace() != MagickCore::RGBColorspace) {
        image.colorSpace(MagickCore::sRGBColorspace);
    }
    const std::size_t width = image.columns();
    const std::size_t height = image.rows();
    const bool withAlpha = hasAlphaChannel(image);
    std::vector<std::uint8_t> rgb(width * height * 3);
    image.write(0, 0, width, height, "RGB", Magick::CharPixel, rgb.data());
    std::vector<std::uint8_t> alpha;
    if (withAlpha) {
        alpha.resize(width * height);
        image.write(0, 0, width, height, "A", Magick::CharPixel, alpha.data());
    }
    const std::size_t colormapSize = colormapEntries(image);
    if (colormapSize > 0 && colormapSize <= 256) {
        if (std::optional<Raster> indexed = indexedFromPalette(image, withAlpha, rgb, alpha)) {
            return std::move(*indexed);
        }
    }
    Raster raster = Raster::create(int(width), int(height), 24);
    raster.pixels() = std::move(rgb);
    raster.alpha() = std::move(alpha);
    return raster;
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

// Every pixel's final alpha in the file: the alpha plane (or opaque), and 0 where transparency is in
// force and the pixel is the transparent one (the transparent index of an indexed picture, the
// transparent colour of a true-colour one).
std::vector<std::uint8_t> fileAlpha(const Raster& raster) {
    std::vector<std::uint8_t> alpha =
        raster.hasAlpha() ? raster.alpha() : std::vector<std::uint8_t>(pixelCount(raster), 255);
    if (!raster.isTransparent()) {
        return alpha;
    }
    const std::vector<std::uint8_t>& pixels = raster.pixels();
    if (raster.isIndexed()) {
        for (std::size_t i = 0; i < alpha.size(); ++i) {
            if (pixels[i] == raster.transparentIndex()) {
                alpha[i] = 0;
            }
        }
        return alpha;
    }
    const Rgb key = raster.transparentColour();
    for (std::size_t i = 0; i < alpha.size(); ++i) {
        if (pixels[i * 3] == key.red && pixels[i * 3 + 1] == key.green && pixels[i * 3 + 2] == key.blue) {
            alpha[i] = 0;
        }
    }
    return alpha;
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

// The picture as ImageMagick should write it, and the coder that writes it.
std::pair<Magick::Image, std::string> imageToWrite(const Raster& raster, const FormatCoder& coder) {
    const bool transparencyShown = coder.keepsAlpha && (raster.isTransparent() || raster.hasAlpha());
    // GIF keeps an indexed picture's palette and expresses its transparency by the index; other
    // pictures get an exact palette when they fit in one.
    const bool gifPalette = coder.format == ImageFormat::Gif && alphaPlaneIsOpaque(raster);
    if (coder.format == ImageFormat::Gif && !(raster.isIndexed() && gifPalette)) {
        if (const std::optional<Raster> indexed = gifPalettePicture(raster)) {
            return imageToWrite(*indexed, coder);
        }
    }
    const bool palette = raster.isIndexed() && coder.keepsPalette && (!transparencyShown || gifPalette);
    std::string writeCoder = coder.writeCoder;
    if (coder.format == ImageFormat::Png) {
        writeCoder = transparencyShown ? "PNG32" : (palette ? "PNG8" : "PNG24");
    }
    if (palette) {
        Magick::Image image = blankImage(raster);
        const int transparentIndex = transparencyShown ? raster.transparentIndex() : -1;
        if (!storeIndexed(image, raster, transparentIndex)) {
            throw std::runtime_error("cannot build the colormap");
        }
        if (transparentIndex >= 0) {
            setTransparentColour(image, raster.palette()[std::size_t(transparentIndex)]);
        }
        return {image, writeCoder};
    }
    Magick::Image image = trueColourImage(raster, transparencyShown);
    if (transparencyShown && raster.isTransparent()) {
        setTransparentColour(image, raster.transparentColour());
    }
    return {image, writeCoder};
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

} // namespace

std::optional<Raster> decodeBytes(const std::uint8_t* data, std::size_t size, ImageFormat format, int frame) {
    const FormatCoder* coder = coderFor(format);
    if (coder == nullptr || data == nullptr || size == 0 || frame < 0) {
        return std::nullopt;
    }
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
    if (coderFor(format) == nullptr || frame < 0) {
        return std::nullopt;
    }
    const std::optional<std::vector<std::uint8_t>> bytes = readRegularFile(path, maxPictureFileBytes);
    if (!bytes) {
        return std::nullopt;
    }
    return decodeBytes(bytes->data(), bytes->size(), format, frame);
}

bool encodeFile(const Raster& raster, const std::string& path, ImageFormat format) {
    const FormatCoder* coder = coderFor(format);
    if (coder == nullptr || coder->writeCoder == nullptr || !raster.isValid()) {
        return false;
    }
    if (format == ImageFormat::Pgx) {
        const std::vector<std::uint8_t> bytes = pgxBytes(raster);
        return replaceFileContent(path, bytes.data(), bytes.size());
    }
    initialiseMagick();
    try {
        auto [image, writeCoder] = imageToWrite(raster, *coder);
        image.quiet(true);
        Magick::Blob blob;
        image.write(&blob, writeCoder);
        return replaceFileContent(path, static_cast<const std::uint8_t*>(blob.data()), blob.length());
    } catch (const std::exception&) {
        return false;
    }
}

bool canEncode(ImageFormat format) {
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
