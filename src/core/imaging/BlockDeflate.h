#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace glyphmason::imaging {

// What the bytes of a block are: PNG rows run through their filters call for another match strategy
// than rows stored as they are.
enum class DeflateInput { FilteredRows, PlainRows };

// The longest reach of a deflate match: the dictionary a block needs at most.
inline constexpr std::size_t deflateWindow = 32768;

// One block of a raw deflate stream, compressed on its own so that the blocks of a long stream can be
// compressed on several threads at once. `dictionary` holds the bytes just before the block in the
// stream (at most the last deflateWindow of them count), so that matches reach back into them as in one
// long stream. The block ends on a byte boundary (an empty stored block), or ends the stream when
// `last`. Run-length coding, and where fast matching beats it on a sample of the block, zlib's level-9
// matching on a shorter search; the smaller is kept: rows of photographs and shaded icons compress
// best, and many times faster, by run lengths; flat drawings by matches.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> deflateBlock(std::span<const std::uint8_t> data,
                                                                    std::span<const std::uint8_t> dictionary,
                                                                    bool last, DeflateInput input);

} // namespace glyphmason::imaging
