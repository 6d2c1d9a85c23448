#pragma once

#include "cli/CommandLine.h"

#include <string>

namespace glyphmason::cli {

// The completion script of the shell, made from the option table: the commands, each command's
// options, the values of the options that take names, and files by extension.
[[nodiscard]] std::string completionScript(Shell shell);

} // namespace glyphmason::cli
