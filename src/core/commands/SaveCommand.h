#pragma once

#include "session/UserDialogs.h"
#include "session/WorkingSet.h"
#include "workspace/WorkspaceStatus.h"

namespace glyphmason::commands {

// "&Save ...": builds the whole file first, so a working set that cannot be stored fails before any
// chooser opens, then writes it to the open workspace (the one last loaded or saved) or, when none is
// open, to the file the user chooses, and reports the outcome. A written file becomes the state unsaved
// changes are told against, and the open workspace.
workspace::SaveStatus saveCommand(session::WorkingSet& workingSet, session::UserDialogs& dialogs);

// "Save &As ...": as Save, but always asks for the file, offering the open workspace.
workspace::SaveStatus saveAsCommand(session::WorkingSet& workingSet, session::UserDialogs& dialogs);

} // namespace glyphmason::commands
