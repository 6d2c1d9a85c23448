#include "commands/AddFilesCommand.h"

#include "effects/Effects.h"
#include "exporting/PathBuffer.h"
#include "imaging/DecodeProblem.h"
#include "imaging/PictureLimits.h"
#include "model/PictureFormats.h"
#include "parallel/MemoryGate.h"
#include "parallel/OrderedPipeline.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <optional>
#include <system_error>

namespace glyphmason::commands {

namespace {

AddFileStatus addPath(session::WorkingSet& workingSet, const std::string& path,
                      session::TaskProgress& progress) {
    return addDecodedFile(workingSet, decodePictureFile(path), progress);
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
    const auto tooLong = std::find_if(paths.begin(), paths.end(), [](const std::string& path) {
        return path.size() >= exporting::pathBufferLength;
    });
    if (!paths.empty() && progress.cancelled()) {
        return outcome;
    }
    // The pictures are decoded on the jobs of the thread pool; each is put into the list in the order
    // given, so the memory budget and a refusal fall where they would on one thread. Pictures decoded
    // ahead of their turn count against what the budget leaves.
    parallel::MemoryGate gate(unusedPictureBudget(workingSet));
    parallel::orderedPipeline(
        std::size_t(tooLong - paths.begin()),
        [&paths, &gate](std::size_t i) {
            DecodedFile decoded = decodePictureFile(paths[i]);
            gate.made(decodedBytes(decoded));
            return decoded;
        },
        [&](std::size_t i, DecodedFile decoded) {
            const std::uint64_t bytes = decodedBytes(decoded);
            const AddFileStatus status = addDecodedFile(workingSet, std::move(decoded), progress);
            gate.taken(i, bytes, status == AddFileStatus::Added);
            if (status == AddFileStatus::Added) {
                ++outcome.added;
            } else if (!refusalCause(status).empty()) {
                outcome.refusal = status;
                outcome.refusedPath = paths[i];
                return false;
            }
            progress.step(int(i) + 1, total);
            return !progress.cancelled();
        },
        &gate);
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

std::uint64_t decodedBytes(const DecodedFile& decoded) {
    return decoded.item ? model::pictureBytes(*decoded.item) : 0;
}

std::uint64_t unusedPictureBudget(const session::WorkingSet& workingSet) {
    const std::uint64_t held = model::pictureBytes(workingSet.list.items());
    const std::uint64_t budget = imaging::budgets().itemPictureBytes;
    return budget > held ? budget - held : 0;
}

DecodedFile decodePictureFile(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        return {};
    }
    DecodedFile decoded{AddFileStatus::Added, model::ImageItem(true, model::makeItemId(path), path, nullptr),
                        imaging::DecodeProblem::None};
    const imaging::DecodeScope load;
    try {
        // An item whose picture does not decode is added all the same, as the list adds it.
        static_cast<void>(effects::rebuildItem(*decoded.item));
    } catch (const std::bad_alloc&) {
        return {AddFileStatus::OutOfMemory, std::nullopt, imaging::DecodeProblem::OutOfMemory};
    }
    decoded.problem = load.problem();
    if (decoded.problem == imaging::DecodeProblem::OutOfMemory) {
        return {AddFileStatus::OutOfMemory, std::nullopt, decoded.problem};
    }
    return decoded;
}

AddFileStatus addDecodedFile(session::WorkingSet& workingSet, DecodedFile&& decoded,
                             session::TaskProgress& progress) {
    {
        // How the decode went, on whichever thread it ran, becomes this thread's last decode, as it
        // would be had the file been decoded here.
        const imaging::DecodeScope here;
        imaging::reportDecodeProblem(decoded.problem);
    }
    if (decoded.status != AddFileStatus::Added) {
        return decoded.status;
    }
    AddFileStatus status = AddFileStatus::NotAdded;
    progress.apply([&] {
        itemlist::ListModel& list = workingSet.list;
        if (model::pictureBytes(list.items()) + model::pictureBytes(*decoded.item) >
            imaging::budgets().itemPictureBytes) {
            status = AddFileStatus::OverMemoryBudget;
            return;
        }
        try {
            status = list.appendMadeItem(std::move(*decoded.item)) ? AddFileStatus::Added
                                                                   : AddFileStatus::NotAdded;
        } catch (const std::bad_alloc&) {
            status = AddFileStatus::OutOfMemory;
        }
    });
    return status;
}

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
