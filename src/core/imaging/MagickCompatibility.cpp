/*
 * Puts one set of functions over ImageMagick 6 and 7: a test of MagickLibVersion compiles one of
 * two bodies for the alpha test, pixel import, colour map reading and storeIndexed, while the
 * colour helpers above it serve both. The versions differ most in transparency, which 7 holds as
 * alpha and 6 as its inverse, opacity. The functions that change an image call modifyImage first
 * and then write to the MagickCore structure directly. In importPixels and storeIndexed a failed C
 * call comes back as false.
 */
#include "imaging/MagickCompatibility.h"

#include <cmath>
#include <memory>
#include <vector>

namespace glyphmason::imaging {

namespace {

// The C calls report into an ExceptionInfo the caller acquires; the owner destroys it on every path.
struct ExceptionInfoRelease {
    void operator()(MagickCore::ExceptionInfo* exception) const {
        MagickCore::DestroyExceptionInfo(exception);
    }
};
using OwnedExceptionInfo = std::unique_ptr<MagickCore::ExceptionInfo, ExceptionInfoRelease>;

OwnedExceptionInfo acquireExceptionInfo() {
    return OwnedExceptionInfo(MagickCore::AcquireExceptionInfo());
}

MagickCore::Quantum quantumFromByte(std::uint8_t value) {
    using MagickCore::Quantum;
    // Maps 0..255 onto 0..QuantumRange, rounding to the nearest step. With 16-bit quanta, 128
    // becomes 65535 * 128 / 255 = 32896.
    return Quantum(std::lround(double(QuantumRange) * value / 255.0));
}

// Sets the colour of ImageMagick 6's PixelPacket and 7's PixelInfo alike.
template <typename Entry> void setEntryColour(Entry& entry, Rgb colour) {
    entry.red = quantumFromByte(colour.red);
    entry.green = quantumFromByte(colour.green);
    entry.blue = quantumFromByte(colour.blue);
}

} // namespace

// Magick++ throws for a picture without a colour map; that is no error here.
std::size_t colourMapSize(const Magick::Image& image) {
    return image.constImage()->colormap == nullptr ? 0 : image.constImage()->colors;
}

void setTransparentColour(Magick::Image& image, Rgb colour) {
    // Magick::Image copies share one MagickCore image until one is modified; without this call the
    // write below would show in the other copies too.
    image.modifyImage();
    setEntryColour(image.image()->transparent_color, colour);
}

#if MagickLibVersion >= 0x700
bool hasAlphaChannel(const Magick::Image& image) {
    return image.alpha();
}

// No buffer length is passed, so `pixels` must hold columns * rows samples for each letter of
// `map`: a 3 x 2 image with "RGBA" reads 24 bytes.
bool importPixels(Magick::Image& image, const char* map, const std::uint8_t* pixels) {
    image.modifyImage();
    const OwnedExceptionInfo exception = acquireExceptionInfo();
    return MagickCore::ImportImagePixels(image.image(), 0, 0, image.columns(), image.rows(), map,
                                         MagickCore::CharPixel, pixels, exception.get()) != 0;
}

ColourMapEntry colourMapEntry(const Magick::Image& image, std::size_t i) {
    const MagickCore::PixelInfo& entry = image.constImage()->colormap[i];
    using MagickCore::ClampToQuantum;
    using MagickCore::ScaleQuantumToChar;
    // Colour map entries are floating point in version 7, so they are clamped to the quantum range
    // before being scaled to 8 bits.
    return {Rgb{ScaleQuantumToChar(ClampToQuantum(entry.red)),
                ScaleQuantumToChar(ClampToQuantum(entry.green)),
                ScaleQuantumToChar(ClampToQuantum(entry.blue))},
            ScaleQuantumToChar(ClampToQuantum(entry.alpha))};
}

bool storeIndexed(Magick::Image& image, const Raster& raster, int transparentIndex) {
    image.modifyImage();
    MagickCore::Image* target = image.image();
    const OwnedExceptionInfo exception = acquireExceptionInfo();
    const std::vector<Rgb>& palette = raster.palette();
    // The alpha channel is switched on only when an entry is to be transparent, and before the
    // indices are stored: without it the entry's alpha would not reach the pixels in SyncImage.
    // From here on the first failure clears `ok`, which skips the remaining steps.
    bool ok = transparentIndex < 0 ||
              MagickCore::SetImageAlphaChannel(target, MagickCore::OpaqueAlphaChannel, exception.get()) != 0;
    // This also turns the image into a palette image, which gives each pixel the index channel
    // that SetPixelIndex writes to. The entries it fills in are replaced below.
    ok = ok && MagickCore::AcquireImageColormap(target, palette.size(), exception.get()) != 0;
    for (std::size_t i = 0; ok && i < palette.size(); ++i) {
        setEntryColour(target->colormap[i], palette[i]);
        target->colormap[i].alpha =
            int(i) == transparentIndex ? double(TransparentAlpha) : double(OpaqueAlpha);
    }
    for (int y = 0; ok && y < raster.height(); ++y) {
        MagickCore::Quantum* row = MagickCore::GetAuthenticPixels(
            target, 0, y, static_cast<std::size_t>(raster.width()), 1, exception.get());
        ok = row != nullptr;
        for (int x = 0; ok && x < raster.width(); ++x) {
            MagickCore::SetPixelIndex(target, raster.index(x, y), row);
            // Version 7 interleaves a pixel's channels, so the next pixel lies a whole channel
            // count further on, not one quantum.
            row += MagickCore::GetPixelChannels(target);
        }
        // Writes the row back to the pixel cache; it has to happen before the next row is fetched.
        ok = ok && MagickCore::SyncAuthenticPixels(target, exception.get()) != 0;
    }
    return ok && MagickCore::SyncImage(target, exception.get()) != 0;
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

ColourMapEntry colourMapEntry(const Magick::Image& image, std::size_t i) {
    const MagickCore::PixelPacket& entry = image.constImage()->colormap[i];
    using MagickCore::ScaleQuantumToChar;
    // Opacity runs against alpha: 0 is opaque. An entry with 8-bit opacity 255 thus gets alpha 0.
    return {
        Rgb{ScaleQuantumToChar(entry.red), ScaleQuantumToChar(entry.green), ScaleQuantumToChar(entry.blue)},
        std::uint8_t(255 - ScaleQuantumToChar(entry.opacity))};
}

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
    const OwnedExceptionInfo exception = acquireExceptionInfo();
    for (int y = 0; ok && y < raster.height(); ++y) {
        ok = MagickCore::GetAuthenticPixels(target, 0, y, static_cast<std::size_t>(raster.width()), 1,
                                            exception.get()) != nullptr;
        // The index queue belongs to the region fetched by the last GetAuthenticPixels, so it is
        // asked for again after each row's fetch.
        MagickCore::IndexPacket* indexes = MagickCore::GetAuthenticIndexQueue(target);
        ok = ok && indexes != nullptr;
        for (int x = 0; ok && x < raster.width(); ++x) {
            indexes[x] = MagickCore::IndexPacket(raster.index(x, y));
        }
        ok = ok && MagickCore::SyncAuthenticPixels(target, exception.get()) != 0;
    }
    // Matte makes the image's opacity count. It is set ahead of SyncImage so that the transparent
    // entry's opacity is carried to its pixels.
    if (transparentIndex >= 0) {
        target->matte = MagickCore::MagickTrue;
    }
    // Gives every pixel its colour map entry's colour and opacity.
    return ok && MagickCore::SyncImage(target) != 0;
}
#endif

} // namespace glyphmason::imaging
