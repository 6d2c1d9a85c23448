/*
 * Asks for one picture file and hands it to importToolbarFile, whose status becomes the command's
 * own; an empty choice gives Cancelled.
 */
#include "commands/ImportCommand.h"

#include "model/PictureFormats.h"

#include <optional>
#include <string>
#include <vector>

namespace glyphmason::commands {

const session::FileChooser& importChooser() {
    static const session::FileChooser chooser{"Import toolbar bitmap ...", model::pictureFileFilters(), "",
                                              false, ""};
    return chooser;
}

exporting::ImportStatus importCommand(session::WorkingSet& workingSet, session::UserDialogs& dialogs) {
    const std::vector<std::string> chosen = dialogs.chooseOpenFiles(importChooser());
    if (chosen.empty()) {
        return exporting::ImportStatus::Cancelled;
    }
    // The check above guarantees that front() exists, and the chooser's single selection makes it
    // the whole choice.
    return exporting::importToolbarFile(workingSet, dialogs, chosen.front(), std::nullopt);
}

} // namespace glyphmason::commands
