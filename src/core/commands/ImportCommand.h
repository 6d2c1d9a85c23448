#pragma once

#include "exporting/ToolbarImport.h"
#include "session/UserDialogs.h"
#include "session/WorkingSet.h"

namespace glyphmason::commands {

// The "Import ..." command: the open chooser, then the chosen strip cut into tiles with the key
// question. Cancelling the chooser ends it silently.
exporting::ImportStatus importCommand(session::WorkingSet& workingSet, session::UserDialogs& dialogs);

// The import chooser: its title and the picture types of the Add chooser, one file.
[[nodiscard]] const session::FileChooser& importChooser();

} // namespace glyphmason::commands
