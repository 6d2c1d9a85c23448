/*
 * Empties the list once askAboutUnsavedWork lets it, then marks the empty state as saved, so
 * clearing does not count as a change.
 */
#include "commands/ClearAllCommand.h"

#include "commands/UnsavedWork.h"
#include "workspace/UnsavedChanges.h"

namespace glyphmason::commands {

void clearAllCommand(session::WorkingSet& workingSet, session::UserDialogs& dialogs) {
    if (!askAboutUnsavedWork(workingSet, dialogs)) {
        return;
    }
    workingSet.list.clearAll();
    workspace::markSaved(workingSet);
    workingSet.workspacePath.clear();
}

} // namespace glyphmason::commands
