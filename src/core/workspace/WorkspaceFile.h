#pragma once

#include "session/TaskProgress.h"
#include "session/WorkingSet.h"
#include "workspace/BitStream.h"
#include "workspace/PictureRelocation.h"
#include "workspace/WorkspaceStatus.h"

#include <string>
#include <vector>

namespace glyphmason::workspace {

// For OverMemoryBudget and OutOfMemory: the item at which the load ran out of room.
struct LoadStop {
    std::string itemId;
    std::string itemPath;
};

// What a load tells besides its status.
struct LoadDetails {
    // Pictures found beside the workspace in place of stored paths that cannot be opened.
    std::vector<Relocation> relocations;
    LoadStop stop;
};

// Reads the whole file from the stream's start into records; only when the header and every item
// record read does it replace the working set (items, selection, both histories), rebuilding each item
// from its picture file and effects. A failing header or item leaves the working set exactly as it was.
// A history that cannot be read loads empty. An item whose file cannot be decoded keeps no picture and
// the stored description. Effect ids created afterwards stay above every loaded id. The pictures keep to
// the memory budget: from the first that does not fit on, items keep no picture (OverMemoryBudget).
// Running out of memory leaves the working set as it was (OutOfMemory). Either names the item in
// `details->stop`.
[[nodiscard]] LoadStatus readWorkspace(BitStream& stream, session::WorkingSet& workingSet,
                                       LoadDetails* details = nullptr);
// The same, telling `progress` of every item rebuilt. Cancelled before the end, it changes nothing and
// gives Cancelled. The working set is replaced through `progress.apply`. With `workspaceFolder` given,
// an item whose stored path cannot be opened takes the picture found under that folder
// (relocatedPicture), each such move added to `details->relocations` when given.
[[nodiscard]] LoadStatus readWorkspace(BitStream& stream, session::WorkingSet& workingSet,
                                       session::TaskProgress& progress,
                                       const std::string& workspaceFolder = {},
                                       LoadDetails* details = nullptr);

// Writes the working set to the file at `path`, replacing it only once the new content is complete.
// NotWritten when the file cannot be written, the system's cause then in `written` when given;
// messageFor tells what to show.
[[nodiscard]] SaveStatus saveWorkspaceTo(const session::WorkingSet& workingSet, const std::string& path,
                                         imaging::WriteResult* written = nullptr);
// Replaces the working set with the content of the file at `path`, as readWorkspace does with the
// file's own folder for moved pictures; NotRead, changing nothing, when there is no readable file.
[[nodiscard]] LoadStatus loadWorkspaceFrom(session::WorkingSet& workingSet, const std::string& path,
                                           LoadDetails* details = nullptr);
[[nodiscard]] LoadStatus loadWorkspaceFrom(session::WorkingSet& workingSet, const std::string& path,
                                           session::TaskProgress& progress, LoadDetails* details = nullptr);

} // namespace glyphmason::workspace
