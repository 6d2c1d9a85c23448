/*
 * Fills a working set from the source names of a command line and writes a working set back as a
 * workspace file. loadSources picks the route: a lone workspace is loaded with its items, while
 * pictures are either decoded at once or listed by path alone and left for later. The functions
 * that load or save put their failures on the console themselves and return just true or false.
 * When a picture gives no image, its file is looked at again to choose the message, so the text
 * describes the file as it is at that moment.
 */
#include "cli/Sources.h"

#include "cli/CommandLine.h"
#include "cli/ProgressView.h"
#include "commands/AddFilesCommand.h"
#include "imaging/DecodeProblem.h"
#include "imaging/PictureLimits.h"
#include "model/PictureFormats.h"
#include "parallel/MemoryGate.h"
#include "parallel/OrderedPipeline.h"
#include "session/TaskProgress.h"
#include "workspace/WorkspaceFile.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace glyphmason::cli {

namespace {

// These texts serve as results as well as messages: addUndecodedPictures compares the cause it
// gets with isADirectory.
const std::string noSuchFile = "no such file";
// As the system says it.
const std::string isADirectory = "Is a directory";

} // namespace

bool fileExists(const std::string& path) {
    std::error_code error;
    // A query that fails counts as "not there"; a folder counts as existing.
    return std::filesystem::exists(path, error);
}

// An empty result means only that the path exists and is no folder, not that it can be opened.
// Links are followed, so a link to a missing file gives "no such file".
std::string unreadableCause(const std::string& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) {
        return noSuchFile;
    }
    if (std::filesystem::is_directory(status)) {
        return isADirectory;
    }
    return {};
}

bool checkFileExists(const std::string& path, Console& console) {
    if (const std::string cause = unreadableCause(path); !cause.empty()) {
        console.error(path, cause);
        return false;
    }
    return true;
}

// The format is judged by the path alone; the content is first looked at by the decoders.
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
    // The path is tidied as text, without resolving links: "a/./b/../c.png" in /w gives
    // /w/a/c.png. If the working folder cannot be found, the path comes back as it was given.
    return error ? path : absolute.lexically_normal().string();
}

std::string workingFolder() {
    std::error_code error;
    const auto folder = std::filesystem::current_path(error);
    return error ? std::string() : folder.string();
}

// Works like absolutePath, but with a folder looked up once by the caller, so a long list does not
// ask the system for each entry. With the folder "/w", "../p/a.png" becomes "/p/a.png"; without a
// folder a relative path stays relative.
std::string absolutePathIn(const std::string& path, const std::string& folder) {
    const std::filesystem::path given(path);
    if (given.is_absolute()) {
        return given.lexically_normal().string();
    }
    if (folder.empty() || path.empty()) {
        return path;
    }
    return (std::filesystem::path(folder) / given).lexically_normal().string();
}

namespace {

// A file the decoders are handed at all: a regular file, not empty, within the size a picture file may
// have, that opens for reading.
bool readablePictureFile(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // The error is asked first, because the size means nothing after a failed query. The stream is
    // opened only to learn whether it can be, and closes at once.
    return !error && size != 0 && size <= imaging::maxPictureFileBytes &&
           std::ifstream(path, std::ios::binary);
}

// Why a picture gave no picture: a file the decoders never got stays "cannot be read", apart from one
// they could not decode.
imaging::DecodeProblem notDecoded(const std::string& path, imaging::DecodeProblem problem) {
    // A specific problem is passed on as it is; only None and NotDecodable leave open whether the
    // decoders ever had the file.
    if (problem != imaging::DecodeProblem::None && problem != imaging::DecodeProblem::NotDecodable) {
        return problem;
    }
    return readablePictureFile(path) ? imaging::DecodeProblem::NotDecodable : imaging::DecodeProblem::NotRead;
}

} // namespace

void reportPictureNotDecoded(const std::string& picture, Console& console) {
    if (!checkFileExists(picture, console)) {
        return;
    }
    // No problem is handed on here, so None makes the state of the file decide between "not read"
    // and "not decodable".
    console.error(picture, imaging::describeDecodeProblem(notDecoded(picture, imaging::DecodeProblem::None),
                                                          model::splitPath(picture).extension));
}

// Either all the pictures are listed or none is: the first loop reports every unsuitable name
// before the second adds anything. A missing file passes here, since only folders and unknown
// formats are refused, and has to be dealt with when the picture is decoded.
bool addUndecodedPictures(const std::vector<std::string>& pictures, session::WorkingSet& workingSet,
                          Console& console) {
    const std::string folder = workingFolder();
    bool allKnown = true;
    for (const auto& picture : pictures) {
        if (unreadableCause(picture) == isADirectory) {
            console.error(picture, isADirectory);
            allKnown = false;
        } else if (model::formatFromPath(picture) == imaging::ImageFormat::None) {
            console.error(picture, "Unknown format found!");
            allKnown = false;
        }
    }
    if (!allKnown) {
        return false;
    }
    // Straight into the list: appending through the list would decode each picture.
    auto& items = workingSet.list.items();
    items.reserve(items.size() + pictures.size());
    for (const auto& picture : pictures) {
        const auto path = absolutePathIn(picture, folder);
        items.emplace_back(true, model::makeItemId(path), path, nullptr);
    }
    return true;
}

namespace {

// Puts the decoded picture into the list and reports why it is not there, or has no picture.
bool addDecodedPicture(const std::string& picture, commands::DecodedFile&& decoded,
                       session::WorkingSet& workingSet, Console& console) {
    // Kept aside because `decoded` is moved from below, while the message at the end still needs
    // the problem.
    const imaging::DecodeProblem problem = decoded.problem;
    session::ImmediateProgress progress;
    const auto status = commands::addDecodedFile(workingSet, std::move(decoded), progress);
    if (status == commands::AddFileStatus::OverMemoryBudget ||
        status == commands::AddFileStatus::OutOfMemory) {
        console.error(picture, commands::refusalCause(status));
        return false;
    }
    if (status != commands::AddFileStatus::Added) {
        console.error(picture, "cannot be added to the list");
        return false;
    }
    // The item just added is the last of the list. One without an image is reported as a failure
    // but stays in the list.
    if (!workingSet.list.items().back().hasValidImage()) {
        console.error(picture, imaging::describeDecodeProblem(notDecoded(picture, problem),
                                                              model::splitPath(picture).extension));
        return false;
    }
    return true;
}

} // namespace

// Goes on after a failure, so each bad picture gets its message in the order given, and returns
// true only if all were added.
bool addPictures(const std::vector<std::string>& pictures, session::WorkingSet& workingSet,
                 Console& console) {
    auto& list = workingSet.list;
    ProgressView view(list, console.progress(), "loading pictures", static_cast<int>(pictures.size()));
    const std::string folder = workingFolder();
    // The pictures that may be added, checked first; they are then decoded on the jobs of the pool and
    // put into the list in order, so the memory budget and each failure fall as on one thread.
    std::vector<bool> accepted(pictures.size(), false);
    // Filled completely before the pipeline starts and only read inside it, so the jobs can share
    // it without a lock.
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        accepted[i] = unreadableCause(pictures[i]).empty() &&
                      model::formatFromPath(pictures[i]) != imaging::ImageFormat::None;
    }
    bool allAdded = true;
    parallel::MemoryGate gate(commands::unusedPictureBudget(workingSet));
    parallel::orderedPipeline(
        pictures.size(),
        [&](std::size_t i) {
            // A refused picture still goes through with an empty result, so that its message comes
            // out in its turn.
            commands::DecodedFile decoded =
                accepted[i] ? commands::decodePictureFile(absolutePathIn(pictures[i], folder))
                            : commands::DecodedFile{};
            // The gate hears of the bytes of every result twice: here when made, and in the second
            // function when taken, with whether the list kept them.
            gate.made(commands::decodedBytes(decoded));
            return decoded;
        },
        [&](std::size_t i, commands::DecodedFile decoded) {
            const std::uint64_t bytes = commands::decodedBytes(decoded);
            if (!accepted[i]) {
                // Tells what is wrong with it.
                static_cast<void>(checkPictureFile(pictures[i], console));
                allAdded = false;
                gate.taken(i, bytes, false);
                return;
            }
            const std::size_t before = workingSet.list.items().size();
            // The call stands left of && so that it runs even after an earlier failure; the other
            // way round, one bad picture would keep all later ones out of the list.
            allAdded = addDecodedPicture(pictures[i], std::move(decoded), workingSet, console) && allAdded;
            // The growth of the list is what counts, not the result above: an item without an
            // image is a failure and yet has been added.
            gate.taken(i, bytes, workingSet.list.items().size() > before);
        },
        &gate);
    return allAdded;
}

bool loadWorkspaceFile(const std::string& path, WorkspaceUse use, session::WorkingSet& workingSet,
                       Console& console) {
    if (!checkFileExists(path, console)) {
        return false;
    }
    ProgressView view(workingSet.list, console.progress(), "loading the workspace");
    workspace::LoadDetails details;
    const auto status = workspace::loadWorkspaceFrom(workingSet, path, &details);
    const workspace::LoadStop& stop = details.stop;
    // Relocated pictures are named before the status is looked at, so these warnings appear for
    // failed loads too.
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
        // A caller that needs just the items can go on without the history. For
        // WorkspaceUse::Whole it is a failure, which keeps runs such as an import from saving over
        // the file.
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

// A workspace is recognised only as the sole source; several sources are all handled as pictures.
// `loading` makes no difference to a workspace.
bool loadSources(const std::vector<std::string>& sources, session::WorkingSet& workingSet, Console& console,
                 PictureLoading loading) {
    if (sources.size() == 1 && isWorkspacePath(sources.front())) {
        return loadWorkspaceFile(sources.front(), WorkspaceUse::ItemsOnly, workingSet, console);
    }
    if (loading == PictureLoading::WhenUsed) {
        return addUndecodedPictures(sources, workingSet, console);
    }
    return addPictures(sources, workingSet, console);
}

void warnItemsWithoutPicture(const session::WorkingSet& workingSet, bool checkedOnly, Console& console) {
    for (const auto& item : workingSet.list.items()) {
        // With `checkedOnly` false, unchecked items are examined as well.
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
        // The system's reason is used only for NotWritten; the other failures are described by
        // their status.
        console.error(path, "the workspace cannot be written: " + written.reason());
        return false;
    default:
        console.error(path, workspace::messageFor(status));
        return false;
    }
}

} // namespace glyphmason::cli
