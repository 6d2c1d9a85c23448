#pragma once

#include <string>

namespace glyphmason::cli {

inline const std::string programName = "glyphmason-cli";
inline const std::string versionText = "glyphmason-cli 1.01";

// The text of --help.
const std::string& usageText();

} // namespace glyphmason::cli
