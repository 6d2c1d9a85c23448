/*
 * Turns SVG bytes into a checked document and later into pixels, with librsvg drawing onto a cairo
 * image surface. Reading inflates gzip data, parses the text once to learn its size, and keeps
 * only the text and that size. Rendering parses the kept text again, so no librsvg handle outlives
 * a call and one document can be drawn at many sizes. The pixels then go from cairo's
 * premultiplied words to separate colour and alpha planes, from which the raster is built.
 * Failures come back as an empty result, and the owning pointers release the C objects on each
 * path.
 */
#include "imaging/SvgRendering.h"

#include "imaging/DecodedPicture.h"
#include "imaging/GzipData.h"
#include "imaging/PictureLimits.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace glyphmason::imaging {

namespace {

// Physical units in the document are counted at the usual screen resolution.
constexpr double dotsPerInch = 96.0;

struct GObjectRelease {
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
using Handle = std::unique_ptr<RsvgHandle, GObjectRelease>;

struct SurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextRelease {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};

// Parsed without a base file, so the document cannot reach any other file: librsvg loads no
// external reference then (only data: URLs), and its XML parser keeps its safety limits.
Handle parse(const std::vector<std::uint8_t>& svg) {
    // Must start as null: GLib functions expect an empty error slot and fill it only on failure.
    GError* error = nullptr;
    Handle handle(rsvg_handle_new_from_data(svg.data(), svg.size(), &error));
    if (error != nullptr) {
        g_error_free(error);
        return nullptr;
    }
    if (handle) {
        // The resolution has to be set before the size is asked for or anything is drawn; with it,
        // a width of 1in counts as 96 pixels.
        rsvg_handle_set_dpi(handle.get(), dotsPerInch);
    }
    return handle;
}

struct Size {
    double width = 0;
    double height = 0;
};

// Tries the size in pixels first and falls back to the view box. For example, width and height of
// 100% with a view box of "0 0 200 100" give 200 x 100. The numbers are passed on as the document
// states them, so the caller must check them.
std::optional<Size> documentSize(RsvgHandle* handle) {
    Size size;
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &size.width, &size.height) == TRUE) {
        return size;
    }
    // Width and height missing or relative: the view box tells the size it was drawn at.
    gboolean hasWidth = FALSE;
    gboolean hasHeight = FALSE;
    gboolean hasViewBox = FALSE;
    RsvgLength width{};
    RsvgLength height{};
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &width, &hasHeight, &height, &hasViewBox,
                                         &viewBox);
    if (hasViewBox == TRUE) {
        return Size{viewBox.width, viewBox.height};
    }
    return std::nullopt;
}

// Divides the alpha out again, rounding to nearest: channel 64 at alpha 128 gives (64 * 255 + 64)
// / 128 = 128. Alpha must not be 0, and the result fits a byte because a premultiplied channel is
// no larger than its alpha.
std::uint8_t unpremultiplied(std::uint32_t channel, std::uint32_t alpha) {
    return std::uint8_t((channel * 255 + alpha / 2) / alpha);
}

// Cairo's pixels are premultiplied, one native 32-bit word per pixel.
DecodedPicture pictureFromSurface(cairo_surface_t* surface, int width, int height) {
    DecodedPicture decoded;
    decoded.width = width;
    decoded.height = height;
    const std::size_t count = std::size_t(width) * std::size_t(height);
    decoded.rgb.resize(count * 3);
    decoded.alpha.resize(count);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        // The stride counts bytes and may exceed width * 4, so the row is found in bytes before
        // the cast to words.
        const auto* line = reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t word = line[x];
            const std::uint32_t alpha = word >> 24;
            const std::size_t i = std::size_t(y) * std::size_t(width) + std::size_t(x);
            decoded.alpha[i] = std::uint8_t(alpha);
            // A fully transparent pixel keeps the zeros from resize; going on would divide by
            // zero.
            if (alpha == 0) {
                continue;
            }
            decoded.rgb[i * 3] = unpremultiplied((word >> 16) & 0xff, alpha);
            decoded.rgb[i * 3 + 1] = unpremultiplied((word >> 8) & 0xff, alpha);
            decoded.rgb[i * 3 + 2] = unpremultiplied(word & 0xff, alpha);
        }
    }
    return decoded;
}

} // namespace

// The small allowance keeps floating-point noise from adding a pixel: 100.0000000001 stays 100,
// while 100.2 becomes 101. The length must be finite and within the range of int, since it is
// cast.
int roundedUpPixels(double length) {
    return std::max(1, int(std::ceil(length - 1e-9)));
}

std::optional<SvgDocument> readSvgHere(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr || size == 0) {
        return std::nullopt;
    }
    SvgDocument document;
    // The limit passed to inflateGzip bounds the inflated text, as a small compressed file can
    // expand enormously.
    if (isGzipData(data, size)) {
        std::optional<std::vector<std::uint8_t>> inflated = inflateGzip(data, size, maxPictureFileBytes);
        if (!inflated) {
            return std::nullopt;
        }
        document.svg = std::move(*inflated);
    } else {
        document.svg.assign(data, data + size);
    }
    // This handle serves only to prove that the text parses and to measure it.
    const Handle handle = parse(document.svg);
    if (!handle) {
        return std::nullopt;
    }
    const std::optional<Size> natural = documentSize(handle.get());
    // The order matters: not-a-number, infinite and oversized lengths are turned away before
    // roundedUpPixels casts them to int.
    if (!natural || !std::isfinite(natural->width) || !std::isfinite(natural->height) ||
        natural->width <= 0 || natural->height <= 0 || natural->width > maxPictureSide ||
        natural->height > maxPictureSide ||
        !withinPictureLimits(std::uint64_t(roundedUpPixels(natural->width)),
                             std::uint64_t(roundedUpPixels(natural->height)))) {
        return std::nullopt;
    }
    document.width = natural->width;
    document.height = natural->height;
    return document;
}

std::optional<Raster> renderSvgHere(const SvgDocument& document, int width, int height) {
    // Written as !(x > 0) so that not-a-number is refused as well as zero; both sizes are divisors
    // below.
    if (width < 1 || height < 1 || !withinPictureLimits(std::uint64_t(width), std::uint64_t(height)) ||
        !(document.width > 0) || !(document.height > 0)) {
        return std::nullopt;
    }
    const Handle handle = parse(document.svg);
    if (!handle) {
        return std::nullopt;
    }
    const std::unique_ptr<cairo_surface_t, SurfaceRelease> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    // Cairo reports failure through the status of the object it returns, not through a null
    // pointer.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        return std::nullopt;
    }
    {
        // The inner scope destroys the context before the surface's pixels are read.
        const std::unique_ptr<cairo_t, ContextRelease> context(cairo_create(surface.get()));
        // The document is laid out at its own size and the whole drawing stretched to the target.
        cairo_scale(context.get(), width / document.width, height / document.height);
        // Scaling is separate for each axis, so proportions are not kept: a 200 x 100 document
        // drawn at 400 x 300 is scaled by 2 and by 3. The viewport stays in the document's own
        // units because the context already scales.
        const RsvgRectangle viewport{0, 0, document.width, document.height};
        GError* error = nullptr;
        const bool rendered =
            rsvg_handle_render_document(handle.get(), context.get(), &viewport, &error) == TRUE;
        if (error != nullptr) {
            g_error_free(error);
        }
        if (!rendered || cairo_status(context.get()) != CAIRO_STATUS_SUCCESS) {
            return std::nullopt;
        }
    }
    // Cairo requires a flush before the pixel memory is read directly, so that pending drawing has
    // reached it.
    cairo_surface_flush(surface.get());
    return rasterFromDecoded(pictureFromSurface(surface.get(), width, height));
}

} // namespace glyphmason::imaging
