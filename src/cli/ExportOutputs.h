#pragma once

#include "cli/CommandLine.h"
#include "session/WorkingSet.h"

#include <string>
#include <vector>

namespace glyphmason::cli {

// Every file the export of the working set is to write, named as the export names it: the strip of
// each size and state, the cell files of the checked items, then the manifests.
[[nodiscard]] std::vector<std::string> exportOutputs(const CommandLine& command,
                                                     const session::WorkingSet& workingSet);

// The files the export reads: the workspace, if it is one, and the picture file of every checked item
// that is there, in list order, each once.
[[nodiscard]] std::vector<std::string> exportInputs(const CommandLine& command,
                                                    const session::WorkingSet& workingSet);

} // namespace glyphmason::cli
