#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace glyphmason::imaging {

// True when the bytes start with an enhanced metafile's header record: record type 1, a header long
// enough to hold the signature, " EMF" at offset 40, a file length no greater than the bytes at hand,
// and the description and pixel format the header points to inside the header. A Windows metafile
// never starts that way.
[[nodiscard]] bool isEnhancedMetafile(const std::uint8_t* data, std::size_t size);

// The metafile's drawing as an SVG document, at the size its header gives; nothing when the bytes are
// no enhanced metafile or cannot be converted. libemf2svg runs in this process: only the renderer's
// helper process calls it.
[[nodiscard]] std::optional<std::string> enhancedMetafileToSvg(const std::uint8_t* data, std::size_t size);

} // namespace glyphmason::imaging
