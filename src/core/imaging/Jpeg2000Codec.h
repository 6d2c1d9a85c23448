#pragma once

#include "imaging/Raster.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace glyphmason::imaging {

// JPEG 2000 through OpenJPEG, for pictures beyond ImageMagick's side limit: the file format (JP2) or
// the bare code stream (J2K).
enum class Jpeg2000Form { File, CodeStream };

// Grey, colour or colour with alpha, of up to 16 bits a sample, every component at full resolution:
// 24 bits, with an alpha plane from a fourth component. The size is checked against the limits of
// PictureLimits.h before any pixel is decoded; nothing for damaged bytes or another layout.
[[nodiscard]] std::optional<Raster> decodeJpeg2000(const std::uint8_t* data, std::size_t size,
                                                   Jpeg2000Form form);

// Lossless (the reversible 5/3 wavelet), 8 bits a sample: RGB, or RGBA where transparency is shown.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> encodeJpeg2000(const Raster& raster,
                                                                      Jpeg2000Form form);

} // namespace glyphmason::imaging
