#pragma once

#include "imaging/Raster.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace glyphmason::imaging {

// librsvg in this process. Only the renderer's helper process calls these: a hostile document can
// run without bound inside librsvg, so the program itself reaches them through VectorSandbox.h.

// An SVG document ready to draw: its text (inflated when it came compressed) and the size it gives
// itself in pixels at 96 dots per inch.
struct SvgDocument {
    std::vector<std::uint8_t> svg;
    double width = 0;
    double height = 0;
};

// The document of SVG bytes, plain or gzip-compressed; nothing when they cannot be parsed or the
// document has no size of its own (neither a width and height in absolute units nor a view box), or
// one outside the picture limits.
[[nodiscard]] std::optional<SvgDocument> readSvgHere(const std::uint8_t* data, std::size_t size);

// The whole document stretched to width x height, 24-bit with its alpha plane; outside the drawing is
// fully transparent. Nothing for a size outside the picture limits or when rendering fails.
[[nodiscard]] std::optional<Raster> renderSvgHere(const SvgDocument& document, int width, int height);

// The size rounded up to whole pixels, at least 1.
[[nodiscard]] int roundedUpPixels(double length);

} // namespace glyphmason::imaging
