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

// Writes the bytes to a new file beside `path` and renames it over `path`, so that a failed write never
// leaves a partial file under the target's name.
[[nodiscard]] bool replaceFileContent(const std::string& path, const std::uint8_t* data, std::size_t size);

} // namespace glyphmason::imaging
