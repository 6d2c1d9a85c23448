#pragma once

#include "session/TaskProgress.h"
#include "session/WorkingSet.h"
#include "workspace/BitStream.h"
#include "workspace/WorkspaceStatus.h"

#include <string>

namespace glyphmason::workspace {

// For OverMemoryBudget and OutOfMemory: the item at which the load ran out of room.
struct LoadStop {
    std::string itemId;
    std::string itemPath;
};

// Discards the working set (items, selection, both histories) and reads it from the stream, from its
// start: first the whole file into records, then every item read is rebuilt from its picture file and
// effects. An item whose file cannot be decoded keeps no picture and the stored description. A failure
// part way leaves what was read before it: the items so far, and histories that are either complete or
// empty. Effect ids created afterwards stay above every loaded id. The pictures keep to the memory
// budget: from the first that does not fit on, items keep no picture (OverMemoryBudget). Running out of
// memory leaves the working set as it was (OutOfMemory). Either names the item in `stop`.
[[nodiscard]] LoadStatus readWorkspace(BitStream& stream, session::WorkingSet& workingSet,
                                       LoadStop* stop = nullptr);
// The same, telling `progress` of every item rebuilt. Cancelled before the end, it changes nothing and
// gives Cancelled. The working set is replaced through `progress.apply`.
[[nodiscard]] LoadStatus readWorkspace(BitStream& stream, session::WorkingSet& workingSet,
                                       session::TaskProgress& progress, LoadStop* stop = nullptr);

// Writes the working set to the file at `path`, replacing it only once the new content is complete.
// NotWritten when the file cannot be written; messageFor tells what to show.
[[nodiscard]] SaveStatus saveWorkspaceTo(const session::WorkingSet& workingSet, const std::string& path);
// Replaces the working set with the content of the file at `path`; NotRead, changing nothing, when
// there is no readable file.
[[nodiscard]] LoadStatus loadWorkspaceFrom(session::WorkingSet& workingSet, const std::string& path,
                                           LoadStop* stop = nullptr);
[[nodiscard]] LoadStatus loadWorkspaceFrom(session::WorkingSet& workingSet, const std::string& path,
                                           session::TaskProgress& progress, LoadStop* stop = nullptr);

} // namespace glyphmason::workspace
