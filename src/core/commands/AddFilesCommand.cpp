#include "commands/AddFilesCommand.h"

#include "exporting/PathBuffer.h"
#include "imaging/DecodeProblem.h"
#include "imaging/PictureLimits.h"
#include "model/PictureFormats.h"

#include <new>

namespace glyphmason::commands {

namespace {

void showRefusal(session::UserDialogs& dialogs, const std::string& path, const std::string& cause) {
    dialogs.showMessage(path + ": " + cause + "!", session::errorCaption, session::MessageIcon::Error);
}

} // namespace

AddFileStatus addPictureFile(session::WorkingSet& workingSet, const std::string& path) {
    itemlist::ListModel& list = workingSet.list;
    const imaging::DecodeScope load;
    try {
        if (!list.addFile(path)) {
            return load.problem() == imaging::DecodeProblem::OutOfMemory ? AddFileStatus::OutOfMemory
                                                                         : AddFileStatus::NotAdded;
        }
    } catch (const std::bad_alloc&) {
        return AddFileStatus::OutOfMemory;
    }
    const bool outOfMemory = load.problem() == imaging::DecodeProblem::OutOfMemory;
    if (outOfMemory || !model::withinPictureMemoryBudget(list.items())) {
        // The item just appended is the last; taking it out again leaves the list as it was.
        static_cast<void>(list.removeItem(list.itemCount() - 1));
        return outOfMemory ? AddFileStatus::OutOfMemory : AddFileStatus::OverMemoryBudget;
    }
    return AddFileStatus::Added;
}

std::string refusalCause(AddFileStatus status) {
    switch (status) {
    case AddFileStatus::OverMemoryBudget:
        return "the pictures of the list would take more than the memory budget of " +
               imaging::memoryBudgetText() + ", so it is not added";
    case AddFileStatus::OutOfMemory:
        return "not enough memory to add the picture";
    case AddFileStatus::Added:
    case AddFileStatus::NotAdded:
        break;
    }
    return {};
}

int addFilesCommand(session::WorkingSet& workingSet, session::UserDialogs& dialogs) {
    session::FileChooser chooser;
    chooser.filters = model::pictureFileFilters();
    chooser.multipleSelection = true;
    return addFiles(workingSet, dialogs, dialogs.chooseOpenFiles(chooser));
}

int addFiles(session::WorkingSet& workingSet, session::UserDialogs& dialogs,
             const std::vector<std::string>& paths) {
    int added = 0;
    for (const std::string& path : paths) {
        if (path.size() >= exporting::pathBufferLength) {
            break;
        }
        const AddFileStatus status = addPictureFile(workingSet, path);
        if (status == AddFileStatus::Added) {
            ++added;
        } else if (const std::string cause = refusalCause(status); !cause.empty()) {
            showRefusal(dialogs, path, cause);
            break;
        }
    }
    return added;
}

} // namespace glyphmason::commands
