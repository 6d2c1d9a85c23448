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
    return addFiles(workingSet, dialogs.chooseOpenFiles(chooser));
}

int addFiles(session::WorkingSet& workingSet, const std::vector<std::string>& paths) {
    // A path too long for the buffer ends the adding there; the rest are decoded on the pool.
    const auto tooLong = std::find_if(paths.begin(), paths.end(), [](const std::string& path) {
        return path.size() >= exporting::pathBufferLength;
    });
    return workingSet.list.addFiles(std::vector<std::string>(paths.begin(), tooLong));
}

} // namespace glyphmason::commands
