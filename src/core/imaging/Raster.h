#pragma once

#include "imaging/Colour.h"
#include "imaging/ImageFormat.h"

#include <cstdint>
#include <vector>

namespace glyphmason::imaging {

// A decoded picture: colour pixels at 1, 4 or 8 bits per pixel through a palette, or 24-bit colour,
// with an optional 8-bit alpha plane that is kept apart from the colour depth.
// Coordinates are top-down: (0, 0) is the top-left pixel.
class Raster {
public:
    // An empty raster: not valid, nothing decoded.
    Raster() = default;
    // A copy, or a raster moved into, is another picture from then on: it gets a revision of its own.
    Raster(const Raster& other);
    Raster(Raster&& other) noexcept;
    Raster& operator=(const Raster& other);
    Raster& operator=(Raster&& other) noexcept;
    ~Raster() = default;

    // Tells one state of one picture from every other: the raster's own identity and the count of
    // changes made to it since. Whatever was made from an equal revision (a thumbnail) still holds.
    struct Revision {
        std::uint64_t identity = 0;
        std::uint64_t changes = 0;
        friend bool operator==(const Revision&, const Revision&) = default;
    };
    [[nodiscard]] Revision revision() const { return {identity_, changes_}; }

    // A new picture of the given size, every pixel 0 (black, or palette entry 0 with an all-black palette).
    // The depth is rounded up to the next supported one: 1, 4, 8 or 24 (anything above 8 is 24).
    // A width or height below 1 gives an invalid raster.
    [[nodiscard]] static Raster create(int width, int height, int bitsPerPixel,
                                       ImageFormat type = ImageFormat::None);

    // A picture that takes over pixels already made, laid out as pixels() describes for the depth
    // (rounded as create rounds it), with an all-black palette for an indexed depth; no zero-filled
    // buffer is made only to be replaced. Invalid when the sizes are below 1 or the pixels do not fit
    // them.
    [[nodiscard]] static Raster withPixels(int width, int height, int bitsPerPixel,
                                           std::vector<std::uint8_t> pixels);

    [[nodiscard]] bool isValid() const { return width_ > 0 && height_ > 0; }
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] int bitsPerPixel() const { return bitsPerPixel_; }
    [[nodiscard]] bool isIndexed() const { return bitsPerPixel_ <= 8; }

    [[nodiscard]] ImageFormat type() const { return type_; }
    void setType(ImageFormat type) { type_ = type; }

    // What the decoder reported: the number of frames of the file (0 for formats without frames)
    // and the frame that was decoded.
    [[nodiscard]] int frameCount() const { return frameCount_; }
    [[nodiscard]] int frame() const { return frame_; }
    void setFrameInfo(int frameCount, int frame) {
        frameCount_ = frameCount;
        frame_ = frame;
    }

    // Colour of a pixel; for an indexed picture the palette colour of its index.
    // Out-of-range coordinates give black.
    [[nodiscard]] Rgb pixel(int x, int y) const;
    // For an indexed picture the nearest palette entry is stored. Out-of-range coordinates are ignored.
    void setPixel(int x, int y, Rgb colour);

    // Palette index of a pixel (indexed pictures only; 0 otherwise).
    [[nodiscard]] std::uint8_t index(int x, int y) const;
    void setIndex(int x, int y, std::uint8_t index);
    [[nodiscard]] const std::vector<Rgb>& palette() const { return palette_; }
    void setPalette(std::vector<Rgb> palette);
    [[nodiscard]] int nearestIndex(Rgb colour) const;

    // Alpha plane, kept apart from the colour depth.
    [[nodiscard]] bool hasAlpha() const { return !alpha_.empty(); }
    void createOpaqueAlpha();
    void removeAlpha() {
        ++changes_;
        alpha_.clear();
    }
    // 255 when there is no alpha plane.
    [[nodiscard]] std::uint8_t alphaAt(int x, int y) const;
    void setAlphaAt(int x, int y, std::uint8_t alpha);

    // Transparency: an index of -1 means none is in force. For a true-colour picture the transparent
    // colour is the colour that is transparent; for an indexed one the palette entry at the index.
    [[nodiscard]] int transparentIndex() const { return transparentIndex_; }
    void setTransparentIndex(int index) {
        ++changes_;
        transparentIndex_ = index;
    }
    [[nodiscard]] bool isTransparent() const { return transparentIndex_ >= 0; }
    [[nodiscard]] Rgb transparentColour() const { return transparentColour_; }
    void setTransparentColour(Rgb colour) {
        ++changes_;
        transparentColour_ = colour;
    }

    // Raw storage, row by row from the top: 3 bytes (red, green, blue) per pixel at 24 bits,
    // one index byte per pixel otherwise; alpha one byte per pixel or empty. Taking the storage for
    // writing counts as a change.
    [[nodiscard]] const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    [[nodiscard]] std::vector<std::uint8_t>& pixels() {
        ++changes_;
        return pixels_;
    }
    [[nodiscard]] const std::vector<std::uint8_t>& alpha() const { return alpha_; }
    [[nodiscard]] std::vector<std::uint8_t>& alpha() {
        ++changes_;
        return alpha_;
    }

    // Replaces the colour content (size, depth, palette, pixels); alpha and transparency are cleared.
    void reshape(int width, int height, int bitsPerPixel);

private:
    int width_ = 0;
    int height_ = 0;
    int bitsPerPixel_ = 0;
    ImageFormat type_ = ImageFormat::None;
    int frameCount_ = 0;
    int frame_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::vector<Rgb> palette_;
    std::vector<std::uint8_t> alpha_;
    int transparentIndex_ = -1;
    Rgb transparentColour_;
    std::uint64_t identity_ = newIdentity();
    std::uint64_t changes_ = 0;

    [[nodiscard]] static std::uint64_t newIdentity();
};

} // namespace glyphmason::imaging
