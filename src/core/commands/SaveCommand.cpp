#include "commands/SaveCommand.h"

#include "commands/WorkspaceDialogs.h"
#include "workspace/BitStream.h"
#include "workspace/WorkspaceCodec.h"

namespace glyphmason::commands {

workspace::SaveStatus saveCommand(const session::WorkingSet& workingSet, session::UserDialogs& dialogs) {
    workspace::BitStream stream;
    auto status = workspace::writeWorkspace(stream, workingSet);
    if (status == workspace::SaveStatus::Success) {
        const auto path = dialogs.chooseSaveFile(saveWorkspaceChooser());
        if (!path || !stream.writeFile(*path)) {
            status = workspace::SaveStatus::NotWritten;
        }
    }
    showOutcome(dialogs, status);
    return status;
}

} // namespace glyphmason::commands
