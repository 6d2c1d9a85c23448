/*
 * Turns a drop of files into either one workspace load or a run of picture insertions. The whole
 * drop is searched for a workspace file first, so even one named last keeps the pictures out.
 * Otherwise the paths are filtered by length, name and file type, and inserted at a row that moves
 * on with each success.
 */
#include "commands/DroppedFilesCommand.h"

#include "commands/LoadCommand.h"
#include "commands/WorkspaceDialogs.h"
#include "exporting/PathBuffer.h"
#include "model/PictureFormats.h"
#include "workspace/WorkspaceFile.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>
#include <system_error>

namespace glyphmason::commands {

namespace {

std::string lowerExtension(const std::string& path) {
    std::string extension = model::splitPath(path).extension;
    // std::tolower is defined only for EOF and values an unsigned char can hold, hence the
    // lambda's parameter type; a negative char would be undefined behaviour.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

bool isWorkspaceFileName(const std::string& path) {
    return lowerExtension(path) == ".jex";
}

bool isRegularFile(const std::string& path) {
    // With the error code, a path that cannot be examined gives false instead of throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

} // namespace

bool isPictureFileName(const std::string& path) {
    const std::string extension = lowerExtension(path);
    if (extension.size() < 2) {
        return false;
    }
    // The first entry of the chooser's filter lists every picture type: "*.bmp;*.gif;...".
    std::istringstream patterns(model::pictureFileFilters().front().patterns);
    std::string pattern;
    while (std::getline(patterns, pattern, ';')) {
        // Cutting the star turns "*.bmp" into ".bmp". Only the file's extension is lower-cased, so
        // a pattern has to be lower case to match.
        if (pattern.size() > 1 && pattern.substr(1) == extension) {
            return true;
        }
    }
    return false;
}

DropOutcome droppedFilesCommand(session::WorkingSet& workingSet, session::UserDialogs& dialogs,
                                const std::vector<std::string>& paths, int before) {
    DropOutcome outcome;
    const auto workspaceFile = std::find_if(paths.begin(), paths.end(), [](const std::string& path) {
        return isWorkspaceFileName(path) && isRegularFile(path);
    });
    if (workspaceFile != paths.end()) {
        // As "&Load ..." does: unsaved work is asked about first, and only a load that succeeds
        // replaces the working set.
        static_cast<void>(loadWorkspaceCommand(workingSet, dialogs, *workspaceFile));
        outcome.loadedWorkspace = true;
        return outcome;
    }
    itemlist::ListModel& list = workingSet.list;
    // In a list of 5 rows, -1 and 9 both become 5, while 2 stays 2.
    int row = before < 0 ? list.itemCount() : std::min(before, list.itemCount());
    for (const std::string& path : paths) {
        if (path.size() >= exporting::pathBufferLength) {
            break;
        }
        if (!isPictureFileName(path) || !isRegularFile(path)) {
            continue;
        }
        const int added = list.insertFile(row, path);
        if (added == -1) {
            continue;
        }
        if (outcome.firstRow == -1) {
            outcome.firstRow = added;
        }
        ++outcome.added;
        // Stepping past the new row keeps the drop order: a picture placed at row 2 sends the next
        // one to row 3. A failed insertion leaves the row unchanged.
        row = added + 1;
    }
    return outcome;
}

} // namespace glyphmason::commands
