#pragma once

#include "imaging/FileLayout.h"
#include "imaging/Raster.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace glyphmason::imaging {

// The icon file of a picture of at most 256 pixels a side: one image, stored as a bitmap (a
// BITMAPINFOHEADER stating twice the height, the colour rows, then the AND mask, rows bottom-up padded
// to 4 bytes), the form every icon reader knows.
// - An indexed picture whose transparency is its transparent entry alone (an exported strip of 1, 4 or
//   8 bits) keeps its depth and a full colour table; the mask is set on every pixel of that entry,
//   whose colour is written black, so that a reader drawing by the mask (screen AND mask, then XOR the
//   colours) leaves the screen untouched there.
// - Any other picture takes 32 bits of blue, green, red and straight alpha (opaque where it has none),
//   the mask set where alpha is 0.
// Nothing when the picture is not valid or too large for an icon.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> encodeIco(const Raster& raster,
                                                                 FileLayout layout = FileLayout::Picture);

} // namespace glyphmason::imaging
