#pragma once

#include "imaging/EncodeProgress.h"
#include "imaging/FileLayout.h"
#include "imaging/FileReplacement.h"
#include "imaging/ImageFormat.h"
#include "imaging/PictureLimits.h"
#include "imaging/Raster.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace glyphmason::imaging {

// Decodes frame `frame` of the file as `format`. The bytes are read by us (regular files only, at most
// maxPictureFileBytes) and handed to the decoder with the coder named from the format: the decoder never
// guesses a coder and never interprets the file name. Gives nothing when the file cannot be read or
// decoded, or the frame does not exist. The result carries the frame count the file reports
// (0 for formats without frames) and the frame decoded, and has the format as its type. Every decode
// keeps to the budgets in force (pixels, time); lastDecodeProblem() tells why one gave nothing.
[[nodiscard]] std::optional<Raster> decodeFile(const std::string& path, ImageFormat format, int frame = 0);

// Decodes bytes already in memory the same way.
[[nodiscard]] std::optional<Raster> decodeBytes(const std::uint8_t* data, std::size_t size,
                                                ImageFormat format, int frame = 0);

// Decodes the file once and hands every frame to `eachFrame` in order, each with the frame count and
// its number set as decodeFile sets them: a file of N frames costs one decode, not N. A file without
// frames hands its one picture. False, with lastDecodeProblem() set, when the file cannot be read or
// decoded, or when a frame it states cannot be: the frames before that one have been handed then, so
// the number of frames handed is the frame that failed.
[[nodiscard]] bool decodeAllFrames(const std::string& path, ImageFormat format,
                                   const std::function<void(Raster&&)>& eachFrame);

// The bytes of the picture in `format`, in the layout asked as far as the format can (FileLayout.h).
// Transparency in force and the alpha plane are expressed as the format allows. Nothing when the
// picture is not valid or the format cannot be written, or `progress` asked to stop (the encoders
// that tell it; others run to their end).
[[nodiscard]] std::optional<std::vector<std::uint8_t>> encodePicture(const Raster& raster, ImageFormat format,
                                                                     FileLayout layout = FileLayout::Picture,
                                                                     const EncodeProgress& progress = {});

// Writes the picture to `path` in `format`, replacing an existing file as replaceFileContent does.
// Fails with WriteResult::notEncodable when encodePicture gives nothing, with the system's error
// when the file cannot be written.
[[nodiscard]] WriteResult encodeFile(const Raster& raster, const std::string& path, ImageFormat format,
                                     FileLayout layout = FileLayout::Picture);

// True when encodeFile can write the format.
[[nodiscard]] bool canEncode(ImageFormat format);

} // namespace glyphmason::imaging
