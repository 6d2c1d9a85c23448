#include "commands/AddFilesCommand.h"

#include "exporting/PathBuffer.h"
#include "model/PictureFormats.h"

#include <algorithm>
#include <string>
#include <vector>

namespace glyphmason::commands {

int addFilesCommand(session::WorkingSet& workingSet, session::UserDialogs& dialogs) {
    session::FileChooser chooser;
    chooser.filters = model::pictureFileFilters();
    chooser.multipleSelection = true;
    std::vector<std::string> paths = dialogs.chooseOpenFiles(chooser);
    // A path too long for the buffer ends the adding there.
    const auto tooLong = std::find_if(paths.begin(), paths.end(), [](const std::string& path) {
        return path.size() >= exporting::pathBufferLength;
    });
    paths.erase(tooLong, paths.end());
    return workingSet.list.addFiles(paths);
}

} // namespace glyphmason::commands
