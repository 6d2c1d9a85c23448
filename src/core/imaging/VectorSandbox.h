#pragma once

#include "imaging/ImageFormat.h"
#include "imaging/Raster.h"
#include "imaging/SvgRendering.h"
#include "sandbox/Serving.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace glyphmason::imaging {

// Vector documents (SVG, compressed SVG, enhanced and Windows metafiles) are parsed and drawn in a
// helper process under CPU-time and address-space limits, and within what is left of the decode's
// time budget (the whole budget outside a decode): a document that would run or grow without bound
// ends the helper, not the program. Each call reports its cause as a decode does
// (reportDecodeProblem): over the time budget, out of memory, or not decodable.

// The document of SVG bytes, or of an enhanced metafile converted to SVG.
[[nodiscard]] std::optional<SvgDocument> readDocumentInSandbox(const std::uint8_t* data, std::size_t size,
                                                               ImageFormat format);

// The document drawn at width x height, as renderSvgHere draws it.
[[nodiscard]] std::optional<Raster> renderDocumentInSandbox(const SvgDocument& document, int width,
                                                            int height);

// A Windows metafile's picture, decoded by ImageMagick's coder in the helper.
[[nodiscard]] std::optional<Raster> decodeMetafileInSandbox(const std::uint8_t* data, std::size_t size,
                                                            int frame);

// What the helper does for a decode, done in this process: the document read and drawn at its own
// size, or the Windows metafile decoded. For fuzzing the helper's code with coverage, and for
// measuring what the helper costs; the program itself never calls it.
[[nodiscard]] std::optional<Raster> decodeVectorHere(const std::uint8_t* data, std::size_t size,
                                                     ImageFormat format, int frame);

// The requests the helper answers, as they go to it.
[[nodiscard]] std::vector<std::uint8_t> documentRequest(const std::uint8_t* data, std::size_t size,
                                                        ImageFormat format);
[[nodiscard]] std::vector<std::uint8_t> renderRequest(const SvgDocument& document, int width, int height);

// The helper's side: the answer to one request, whatever its bytes; a request that cannot be read is
// answered as not decodable. After a failure the helper ends.
[[nodiscard]] sandbox::Answer answerVectorRequest(std::span<const std::uint8_t> request);

} // namespace glyphmason::imaging
