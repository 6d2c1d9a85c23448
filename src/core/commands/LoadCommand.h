#pragma once

#include "session/UserDialogs.h"
#include "session/WorkingSet.h"
#include "workspace/WorkspaceStatus.h"

namespace glyphmason::commands {

// "&Load ...": asks for the file, replaces the working set with its content and reports the outcome.
// A cancelled chooser or a file that cannot be read changes nothing.
workspace::LoadStatus loadCommand(session::WorkingSet& workingSet, session::UserDialogs& dialogs);

} // namespace glyphmason::commands
