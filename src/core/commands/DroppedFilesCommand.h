#pragma once

#include "session/UserDialogs.h"
#include "session/WorkingSet.h"

#include <string>
#include <vector>

namespace glyphmason::commands {

// What a drop of files did to the list.
struct DropOutcome {
    // The first row added, or -1 when none was.
    int firstRow = -1;
    int added = 0;
    bool loadedWorkspace = false;
};

// Files dropped on the window, in the order the drop names them. A workspace file among them is
// loaded as "&Load ..." loads a chosen one, and nothing else is added. Otherwise the pictures go in
// before row `before` (at the end for -1 or a row past the end) by the rules of "&Add ...": only files
// that the Add chooser's picture filter shows, a path of exporting::pathBufferLength bytes or more
// ends the drop, IDs as addFile gives them. Folders and other names are passed over.
DropOutcome droppedFilesCommand(session::WorkingSet& workingSet, session::UserDialogs& dialogs,
                                const std::vector<std::string>& paths, int before);

// The picture filter of the Add chooser shows this file name.
[[nodiscard]] bool isPictureFileName(const std::string& path);

} // namespace glyphmason::commands
