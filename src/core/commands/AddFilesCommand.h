#pragma once

#include "session/UserDialogs.h"
#include "session/WorkingSet.h"

#include <string>
#include <vector>

namespace glyphmason::commands {

// The Add command: the multi-selection chooser with the picture filter, then every chosen file added in
// the order the chooser gives them. A path of exporting::pathBufferLength bytes or more does not fit the
// chooser's buffer: the first of them ends the loop. Gives the number of items added.
int addFilesCommand(session::WorkingSet& workingSet, session::UserDialogs& dialogs);

// Adds the files in order as Add adds the chosen ones, for files that come without the chooser (the
// window's arguments). Gives the number of items added.
int addFiles(session::WorkingSet& workingSet, const std::vector<std::string>& paths);

} // namespace glyphmason::commands
