#pragma once

#include "model/Version.h"

#include <string>

namespace glyphmason::cli {

inline const std::string programName = "glyphmason-cli";
inline const std::string versionText = programName + " " + std::string(model::version);

// The text of --help.
[[nodiscard]] const std::string& usageText();

} // namespace glyphmason::cli
