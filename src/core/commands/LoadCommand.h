#pragma once

#include "session/UserDialogs.h"
#include "session/WorkingSet.h"
#include "workspace/WorkspaceStatus.h"

#include <string>

namespace glyphmason::commands {

// "&Load ...": once unsaved work is saved or given up (askAboutUnsavedWork), asks for the file, loads
// it and reports the outcome. Only a load that succeeds replaces the working set; a cancelled question
// or chooser, a file that cannot be read and a file that fails leave it as it was. NotRead when it
// stopped before reading.
workspace::LoadStatus loadCommand(session::WorkingSet& workingSet, session::UserDialogs& dialogs);

// The same for a file already chosen (a workspace dropped on the window): the question, then the load
// of `path` with its message.
workspace::LoadStatus loadWorkspaceCommand(session::WorkingSet& workingSet, session::UserDialogs& dialogs,
                                           const std::string& path);

} // namespace glyphmason::commands
