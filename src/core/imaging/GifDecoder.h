#pragma once

#include "imaging/Raster.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace glyphmason::imaging {

// The frames of a GIF through giflib, for pictures beyond ImageMagick's side limit, composed on the
// logical screen as ImageMagick's reader and its coalescing compose them below it, so that a frame
// looks the same on both sides of the limit:
// - the screen starts as the background entry of the global colour table (white when the first
//   picture has a table of its own), transparent when the first picture has a transparent index;
// - each picture is drawn at its offset, clipped to the screen; its transparent pixels show what is
//   below, except in the first picture, which is copied transparency and all;
// - before the next picture, "restore to background" makes the previous picture's area transparent
//   and "restore to previous" puts back the screen as it was before the previous picture; a
//   disposal holds until the next control block changes it, a transparent index for one picture;
// - a frame is an indexed picture of the first picture's colour table (colours it lacks added while
//   they fit), 24 bits otherwise; it has alpha once anything on the screen may be transparent.
// A file of more than maxMagickFrames frames, beyond the picture limits, or a picture without a colour
// table or with an index beyond its table, is refused as ImageMagick refuses it.

// Hands every frame to `eachFrame`, in order, each with the file's frame count and its number. False
// when the bytes are no GIF, the file is refused, or a frame cannot be decoded: the frames before
// that one have been handed then.
[[nodiscard]] bool decodeGifFrames(const std::uint8_t* data, std::size_t size,
                                   const std::function<void(Raster&&)>& eachFrame);

// Frame `frame` alone; the frames before it are composed but not made into pictures. Nothing when it
// or a frame before it cannot be decoded, or the file has no such frame.
[[nodiscard]] std::optional<Raster> decodeGifFrame(const std::uint8_t* data, std::size_t size, int frame);

} // namespace glyphmason::imaging
