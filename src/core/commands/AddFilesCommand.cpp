#include "commands/AddFilesCommand.h"

#include "effects/Effects.h"
#include "exporting/PathBuffer.h"
#include "model/PictureFormats.h"
#include "parallel/OrderedPipeline.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

namespace glyphmason::commands {

namespace {

// Adds the files in order until a cancel or a path too long for the chooser's buffer. The pictures are
// decoded on the jobs of the thread pool; only putting each item into the list, in the order given, is
// applied to the window.
int addPaths(session::WorkingSet& workingSet, const std::vector<std::string>& paths,
             session::TaskProgress& progress) {
    const auto tooLong = std::find_if(paths.begin(), paths.end(), [](const std::string& path) {
        return path.size() >= exporting::pathBufferLength;
    });
    int added = 0;
    const int total = int(paths.size());
    if (!paths.empty() && progress.cancelled()) {
        return added;
    }
    parallel::orderedPipeline(
        std::size_t(tooLong - paths.begin()),
        [&paths](std::size_t i) -> std::optional<model::ImageItem> {
            const std::string& path = paths[i];
            std::error_code error;
            if (!std::filesystem::exists(path, error)) {
                return std::nullopt;
            }
            model::ImageItem item(true, model::makeItemId(path), path, nullptr);
            // An item whose picture does not decode is added all the same, as the list adds it.
            static_cast<void>(effects::rebuildItem(item));
            return item;
        },
        [&](std::size_t i, std::optional<model::ImageItem> item) {
            if (item) {
                progress.apply([&] {
                    if (workingSet.list.appendMadeItem(std::move(*item))) {
                        ++added;
                    }
                });
            }
            progress.step(int(i) + 1, total);
            return !progress.cancelled();
        });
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
