#pragma once

#include "session/UserDialogs.h"
#include "session/WorkingSet.h"
#include "workspace/WorkspaceStatus.h"

namespace glyphmason::commands {

// "&Save ...": builds the whole file first, so a working set that cannot be stored fails before any
// chooser opens, then asks for the file and reports the outcome. A written file becomes the state
// unsaved changes are told against.
workspace::SaveStatus saveCommand(session::WorkingSet& workingSet, session::UserDialogs& dialogs);

} // namespace glyphmason::commands
