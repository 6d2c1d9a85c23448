#include "cli/Sources.h"

#include "cli/CommandLine.h"
#include "cli/ProgressView.h"
#include "commands/AddFilesCommand.h"
#include "imaging/DecodeProblem.h"
#include "imaging/PictureLimits.h"
#include "model/PictureFormats.h"
#include "workspace/WorkspaceFile.h"

#include <filesystem>
#include <system_error>

namespace glyphmason::cli {

namespace {

const std::string noSuchFile = "no such file";

} // namespace

bool fileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

bool checkFileExists(const std::string& path, Console& console) {
    if (!fileExists(path)) {
        console.error(path, noSuchFile);
        return false;
    }
    return true;
}

bool checkPictureFile(const std::string& picture, Console& console) {
    if (!checkFileExists(picture, console)) {
        return false;
    }
    if (model::formatFromPath(picture) == imaging::ImageFormat::None) {
        console.error(picture, "Unknown format found!");
        return false;
    }
    return true;
}

std::string absolutePath(const std::string& path) {
    std::error_code error;
    const auto absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

namespace {

bool addPicture(const std::string& picture, session::WorkingSet& workingSet, Console& console) {
    if (!checkPictureFile(picture, console)) {
        return false;
    }
    const auto path = absolutePath(picture);
    const auto status = commands::addPictureFile(workingSet, path);
    if (status == commands::AddFileStatus::OverMemoryBudget ||
        status == commands::AddFileStatus::OutOfMemory) {
        console.error(picture, commands::refusalCause(status));
        return false;
    }
    if (status != commands::AddFileStatus::Added) {
        console.error(picture, "cannot be added to the list");
        return false;
    }
    if (!workingSet.list.items().back().hasValidImage()) {
        const auto problem = imaging::lastDecodeProblem();
        console.error(picture, imaging::describeDecodeProblem(problem == imaging::DecodeProblem::NotRead
                                                                  ? imaging::DecodeProblem::NotDecodable
                                                                  : problem,
                                                              model::splitPath(path).extension));
        return false;
    }
    return true;
}

} // namespace

bool addPictures(const std::vector<std::string>& pictures, session::WorkingSet& workingSet,
                 Console& console) {
    auto& list = workingSet.list;
    ProgressView view(list, console.progress(), "loading pictures", static_cast<int>(pictures.size()));
    bool allAdded = true;
    for (const auto& picture : pictures) {
        allAdded = addPicture(picture, workingSet, console) && allAdded;
    }
    return allAdded;
}

bool loadWorkspaceFile(const std::string& path, WorkspaceUse use, session::WorkingSet& workingSet,
                       Console& console) {
    if (!fileExists(path)) {
        console.error(path, noSuchFile);
        return false;
    }
    ProgressView view(workingSet.list, console.progress(), "loading the workspace");
    workspace::LoadDetails details;
    const auto status = workspace::loadWorkspaceFrom(workingSet, path, &details);
    const workspace::LoadStop& stop = details.stop;
    for (const auto& moved : details.relocations) {
        console.warning(moved.storedPath, "cannot be opened; the picture found at " + moved.foundPath +
                                              " beside the workspace is used instead");
    }
    switch (status) {
    case workspace::LoadStatus::Success:
        return true;
    case workspace::LoadStatus::OverMemoryBudget:
        console.error(path, "the pictures take more than the memory budget of " +
                                imaging::memoryBudgetText() + ": from the item " + stop.itemId + " (" +
                                stop.itemPath + ") on, the items have no picture");
        return false;
    case workspace::LoadStatus::OutOfMemory:
        console.error(path, "not enough memory for the picture of the item " + stop.itemId + " (" +
                                stop.itemPath + ")");
        return false;
    case workspace::LoadStatus::HistoryFailed:
        if (use == WorkspaceUse::ItemsOnly) {
            console.warning(path, "an effect history cannot be read; the items are complete");
            return true;
        }
        console.error(path, "an effect history cannot be read, so the workspace is left as it is");
        return false;
    case workspace::LoadStatus::NotRead:
        console.error(path, "cannot be read (empty, too large or not a regular file)");
        return false;
    default:
        console.error(path, workspace::messageFor(status));
        return false;
    }
}

bool loadSources(const std::vector<std::string>& sources, session::WorkingSet& workingSet, Console& console) {
    if (sources.size() == 1 && isWorkspacePath(sources.front())) {
        return loadWorkspaceFile(sources.front(), WorkspaceUse::ItemsOnly, workingSet, console);
    }
    return addPictures(sources, workingSet, console);
}

void warnItemsWithoutPicture(const session::WorkingSet& workingSet, bool checkedOnly, Console& console) {
    for (const auto& item : workingSet.list.items()) {
        if ((item.checked || !checkedOnly) && !item.hasValidImage()) {
            console.warning(item.path, "cannot be decoded, so the item " + item.id + " has no picture");
        }
    }
}

bool saveWorkspaceFile(const session::WorkingSet& workingSet, const std::string& path, Console& console) {
    imaging::WriteResult written;
    const auto status = workspace::saveWorkspaceTo(workingSet, path, &written);
    switch (status) {
    case workspace::SaveStatus::Success:
        return true;
    case workspace::SaveStatus::NotWritten:
        console.error(path, "the workspace cannot be written: " + written.reason());
        return false;
    default:
        console.error(path, workspace::messageFor(status));
        return false;
    }
}

} // namespace glyphmason::cli
