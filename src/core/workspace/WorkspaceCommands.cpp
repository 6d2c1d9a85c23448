/*
 * Connects the save and load commands to the file choosers. Each command uses a BitStream of its
 * own, which carries the file's content and runs the chooser, and ends in report, which turns the
 * status into a message box or silence. The status is also returned, so a caller can still tell a
 * silent outcome from a success.
 */
#include "workspace/WorkspaceCommands.h"

#include "workspace/BitStream.h"
#include "workspace/WorkspaceCodec.h"
#include "workspace/WorkspaceFile.h"

namespace glyphmason::workspace {

namespace {

const std::string saveTitle = "Save Current Workspace As ...";
const std::string loadTitle = "Load Workspace From ...";

// Serves both status enums: the argument's type picks the messageFor overload, and each enum must
// have a Success.
template <typename Status> void report(session::UserDialogs& dialogs, Status status) {
    const auto text = messageFor(status);
    if (text.empty()) {
        return;
    }
    if (status == Status::Success) {
        dialogs.showMessage(text, session::informationCaption, session::MessageIcon::Information);
    } else {
        dialogs.showMessage(text, session::errorCaption, session::MessageIcon::Error);
    }
}

} // namespace

const model::FileFilter& workspaceFileFilter() {
    static const model::FileFilter filter{"Glyphmason Workspace(*.jex)", "*.jex"};
    return filter;
}

SaveStatus saveWorkspace(const session::WorkingSet& workingSet, session::UserDialogs& dialogs) {
    BitStream stream;
    auto status = writeWorkspace(stream, workingSet);
    // The test comes first so that a failed build, such as RedoFailed, keeps its own status and
    // message.
    if (status == SaveStatus::Success &&
        !stream.saveAs(dialogs, saveTitle, workspaceFileFilter(), workspaceDefaultExtension)) {
        status = SaveStatus::NotWritten;
    }
    report(dialogs, status);
    return status;
}

LoadStatus loadWorkspace(session::WorkingSet& workingSet, session::UserDialogs& dialogs) {
    BitStream stream;
    // Without an opened file readWorkspace is not called, so the working set stays untouched.
    const auto status = stream.openFrom(dialogs, loadTitle, workspaceFileFilter(), workspaceDefaultExtension)
                            ? readWorkspace(stream, workingSet)
                            : LoadStatus::NotRead;
    report(dialogs, status);
    return status;
}

} // namespace glyphmason::workspace
