#pragma once

#include "session/OptionControls.h"
#include "session/UserDialogs.h"
#include "session/WorkingSet.h"

namespace glyphmason::commands {

// The "Export ..." command: reads the options (a rejected one beeps and takes the focus, and no
// chooser opens), asks for the target file and whether every cell should be written too, then
// composes the strip. Cancelling the chooser ends it silently.
void exportCommand(session::WorkingSet& workingSet, session::OptionControls& controls,
                   session::UserDialogs& dialogs);

// The save chooser of the command: its title, the five strip types in order, "png" by default.
[[nodiscard]] const session::FileChooser& exportChooser();

} // namespace glyphmason::commands
