/*
 * Builds a working set from the given pictures and saves it as a workspace, writing nothing if
 * adding them fails.
 */
#include "cli/ExitStatus.h"
#include "cli/Sources.h"
#include "cli/Subcommands.h"

namespace glyphmason::cli {

int runNew(const CommandLine& command, Console& console) {
    session::WorkingSet workingSet;
    if (!addPictures(command.sources, workingSet, console)) {
        return exitFailure;
    }
    return saveWorkspaceFile(workingSet, command.target, console) ? exitSuccess : exitFailure;
}

} // namespace glyphmason::cli
