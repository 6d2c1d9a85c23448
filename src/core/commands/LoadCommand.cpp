#include "commands/LoadCommand.h"

#include "commands/WorkspaceDialogs.h"
#include "workspace/WorkspaceFile.h"

namespace glyphmason::commands {

workspace::LoadStatus loadCommand(session::WorkingSet& workingSet, session::UserDialogs& dialogs) {
    const auto paths = dialogs.chooseOpenFiles(loadWorkspaceChooser());
    const auto status = paths.empty() ? workspace::LoadStatus::NotRead
                                      : workspace::loadWorkspaceFrom(workingSet, paths.front());
    showOutcome(dialogs, status);
    return status;
}

} // namespace glyphmason::commands
