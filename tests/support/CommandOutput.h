#pragma once

#include <optional>
#include <string>

namespace glyphmason::testing {

// What a shell command prints on standard output, whatever its status; nothing when it cannot be
// started. Our test folders hold no quote in their paths, so callers quote paths with '...'.
[[nodiscard]] std::optional<std::string> commandOutput(const std::string& command);

} // namespace glyphmason::testing
