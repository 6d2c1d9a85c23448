#include "commands/AddFilesCommand.h"

#include "exporting/PathBuffer.h"
#include "model/PictureFormats.h"

namespace glyphmason::commands {

int addFilesCommand(session::WorkingSet& workingSet, session::UserDialogs& dialogs) {
    session::FileChooser chooser;
    chooser.filters = model::pictureFileFilters();
    chooser.multipleSelection = true;
    int added = 0;
    for (const std::string& path : dialogs.chooseOpenFiles(chooser)) {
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
