#pragma once

#include "session/UserDialogs.h"
#include "workspace/WorkspaceStatus.h"

namespace glyphmason::commands {

// The choosers of "&Save ..." and "&Load ...": workspace files only, one file, "JEX" appended to a name
// typed without an extension.
[[nodiscard]] const session::FileChooser& saveWorkspaceChooser();
[[nodiscard]] const session::FileChooser& loadWorkspaceChooser();

// Shows the outcome's message, if it has one: as information on success, as an error otherwise.
void showOutcome(session::UserDialogs& dialogs, workspace::SaveStatus status);
void showOutcome(session::UserDialogs& dialogs, workspace::LoadStatus status);

} // namespace glyphmason::commands
