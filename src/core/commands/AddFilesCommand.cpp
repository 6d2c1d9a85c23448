#include "commands/AddFilesCommand.h"

#include "effects/Effects.h"
#include "exporting/PathBuffer.h"
#include "model/PictureFormats.h"

#include <filesystem>
#include <system_error>

namespace glyphmason::commands {

namespace {

// Adds the files in order until a cancel or a path too long for the chooser's buffer. Each picture is
// decoded where the work runs; only putting the item into the list is applied to the window.
int addPaths(session::WorkingSet& workingSet, const std::vector<std::string>& paths,
             session::TaskProgress& progress) {
    int added = 0;
    const int total = int(paths.size());
    for (int done = 0; done < total && !progress.cancelled(); ++done) {
        const std::string& path = paths[std::size_t(done)];
        if (path.size() >= exporting::pathBufferLength) {
            break;
        }
        std::error_code error;
        if (std::filesystem::exists(path, error)) {
            model::ImageItem item(true, model::makeItemId(path), path, nullptr);
            // An item whose picture does not decode is added all the same, as the list adds it.
            static_cast<void>(effects::rebuildItem(item));
            progress.apply([&] {
                if (workingSet.list.appendItem(item) != -1) {
                    ++added;
                }
            });
        }
        progress.step(done + 1, total);
    }
    return added;
}

} // namespace

int addFilesCommand(session::WorkingSet& workingSet, session::UserDialogs& dialogs) {
    session::FileChooser chooser;
    chooser.filters = model::pictureFileFilters();
    chooser.multipleSelection = true;
    const std::vector<std::string> paths = dialogs.chooseOpenFiles(chooser);
    if (paths.empty()) {
        return 0;
    }
    int added = 0;
    dialogs.runTask("Adding pictures ...",
                    [&](session::TaskProgress& progress) { added = addPaths(workingSet, paths, progress); });
    return added;
}

int addFiles(session::WorkingSet& workingSet, const std::vector<std::string>& paths) {
    session::ImmediateProgress progress;
    return addPaths(workingSet, paths, progress);
}

} // namespace glyphmason::commands
