#pragma once

#include "cli/CommandLine.h"
#include "cli/Console.h"

namespace glyphmason::cli {

// The subcommands; each gives the exit status.
int runExport(const CommandLine& command, Console& console);
int runImport(const CommandLine& command, Console& console);
int runToPng(const CommandLine& command, Console& console);
int runNew(const CommandLine& command, Console& console);
int runInfo(const CommandLine& command, Console& console);

} // namespace glyphmason::cli
