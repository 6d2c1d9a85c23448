#pragma once

#include "session/UserDialogs.h"
#include "session/WorkingSet.h"

namespace glyphmason::commands {

// The Add command: the multi-selection chooser with the picture filter, then every chosen file added in
// the order the chooser gives them. A path of exporting::pathBufferLength bytes or more does not fit the
// chooser's buffer: the first of them ends the loop. Gives the number of items added.
int addFilesCommand(session::WorkingSet& workingSet, session::UserDialogs& dialogs);

} // namespace glyphmason::commands
