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

// Load of a file named without the chooser (the window's arguments), with the same messages; asks
// nothing first.
workspace::LoadStatus loadWorkspaceFile(session::WorkingSet& workingSet, session::UserDialogs& dialogs,
                                        const std::string& path);

// The Load command for a file already chosen (a workspace dropped on the window): the question about
// unsaved work, then loadWorkspaceFile.
workspace::LoadStatus loadWorkspaceCommand(session::WorkingSet& workingSet, session::UserDialogs& dialogs,
                                           const std::string& path);

// Load of a file the user named outside the program (the window's arguments): as loadWorkspaceFile,
// and a file that cannot be read at all is said so, with the reason, since no chooser vouched for it.
workspace::LoadStatus loadNamedWorkspace(session::WorkingSet& workingSet, session::UserDialogs& dialogs,
                                         const std::string& path);

} // namespace glyphmason::commands
