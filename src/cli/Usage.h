#pragma once

#include "cli/CommandLine.h"
#include "model/Version.h"

#include <string>

namespace glyphmason::cli {

inline const std::string programName = "glyphmason-cli";
inline const std::string versionText = programName + " " + std::string(model::version);

// The text of --help.
[[nodiscard]] const std::string& usageText();

// The text of "help COMMAND" and "COMMAND --help": its usage, what it does and its options.
[[nodiscard]] std::string commandHelpText(Subcommand subcommand);

} // namespace glyphmason::cli
