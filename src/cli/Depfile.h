#pragma once

#include <string>
#include <vector>

namespace glyphmason::cli {

// A path written as Make and Ninja read a depfile, escaped as GCC escapes it: a space, tab or "#"
// after a backslash, "$" as "$$", and the backslashes before a space, tab or "#" doubled so that they
// stay backslashes.
[[nodiscard]] std::string depfilePath(const std::string& path);

// The depfile's text, as compilers write one: "TARGET...: PREREQUISITE...", a rule of its own per
// target, lines continued with a backslash.
[[nodiscard]] std::string depfileText(const std::vector<std::string>& targets,
                                      const std::vector<std::string>& prerequisites);

} // namespace glyphmason::cli
