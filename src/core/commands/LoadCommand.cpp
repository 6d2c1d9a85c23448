#include "commands/LoadCommand.h"

#include "commands/UnsavedWork.h"
#include "commands/WorkspaceDialogs.h"
#include "workspace/UnsavedChanges.h"
#include "workspace/WorkspaceFile.h"

namespace glyphmason::commands {

namespace {

workspace::LoadStatus loadAndReport(session::WorkingSet& workingSet, session::UserDialogs& dialogs,
                                    const std::string& path) {
    const auto status = workspace::loadWorkspaceFrom(workingSet, path);
    if (status == workspace::LoadStatus::Success || status == workspace::LoadStatus::HistoryFailed) {
        workspace::markSaved(workingSet);
    }
    showOutcome(dialogs, status);
    return status;
}

} // namespace

workspace::LoadStatus loadCommand(session::WorkingSet& workingSet, session::UserDialogs& dialogs) {
    if (!askAboutUnsavedWork(workingSet, dialogs)) {
        return workspace::LoadStatus::NotRead;
    }
    const auto paths = dialogs.chooseOpenFiles(loadWorkspaceChooser());
    if (paths.empty()) {
        return workspace::LoadStatus::NotRead;
    }
    return loadAndReport(workingSet, dialogs, paths.front());
}

workspace::LoadStatus loadWorkspaceCommand(session::WorkingSet& workingSet, session::UserDialogs& dialogs,
                                           const std::string& path) {
    if (!askAboutUnsavedWork(workingSet, dialogs)) {
        return workspace::LoadStatus::NotRead;
    }
    return loadAndReport(workingSet, dialogs, path);
}

} // namespace glyphmason::commands
