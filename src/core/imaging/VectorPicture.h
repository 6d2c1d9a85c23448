#pragma once

#include "imaging/ImageFormat.h"
#include "imaging/Raster.h"
#include "imaging/SvgRendering.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace glyphmason::imaging {

// An SVG document kept so that it can be drawn at any size: a vector picture is rendered directly at
// the size it is shown at, never scaled from one raster. Immutable once made, so copies of an item
// share it. It is parsed and drawn in the renderer's helper process (VectorSandbox.h); a failure
// reports its cause as a decode does.
class VectorPicture {
public:
    // The document (plain SVG text; a gzip-compressed one is inflated first); nothing when it cannot
    // be parsed or has no size of its own: neither a width and height in absolute units nor a view box.
    [[nodiscard]] static std::optional<VectorPicture> fromSvg(const std::uint8_t* data, std::size_t size) {
        return read(data, size, ImageFormat::Svg);
    }
    // The same for SVG bytes or, for Wmf, an enhanced metafile converted to SVG.
    [[nodiscard]] static std::optional<VectorPicture> read(const std::uint8_t* data, std::size_t size,
                                                           ImageFormat format);

    // The size the document gives itself, in pixels at 96 dots per inch, rounded up.
    [[nodiscard]] int naturalWidth() const { return naturalWidth_; }
    [[nodiscard]] int naturalHeight() const { return naturalHeight_; }

    // The whole document stretched to width x height (the aspect ratio is not kept, as a raster picture
    // is stretched to a cell), 24-bit with its alpha plane; outside the drawing is fully transparent.
    // Nothing for a size outside the picture limits or when rendering fails.
    [[nodiscard]] std::optional<Raster> render(int width, int height) const;

    // At the document's own size.
    [[nodiscard]] std::optional<Raster> renderNatural() const {
        return render(naturalWidth_, naturalHeight_);
    }

    [[nodiscard]] const SvgDocument& document() const { return document_; }

private:
    explicit VectorPicture(SvgDocument document);

    SvgDocument document_;
    int naturalWidth_;
    int naturalHeight_;
};

} // namespace glyphmason::imaging
