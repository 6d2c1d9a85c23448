/*
 * Loads a workspace file into the working set and tells the user how it went. Three entries share
 * loadWorkspaceFile: loadCommand takes the path from a chooser and loadWorkspaceCommand is given
 * it, both after the unsaved-work question, while loadNamedWorkspace skips that question and
 * explains a file that was not read. The shared function updates the saved state and path before
 * it shows a message.
 */
#include "commands/LoadCommand.h"

#include "commands/UnsavedWork.h"
#include "commands/WorkspaceDialogs.h"
#include "workspace/UnsavedChanges.h"
#include "workspace/WorkspaceFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace glyphmason::commands {

namespace {

// Why a workspace was refused, for the line under the window's message, which names neither the file
// nor the cause; nothing for the outcomes whose message says enough.
std::string refusalCause(workspace::LoadStatus status) {
    switch (status) {
    case workspace::LoadStatus::BadMagicLength:
    case workspace::LoadStatus::BadMagic:
        return "is not a workspace file";
    case workspace::LoadStatus::BadVersion:
        return "is a workspace of a version this program does not read";
    case workspace::LoadStatus::ItemFailed:
        return "an item's record is damaged or cut short";
    case workspace::LoadStatus::Success:
    case workspace::LoadStatus::HistoryFailed:
    case workspace::LoadStatus::NotRead:
    case workspace::LoadStatus::Cancelled:
    case workspace::LoadStatus::OverMemoryBudget:
    case workspace::LoadStatus::OutOfMemory:
        break;
    }
    return {};
}

} // namespace

// NotRead also stands for a declined unsaved-work question and a cancelled chooser, so the caller
// cannot tell these from a failed read.
workspace::LoadStatus loadCommand(session::WorkingSet& workingSet, session::UserDialogs& dialogs) {
    if (!askAboutUnsavedWork(workingSet, dialogs)) {
        return workspace::LoadStatus::NotRead;
    }
    const auto paths = dialogs.chooseOpenFiles(loadWorkspaceChooser());
    if (paths.empty()) {
        return workspace::LoadStatus::NotRead;
    }
    return loadWorkspaceFile(workingSet, dialogs, paths.front());
}

workspace::LoadStatus loadWorkspaceFile(session::WorkingSet& workingSet, session::UserDialogs& dialogs,
                                        const std::string& path) {
    // The task writes this through a reference and the code below reads it at once, so runTask
    // must have finished the task when it returns.
    auto status = workspace::LoadStatus::NotRead;
    dialogs.runTask("Loading the workspace ...", [&](session::TaskProgress& progress) {
        status = workspace::loadWorkspaceFrom(workingSet, path, progress);
    });
    // HistoryFailed and OverMemoryBudget count as loaded too; after other outcomes, such as
    // Cancelled, the saved mark and the path are left alone here.
    if (status == workspace::LoadStatus::Success || status == workspace::LoadStatus::HistoryFailed ||
        status == workspace::LoadStatus::OverMemoryBudget) {
        workspace::markSaved(workingSet);
        workingSet.workspacePath = path;
    }
    // For BadMagic on "set.bin" the second line reads "set.bin: is not a workspace file"; an empty
    // cause leaves the message to showOutcome.
    if (const std::string cause = refusalCause(status); !cause.empty()) {
        dialogs.showMessage(workspace::messageFor(status) + "\n" + path + ": " + cause, session::errorCaption,
                            session::MessageIcon::Error);
    } else {
        showOutcome(dialogs, status);
    }
    return status;
}

workspace::LoadStatus loadWorkspaceCommand(session::WorkingSet& workingSet, session::UserDialogs& dialogs,
                                           const std::string& path) {
    if (!askAboutUnsavedWork(workingSet, dialogs)) {
        return workspace::LoadStatus::NotRead;
    }
    return loadWorkspaceFile(workingSet, dialogs, path);
}

workspace::LoadStatus loadNamedWorkspace(session::WorkingSet& workingSet, session::UserDialogs& dialogs,
                                         const std::string& path) {
    const auto status = loadWorkspaceFile(workingSet, dialogs, path);
    if (status == workspace::LoadStatus::NotRead) {
        std::error_code error;
        // Tested before fopen, because on Linux opening a folder for reading succeeds and would
        // hide the real cause.
        std::string reason = std::filesystem::is_directory(path, error) ? std::strerror(EISDIR) : "";
        if (reason.empty()) {
            std::FILE* file = std::fopen(path.c_str(), "rb");
            // errno is read right after fopen, before another call can change it.
            reason = file == nullptr ? std::strerror(errno) : "cannot be read";
            if (file != nullptr) {
                static_cast<void>(std::fclose(file));
            }
        }
        dialogs.showMessage("Cannot open " + path + ": " + reason, session::errorCaption,
                            session::MessageIcon::Error);
    }
    return status;
}

} // namespace glyphmason::commands
