#pragma once

#include "imaging/FileLayout.h"
#include "imaging/ImageFormat.h"
#include "imaging/Raster.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace glyphmason::imaging {

// The system's ImageMagick policy caps a picture's sides (at 16K pixels here), which a strip easily
// exceeds. For the formats ImageMagick handles for us, our own code through the field's libraries
// reads and writes beyond that; our limits (PictureLimits.h, FormatLimits.h) then decide.

// True when ImageMagick cannot be given a picture of this size.
[[nodiscard]] bool beyondMagick(std::uint64_t width, std::uint64_t height);

// True when our own code reads, or writes, the format.
[[nodiscard]] bool hasWideDecoder(ImageFormat format);
[[nodiscard]] bool hasWideEncoder(ImageFormat format);

// True when ImageMagick's reader of the format should not see the bytes at all, so that our own reader
// goes first: a picture stated beyond ImageMagick's limit in PNM (its reader leaks on refusing one), a
// Sun raster stating more image data than it holds (its reader allocates what is stated).
[[nodiscard]] bool readOwnFirst(const std::uint8_t* data, std::size_t size, ImageFormat format);

// Frame `frame` of the bytes; the frame count stays 0 for formats without frames. Nothing when the
// format is not one of ours or the bytes do not decode.
[[nodiscard]] std::optional<Raster> decodeWide(const std::uint8_t* data, std::size_t size, ImageFormat format,
                                               int frame);

// Every frame of the bytes, in order, to `eachFrame`; a format without frames hands its one picture.
// False when the format is not one of ours, the bytes do not decode, or a frame the file states cannot
// be decoded: the frames before that one have been handed then.
[[nodiscard]] bool decodeWideFrames(const std::uint8_t* data, std::size_t size, ImageFormat format,
                                    const std::function<void(Raster&&)>& eachFrame);

// The file's bytes in a format that ImageMagick writes only up to its side limit (JPEG, PCX, PNM, Sun
// raster, JPEG 2000); nothing for another format or a picture that cannot be written in it.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> encodeWide(const Raster& raster, ImageFormat format);

} // namespace glyphmason::imaging
