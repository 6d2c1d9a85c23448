/*
 * Keeps a picture in flat byte buffers and guards access to them. The buffers get their size in
 * reshape or withPixels, and the per-pixel accessors check the coordinates before turning them
 * into a row-major offset. Colours of an indexed picture go through the palette: setPixel searches
 * it with nearestIndex, and pixel looks the stored entry up again. reshape and the setters raise
 * changes_ first, even when the call is then refused, so two revisions can differ while the
 * contents are equal.
 */
#include "imaging/Raster.h"

#include <atomic>
#include <cstddef>
#include <limits>
#include <utility>

namespace glyphmason::imaging {

namespace {

// Zero and negative depths become 1; 5 becomes 8 and 16 becomes 24.
int supportedDepth(int bitsPerPixel) {
    if (bitsPerPixel <= 1) {
        return 1;
    }
    if (bitsPerPixel <= 4) {
        return 4;
    }
    if (bitsPerPixel <= 8) {
        return 8;
    }
    return 24;
}

// The largest result is 3 * 255 * 255 = 195075, so int is wide enough.
int squaredDistance(Rgb a, Rgb b) {
    const int red = int{a.red} - int{b.red};
    const int green = int{a.green} - int{b.green};
    const int blue = int{a.blue} - int{b.blue};
    return red * red + green * green + blue * blue;
}

} // namespace

std::uint64_t Raster::newIdentity() {
    // Pictures are made on more than one thread; every one gets a number no other has had.
    static std::atomic<std::uint64_t> next{1};
    // Relaxed order is enough: the addition is atomic, so numbers stay unique, and no other data
    // is published through the counter.
    return next.fetch_add(1, std::memory_order_relaxed);
}

// identity_ and changes_ are left out of the list on purpose of their default initialisers, which
// give the copy a new identity and a count of 0. A new field must be added here, in the move
// constructor and in move assignment.
Raster::Raster(const Raster& other)
    : width_(other.width_), height_(other.height_), bitsPerPixel_(other.bitsPerPixel_), type_(other.type_),
      frameCount_(other.frameCount_), frame_(other.frame_), pixels_(other.pixels_), palette_(other.palette_),
      alpha_(other.alpha_), transparentIndex_(other.transparentIndex_),
      transparentColour_(other.transparentColour_) {}

Raster::Raster(Raster&& other) noexcept
    : width_(other.width_), height_(other.height_), bitsPerPixel_(other.bitsPerPixel_), type_(other.type_),
      frameCount_(other.frameCount_), frame_(other.frame_), pixels_(std::move(other.pixels_)),
      palette_(std::move(other.palette_)), alpha_(std::move(other.alpha_)),
      transparentIndex_(other.transparentIndex_), transparentColour_(other.transparentColour_) {
    // The buffers have left the source, so whatever was made from its old revision must no longer
    // match.
    ++other.changes_;
}

Raster& Raster::operator=(const Raster& other) {
    if (this != &other) {
        // Copying into a temporary first means that a failed allocation leaves this raster as it
        // was; the move that follows cannot throw and also assigns the new identity.
        Raster copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Raster& Raster::operator=(Raster&& other) noexcept {
    // Self-assignment skips everything, so the revision stays the same too.
    if (this != &other) {
        width_ = other.width_;
        height_ = other.height_;
        bitsPerPixel_ = other.bitsPerPixel_;
        type_ = other.type_;
        frameCount_ = other.frameCount_;
        frame_ = other.frame_;
        pixels_ = std::move(other.pixels_);
        palette_ = std::move(other.palette_);
        alpha_ = std::move(other.alpha_);
        transparentIndex_ = other.transparentIndex_;
        transparentColour_ = other.transparentColour_;
        identity_ = newIdentity();
        changes_ = 0;
        ++other.changes_;
    }
    return *this;
}

Raster Raster::create(int width, int height, int bitsPerPixel, ImageFormat type) {
    Raster raster;
    // An unusable size leaves the raster empty, but the type is still set on it.
    raster.reshape(width, height, bitsPerPixel);
    raster.type_ = type;
    return raster;
}

Raster Raster::withPixels(int width, int height, int bitsPerPixel, std::vector<std::uint8_t> pixels) {
    Raster raster;
    if (width < 1 || height < 1) {
        return raster;
    }
    const int depth = supportedDepth(bitsPerPixel);
    const std::size_t count = std::size_t(width) * std::size_t(height);
    // The size must match exactly, and it is tested before any field is set, so a refusal returns
    // an empty raster. For 10 x 4, a depth of 5 is rounded to 8 and needs 40 bytes; a depth of 24
    // needs 120.
    if (pixels.size() != (depth <= 8 ? count : count * 3)) {
        return raster;
    }
    raster.width_ = width;
    raster.height_ = height;
    raster.bitsPerPixel_ = depth;
    if (depth <= 8) {
        raster.palette_.assign(std::size_t{1} << depth, Rgb{});
    }
    raster.pixels_ = std::move(pixels);
    return raster;
}

// The type and frame details survive this call; callers that want them changed set them
// separately.
void Raster::reshape(int width, int height, int bitsPerPixel) {
    ++changes_;
    alpha_.clear();
    transparentIndex_ = -1;
    transparentColour_ = Rgb{};
    palette_.clear();
    pixels_.clear();
    if (width < 1 || height < 1) {
        width_ = 0;
        height_ = 0;
        bitsPerPixel_ = 0;
        return;
    }
    width_ = width;
    height_ = height;
    bitsPerPixel_ = supportedDepth(bitsPerPixel);
    // Widening before the multiplication keeps a large width times height from overflowing int.
    const std::size_t count = std::size_t(width) * std::size_t(height);
    if (isIndexed()) {
        // One black entry for each value the depth can hold: 2, 16 or 256.
        palette_.assign(std::size_t{1} << bitsPerPixel_, Rgb{});
        pixels_.assign(count, 0);
    } else {
        pixels_.assign(count * 3, 0);
    }
}

Rgb Raster::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return Rgb{};
    }
    // At width 5, pixel (2, 3) is number 3 * 5 + 2 = 17, and its 24-bit colour starts at byte 51.
    const std::size_t at = std::size_t(y) * std::size_t(width_) + std::size_t(x);
    if (isIndexed()) {
        const std::uint8_t entry = pixels_[at];
        // setPalette may leave fewer entries than the indices in use, so an index past the end
        // reads as black.
        return entry < palette_.size() ? palette_[entry] : Rgb{};
    }
    const std::uint8_t* rgb = &pixels_[at * 3];
    return Rgb{rgb[0], rgb[1], rgb[2]};
}

void Raster::setPixel(int x, int y, Rgb colour) {
    ++changes_;
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    const std::size_t at = std::size_t(y) * std::size_t(width_) + std::size_t(x);
    if (isIndexed()) {
        const int entry = nearestIndex(colour);
        // An empty palette gives -1, and the pixel keeps its index.
        if (entry >= 0) {
            pixels_[at] = std::uint8_t(entry);
        }
        return;
    }
    std::uint8_t* rgb = &pixels_[at * 3];
    rgb[0] = colour.red;
    rgb[1] = colour.green;
    rgb[2] = colour.blue;
}

std::uint8_t Raster::index(int x, int y) const {
    if (!isIndexed() || x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0;
    }
    return pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
}

void Raster::setIndex(int x, int y, std::uint8_t index) {
    ++changes_;
    if (!isIndexed() || x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    // The index is stored as given, without a check against the palette or the depth.
    pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)] = index;
}

void Raster::setPalette(std::vector<Rgb> palette) {
    ++changes_;
    if (!isIndexed()) {
        return;
    }
    // Surplus entries are dropped, while a shorter palette is kept short. Stored indices are not
    // remapped, so existing pixels take on the new colours.
    const std::size_t capacity = std::size_t{1} << bitsPerPixel_;
    if (palette.size() > capacity) {
        palette.resize(capacity);
    }
    palette_ = std::move(palette);
}

int Raster::nearestIndex(Rgb colour) const {
    int best = -1;
    int bestDistance = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < palette_.size(); ++i) {
        const int distance = squaredDistance(palette_[i], colour);
        // The strict comparison lets the lowest index win among equally near entries. The
        // transparent entry is not skipped, so it can be chosen.
        if (distance < bestDistance) {
            best = int(i);
            bestDistance = distance;
            if (distance == 0) {
                break;
            }
        }
    }
    return best;
}

void Raster::createOpaqueAlpha() {
    ++changes_;
    if (isValid()) {
        // An existing plane is overwritten, which resets every pixel to opaque.
        alpha_.assign(std::size_t(width_) * std::size_t(height_), 255);
    }
}

std::uint8_t Raster::alphaAt(int x, int y) const {
    if (alpha_.empty() || x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 255;
    }
    return alpha_[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
}

void Raster::setAlphaAt(int x, int y, std::uint8_t alpha) {
    ++changes_;
    // A write never creates the plane; createOpaqueAlpha has to come first.
    if (alpha_.empty() || x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    alpha_[std::size_t(y) * std::size_t(width_) + std::size_t(x)] = alpha;
}

} // namespace glyphmason::imaging
