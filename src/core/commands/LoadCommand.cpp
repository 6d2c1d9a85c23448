#include "commands/LoadCommand.h"

#include "commands/WorkspaceDialogs.h"
#include "workspace/WorkspaceFile.h"

namespace glyphmason::commands {

workspace::LoadStatus loadCommand(session::WorkingSet& workingSet, session::UserDialogs& dialogs) {
    const auto paths = dialogs.chooseOpenFiles(loadWorkspaceChooser());
    auto status = workspace::LoadStatus::NotRead;
    if (!paths.empty()) {
        dialogs.runTask("Loading the workspace ...", [&](session::TaskProgress& progress) {
            status = workspace::loadWorkspaceFrom(workingSet, paths.front(), progress);
        });
    }
    showOutcome(dialogs, status);
    return status;
}

} // namespace glyphmason::commands
