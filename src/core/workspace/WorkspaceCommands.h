#pragma once

#include "model/PictureFormats.h"
#include "session/UserDialogs.h"
#include "session/WorkingSet.h"
#include "workspace/WorkspaceStatus.h"

#include <string>

namespace glyphmason::workspace {

// The workspace files' entry of the choosers and the extension a typed name gets.
const model::FileFilter& workspaceFileFilter();
inline const std::string workspaceDefaultExtension = "JEX";

// "&Save ...": builds the whole file first, so a working set that cannot be stored fails before any
// chooser opens, then asks for the file and reports the outcome.
SaveStatus saveWorkspace(const session::WorkingSet& workingSet, session::UserDialogs& dialogs);
// "&Load ...": asks for the file, replaces the working set with its content and reports the outcome.
LoadStatus loadWorkspace(session::WorkingSet& workingSet, session::UserDialogs& dialogs);

} // namespace glyphmason::workspace
