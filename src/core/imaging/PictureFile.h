#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace glyphmason::imaging {

// The whole content of a regular file of at most `maxBytes` bytes; nothing for a directory, a device,
// a fifo, a larger file or a read error.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> readRegularFile(const std::string& path,
                                                                       std::uintmax_t maxBytes);

} // namespace glyphmason::imaging
