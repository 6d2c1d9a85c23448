#include "commands/SaveCommand.h"

#include "commands/WorkspaceDialogs.h"

#include "workspace/BitStream.h"
#include "workspace/WorkspaceCodec.h"
#include <cerrno>

namespace glyphmason::commands {

workspace::SaveStatus saveCommand(session::WorkingSet& workingSet, session::UserDialogs& dialogs) {
    workspace::BitStream stream;
    auto status = workspace::writeWorkspace(stream, workingSet);
    if (status == workspace::SaveStatus::Success) {
        const auto path = dialogs.chooseSaveFile(saveWorkspaceChooser());
        const imaging::WriteResult written = path ? stream.writeFile(*path) : imaging::WriteResult(ECANCELED);
        if (written) {
            workingSet.savedContent = stream.bytes();
        } else {
            if (path) {
                dialogs.fileNotWritten(*path, written.reason());
            }
            status = workspace::SaveStatus::NotWritten;
        }
    }
    showOutcome(dialogs, status);
    return status;
}

} // namespace glyphmason::commands
