#include "commands/AddFilesCommand.h"

#include "effects/Effects.h"
#include "exporting/PathBuffer.h"
#include "imaging/DecodeProblem.h"
#include "imaging/PictureLimits.h"
#include "model/PictureFormats.h"

#include <filesystem>
#include <new>
#include <system_error>

namespace glyphmason::commands {

namespace {

// Decodes the file into a new item where the work runs; only putting the item into the list is applied
// to the window, and only while the list's pictures stay within the memory budget.
AddFileStatus addPath(session::WorkingSet& workingSet, const std::string& path,
                      session::TaskProgress& progress) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        return AddFileStatus::NotAdded;
    }
    model::ImageItem item(true, model::makeItemId(path), path, nullptr);
    const imaging::DecodeScope load;
    try {
        // An item whose picture does not decode is added all the same, as the list adds it.
        static_cast<void>(effects::rebuildItem(item));
    } catch (const std::bad_alloc&) {
        return AddFileStatus::OutOfMemory;
    }
    if (load.problem() == imaging::DecodeProblem::OutOfMemory) {
        return AddFileStatus::OutOfMemory;
    }
    AddFileStatus status = AddFileStatus::NotAdded;
    progress.apply([&] {
        itemlist::ListModel& list = workingSet.list;
        if (model::pictureBytes(list.items()) + model::pictureBytes(item) >
            imaging::budgets().itemPictureBytes) {
            status = AddFileStatus::OverMemoryBudget;
            return;
        }
        try {
            status = list.appendItem(item) != -1 ? AddFileStatus::Added : AddFileStatus::NotAdded;
        } catch (const std::bad_alloc&) {
            status = AddFileStatus::OutOfMemory;
        }
    });
    return status;
}

// What adding several files came to: the number added and, when memory stopped it, the file refused.
struct AddOutcome {
    int added = 0;
    AddFileStatus refusal = AddFileStatus::Added;
    std::string refusedPath;
};

// Adds the files in order until a cancel, a path too long for the chooser's buffer or a file refused
// for memory.
AddOutcome addPaths(session::WorkingSet& workingSet, const std::vector<std::string>& paths,
                    session::TaskProgress& progress) {
    AddOutcome outcome;
    const int total = int(paths.size());
    for (int done = 0; done < total && !progress.cancelled(); ++done) {
        const std::string& path = paths[std::size_t(done)];
        if (path.size() >= exporting::pathBufferLength) {
            break;
        }
        const AddFileStatus status = addPath(workingSet, path, progress);
        if (status == AddFileStatus::Added) {
            ++outcome.added;
        } else if (!refusalCause(status).empty()) {
            outcome.refusal = status;
            outcome.refusedPath = path;
            break;
        }
        progress.step(done + 1, total);
    }
    return outcome;
}

int reportedOutcome(const AddOutcome& outcome, session::UserDialogs& dialogs) {
    const std::string cause = refusalCause(outcome.refusal);
    if (!cause.empty()) {
        dialogs.showMessage(outcome.refusedPath + ": " + cause + "!", session::errorCaption,
                            session::MessageIcon::Error);
    }
    return outcome.added;
}

} // namespace

AddFileStatus addPictureFile(session::WorkingSet& workingSet, const std::string& path) {
    session::ImmediateProgress progress;
    return addPath(workingSet, path, progress);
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
    const std::vector<std::string> paths = dialogs.chooseOpenFiles(chooser);
    if (paths.empty()) {
        return 0;
    }
    AddOutcome outcome;
    dialogs.runTask("Adding pictures ...", [&](session::TaskProgress& progress) {
        outcome = addPaths(workingSet, paths, progress);
    });
    return reportedOutcome(outcome, dialogs);
}

int addFiles(session::WorkingSet& workingSet, session::UserDialogs& dialogs,
             const std::vector<std::string>& paths) {
    session::ImmediateProgress progress;
    return reportedOutcome(addPaths(workingSet, paths, progress), dialogs);
}

} // namespace glyphmason::commands
