/*
 * Declares the entry points runCommandLine dispatches to: each takes the parsed command line and
 * the console to report on, and an exception it lets out becomes exitFailure there.
 */
#pragma once

#include "cli/CommandLine.h"
#include "cli/Console.h"

namespace glyphmason::cli {

// The subcommands; each gives the exit status.
[[nodiscard]] int runExport(const CommandLine& command, Console& console);
[[nodiscard]] int runImport(const CommandLine& command, Console& console);
[[nodiscard]] int runToPng(const CommandLine& command, Console& console);
[[nodiscard]] int runNew(const CommandLine& command, Console& console);
[[nodiscard]] int runInfo(const CommandLine& command, Console& console);

} // namespace glyphmason::cli
