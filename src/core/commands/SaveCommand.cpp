#include "commands/SaveCommand.h"

#include "commands/WorkspaceDialogs.h"
#include "workspace/BitStream.h"
#include "workspace/WorkspaceCodec.h"

namespace glyphmason::commands {

namespace {

// Asks for the file and writes the stream to it; NotWritten when cancelled or not written.
workspace::SaveStatus writeChosenFile(const workspace::BitStream& stream, session::WorkingSet& workingSet,
                                      session::UserDialogs& dialogs) {
    session::FileChooser chooser = saveWorkspaceChooser();
    chooser.suggestedPath = workingSet.workspacePath;
    const auto path = dialogs.chooseSaveFile(chooser);
    if (!path) {
        return workspace::SaveStatus::NotWritten;
    }
    if (const imaging::WriteResult written = stream.writeFile(*path); !written) {
        dialogs.fileNotWritten(*path, written.reason());
        return workspace::SaveStatus::NotWritten;
    }
    dialogs.chosenFileWritten(*path);
    workingSet.savedContent = stream.bytes();
    workingSet.workspacePath = *path;
    return workspace::SaveStatus::Success;
}

} // namespace

workspace::SaveStatus saveCommand(session::WorkingSet& workingSet, session::UserDialogs& dialogs) {
    workspace::BitStream stream;
    auto status = workspace::writeWorkspace(stream, workingSet);
    if (status == workspace::SaveStatus::Success) {
        status = writeChosenFile(stream, workingSet, dialogs);
    }
    showOutcome(dialogs, status);
    return status;
}

} // namespace glyphmason::commands
