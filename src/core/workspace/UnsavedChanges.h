#pragma once

#include "session/WorkingSet.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace glyphmason::workspace {

// The working set as a workspace file would hold it; nothing when it cannot be stored (a text too long
// for the file, an effect of unknown kind).
[[nodiscard]] std::optional<std::vector<std::uint8_t>>
workspaceContent(const session::WorkingSet& workingSet);

// True when the items (their order, check marks, IDs, files, frames, effects) or the histories differ
// from what the last Save or Load left, or from an empty working set before either. A working set
// that cannot be stored always has unsaved changes.
[[nodiscard]] bool hasUnsavedChanges(const session::WorkingSet& workingSet);

// Takes the working set as it stands as the saved state.
void markSaved(session::WorkingSet& workingSet);

} // namespace glyphmason::workspace
