#include "commands/AddFilesCommand.h"

#include "commands/DroppedFilesCommand.h"
#include "effects/Effects.h"
#include "exporting/PathBuffer.h"
#include "imaging/DecodeProblem.h"
#include "imaging/PictureLimits.h"
#include "model/PictureFormats.h"
#include "parallel/MemoryGate.h"
#include "parallel/OrderedPipeline.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <optional>
#include <system_error>

namespace glyphmason::commands {

namespace {

const std::string notAddedHeading = "These files are not added:";
const std::string withoutPictureHeading = "These items have no picture:";
const std::string notAPictureTypeCause = "is not a picture file";

AddFileStatus addPath(session::WorkingSet& workingSet, const std::string& path,
                      session::TaskProgress& progress) {
    return addDecodedFile(workingSet, decodePictureFile(path), progress);
}

// What adding several files came to: the number added, the files added without a picture with why,
// and, when memory stopped it, the file refused.
struct AddOutcome {
    int added = 0;
    std::vector<std::pair<std::string, imaging::DecodeProblem>> withoutPicture;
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
            const imaging::DecodeProblem problem = decoded.problem;
            const bool hasPicture = decoded.item && decoded.item->hasValidImage();
            const AddFileStatus status = addDecodedFile(workingSet, std::move(decoded), progress);
            gate.taken(i, bytes, status == AddFileStatus::Added);
            if (status == AddFileStatus::Added) {
                ++outcome.added;
                if (!hasPicture) {
                    outcome.withoutPicture.emplace_back(paths[i], problem);
                }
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

// Why a file named to the window at its start is not taken, as a drop would pass it over (no such
// file, a folder, no picture type the Add chooser shows) or as no decoder would be handed it; empty
// when it is taken.
std::string startupRefusal(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) {
        return std::strerror(ENOENT);
    }
    if (std::filesystem::is_directory(status)) {
        return std::strerror(EISDIR);
    }
    if (!isPictureFileName(path)) {
        return notAPictureTypeCause;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!std::filesystem::is_regular_file(status) || error || size == 0 ||
        size > imaging::maxPictureFileBytes) {
        return imaging::describeDecodeProblem(imaging::DecodeProblem::NotRead, {});
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return std::strerror(errno);
    }
    static_cast<void>(std::fclose(file));
    return {};
}

// One message for every file named at the start that is not in the list as a picture.
void reportStartupFiles(const std::vector<std::pair<std::string, std::string>>& refused,
                        const AddOutcome& outcome, session::UserDialogs& dialogs) {
    std::string text;
    if (!refused.empty()) {
        text += notAddedHeading;
        for (const auto& [path, cause] : refused) {
            text.append("\n").append(path).append(": ").append(cause);
        }
    }
    if (!outcome.withoutPicture.empty()) {
        text.append(text.empty() ? "" : "\n").append(withoutPictureHeading);
        for (const auto& [path, problem] : outcome.withoutPicture) {
            const imaging::DecodeProblem why =
                problem == imaging::DecodeProblem::None ? imaging::DecodeProblem::NotDecodable : problem;
            text.append("\n").append(path).append(": ").append(
                imaging::describeDecodeProblem(why, model::splitPath(path).extension));
        }
    }
    if (!text.empty()) {
        dialogs.showMessage(text, session::errorCaption, session::MessageIcon::Warning);
    }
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
    std::vector<std::string> taken;
    std::vector<std::pair<std::string, std::string>> refused;
    for (const std::string& path : paths) {
        if (std::string cause = startupRefusal(path); cause.empty()) {
            taken.push_back(path);
        } else {
            refused.emplace_back(path, std::move(cause));
        }
    }
    session::ImmediateProgress progress;
    const AddOutcome outcome = addPaths(workingSet, taken, progress);
    reportStartupFiles(refused, outcome, dialogs);
    return reportedOutcome(outcome, dialogs);
}

} // namespace glyphmason::commands
