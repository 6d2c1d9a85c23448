#pragma once

#include "imaging/EncodeProgress.h"
#include "imaging/FileLayout.h"
#include "imaging/Raster.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace glyphmason::imaging {

// Decodes a PNG file's bytes with libpng: every colour type and bit depth, interlaced or not, 16-bit
// samples rounded to 8. Palette and grey files of up to 8 bits become indexed pictures (a fully
// transparent entry as the transparent index); files with partial alpha, or without a palette, give
// 24 bits with an alpha plane where the file has alpha or a transparent colour. Nothing when the
// bytes are no complete PNG or the picture exceeds the limits of PictureLimits.h.
[[nodiscard]] std::optional<Raster> decodePng(const std::uint8_t* data, std::size_t size);

// The PNG file of a picture. As the picture is: 8-bit RGBA when transparency is in force or there is
// an alpha plane (alpha 0 on the transparent index or colour), a palette file for other indexed
// pictures, 8-bit RGB otherwise, written fast. As a strip: an indexed picture as a palette file of
// its own depth with the alpha of each entry (RGBA when pixels of one entry differ in alpha), a
// true-colour one as the smallest palette file when its colours and alpha fit in 256 entries, else RGB
// or RGBA as its alpha needs; with alpha: always RGBA; strips compressed hard. Nothing when the
// picture is not valid or exceeds the limits, or when `progress`, told as a strip is compressed, asks
// to stop.
[[nodiscard]] std::optional<std::vector<std::uint8_t>>
encodePng(const Raster& raster, FileLayout layout = FileLayout::Picture, const EncodeProgress& progress = {});

} // namespace glyphmason::imaging
