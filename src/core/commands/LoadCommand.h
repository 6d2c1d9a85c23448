#pragma once

#include "session/UserDialogs.h"
#include "session/WorkingSet.h"
#include "workspace/WorkspaceStatus.h"

#include <string>

namespace glyphmason::commands {

// "&Load ...": asks for the file, replaces the working set with its content and reports the outcome.
// A cancelled chooser or a file that cannot be read changes nothing.
workspace::LoadStatus loadCommand(session::WorkingSet& workingSet, session::UserDialogs& dialogs);

// Load of a file named without the chooser (the window's arguments), with the same messages.
workspace::LoadStatus loadWorkspaceFile(session::WorkingSet& workingSet, session::UserDialogs& dialogs,
                                        const std::string& path);

// Load of a file the user named outside the program (the window's arguments): as loadWorkspaceFile,
// and a file that cannot be read at all is said so, with the reason, since no chooser vouched for it.
workspace::LoadStatus loadNamedWorkspace(session::WorkingSet& workingSet, session::UserDialogs& dialogs,
                                         const std::string& path);

} // namespace glyphmason::commands
