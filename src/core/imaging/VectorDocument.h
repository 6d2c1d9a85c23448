#pragma once

#include "imaging/ImageFormat.h"
#include "imaging/VectorPicture.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace glyphmason::imaging {

// True when bytes of this format are read as a vector document: every SVG, and a metafile whose header
// is an enhanced metafile's (a Windows metafile is drawn by ImageMagick's coder, in the renderer's
// helper process too).
[[nodiscard]] bool isVectorDocument(const std::uint8_t* data, std::size_t size, ImageFormat format);

// The document behind such bytes: the SVG itself (compressed or not), or the enhanced metafile
// converted to SVG by libemf2svg. Nothing for other bytes or when the document cannot be read.
[[nodiscard]] std::optional<VectorPicture> readVectorDocument(const std::uint8_t* data, std::size_t size,
                                                              ImageFormat format);

} // namespace glyphmason::imaging
