#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace glyphmason::imaging {

// True when the bytes start with the gzip signature.
[[nodiscard]] bool isGzipData(const std::uint8_t* data, std::size_t size);

// The bytes a gzip stream holds, every member of it; nothing when the stream is damaged or would
// inflate to more than `maxBytes`, so that a small hostile file cannot fill the memory.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> inflateGzip(const std::uint8_t* data, std::size_t size,
                                                                   std::size_t maxBytes);

} // namespace glyphmason::imaging
