/*
 * Encodes the working set into a memory stream and writes that stream to a file, for both Save and
 * Save As, which differ only in the `choose` flag passed down. Encoding must succeed before a path
 * is settled or a chooser opens. Whatever status results, from either stage, goes through
 * showOutcome once and back to the caller.
 */
#include "commands/SaveCommand.h"

#include "commands/WorkspaceDialogs.h"
#include "workspace/BitStream.h"
#include "workspace/WorkspaceCodec.h"

#include <optional>
#include <string>
#include <utility>

namespace glyphmason::commands {

namespace {

// Writes the stream to the open workspace, or, with `choose` or none open, to the file the user
// chooses; NotWritten when cancelled or not written.
workspace::SaveStatus writeWorkspaceFile(const workspace::BitStream& stream, session::WorkingSet& workingSet,
                                         session::UserDialogs& dialogs, bool choose) {
    std::string path = workingSet.workspacePath;
    if (choose || path.empty()) {
        // A copy, since the chooser handed out is shared and const, and the suggested path belongs
        // to this call alone.
        session::FileChooser chooser = saveWorkspaceChooser();
        chooser.suggestedPath = workingSet.workspacePath;
        std::optional<std::string> chosen = dialogs.chooseSaveFile(chooser);
        if (!chosen) {
            return workspace::SaveStatus::NotWritten;
        }
        path = std::move(*chosen);
    }
    if (const imaging::WriteResult written = stream.writeFile(path); !written) {
        dialogs.fileNotWritten(path, written.reason());
        return workspace::SaveStatus::NotWritten;
    }
    // Reached only after a complete write. A cancel or failed write returns earlier, so
    // savedContent and workspacePath keep their old values and the changes still count as unsaved.
    dialogs.chosenFileWritten(path);
    workingSet.savedContent = stream.bytes();
    workingSet.workspacePath = path;
    return workspace::SaveStatus::Success;
}

workspace::SaveStatus save(session::WorkingSet& workingSet, session::UserDialogs& dialogs, bool choose) {
    workspace::BitStream stream;
    auto status = workspace::writeWorkspace(stream, workingSet);
    if (status == workspace::SaveStatus::Success) {
        status = writeWorkspaceFile(stream, workingSet, dialogs, choose);
    }
    showOutcome(dialogs, status);
    return status;
}

} // namespace

workspace::SaveStatus saveCommand(session::WorkingSet& workingSet, session::UserDialogs& dialogs) {
    return save(workingSet, dialogs, false);
}

workspace::SaveStatus saveAsCommand(session::WorkingSet& workingSet, session::UserDialogs& dialogs) {
    return save(workingSet, dialogs, true);
}

} // namespace glyphmason::commands
