/*
 * Detects unsaved changes by encoding the working set as a workspace and comparing the bytes with
 * those kept at the last markSaved. Strip options and effect defaults are not encoded, so changing
 * them does not count as a change.
 */
#include "workspace/UnsavedChanges.h"

#include "workspace/BitStream.h"
#include "workspace/WorkspaceCodec.h"

namespace glyphmason::workspace {

namespace {

const std::vector<std::uint8_t>& emptyWorkingSetContent() {
    // Encoded once, on first use, and shared by later comparisons.
    static const std::vector<std::uint8_t> content = [] {
        const session::WorkingSet empty;
        return workspaceContent(empty).value_or(std::vector<std::uint8_t>{});
    }();
    return content;
}

} // namespace

std::optional<std::vector<std::uint8_t>> workspaceContent(const session::WorkingSet& workingSet) {
    BitStream stream;
    if (writeWorkspace(stream, workingSet) != SaveStatus::Success) {
        return std::nullopt;
    }
    return stream.bytes();
}

bool hasUnsavedChanges(const session::WorkingSet& workingSet) {
    const std::optional<std::vector<std::uint8_t>> content = workspaceContent(workingSet);
    if (!content) {
        return true;
    }
    return *content != workingSet.savedContent.value_or(emptyWorkingSetContent());
}

void markSaved(session::WorkingSet& workingSet) {
    workingSet.savedContent = workspaceContent(workingSet);
}

} // namespace glyphmason::workspace
