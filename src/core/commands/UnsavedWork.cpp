/*
 * Decides whether the working set may be dropped, asking the user only when it holds unsaved
 * changes.
 */
#include "commands/UnsavedWork.h"

#include "commands/SaveCommand.h"
#include "workspace/UnsavedChanges.h"

namespace glyphmason::commands {

bool askAboutUnsavedWork(session::WorkingSet& workingSet, session::UserDialogs& dialogs) {
    if (!workspace::hasUnsavedChanges(workingSet)) {
        return true;
    }
    switch (dialogs.showMessage(unsavedWorkQuestion, session::confirmCaption, session::MessageIcon::Question,
                                session::MessageButtons::SaveDiscardCancel)) {
    case session::MessageAnswer::Discard:
        return true;
    case session::MessageAnswer::Save:
        // Any status other than Success counts as a refusal, so the caller keeps work that was not
        // written.
        return saveCommand(workingSet, dialogs) == workspace::SaveStatus::Success;
    // Cancel ends here, as does an answer not listed above, so the work is kept in doubt.
    default:
        return false;
    }
}

} // namespace glyphmason::commands
