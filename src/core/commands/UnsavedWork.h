#pragma once

#include "session/UserDialogs.h"
#include "session/WorkingSet.h"

#include <string>

namespace glyphmason::commands {

// The question asked before unsaved work would be dropped.
inline const std::string unsavedWorkQuestion =
    "The workspace has changes that have not been saved.\nDo you want to save them first?";

// Asks, when the working set has changes since the last Save or Load, whether to save them first:
// Save runs the "&Save ..." command. True when the caller may go on and drop the working set: there
// was nothing to ask, the user chose Discard, or the save wrote the file. False after Cancel and after
// a save that did not write.
[[nodiscard]] bool askAboutUnsavedWork(session::WorkingSet& workingSet, session::UserDialogs& dialogs);

} // namespace glyphmason::commands
