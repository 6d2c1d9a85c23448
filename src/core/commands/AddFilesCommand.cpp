#include "commands/AddFilesCommand.h"

#include "exporting/PathBuffer.h"
#include "model/PictureFormats.h"

namespace glyphmason::commands {

int addFilesCommand(session::WorkingSet& workingSet, session::UserDialogs& dialogs) {
    session::FileChooser chooser;
    chooser.filters = model::pictureFileFilters();
    chooser.multipleSelection = true;
    return addFiles(workingSet, dialogs.chooseOpenFiles(chooser));
}

int addFiles(session::WorkingSet& workingSet, const std::vector<std::string>& paths) {
    int added = 0;
    for (const std::string& path : paths) {
        if (path.size() >= exporting::pathBufferLength) {
            break;
        }
        if (workingSet.list.addFile(path)) {
            ++added;
        }
    }
    return added;
}

} // namespace glyphmason::commands
