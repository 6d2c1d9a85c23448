#include "workspace/WorkspaceFile.h"

#include "effects/Effects.h"
#include "workspace/WorkspaceCodec.h"
#include "workspace/WorkspaceRecords.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

namespace glyphmason::workspace {

namespace {

model::ImageItem itemOf(ItemRecord&& record) {
    model::ImageItem item(record.checked, std::move(record.id), std::move(record.path), nullptr);
    item.description = std::move(record.description);
    item.frame = record.frame;
    item.effects = std::move(record.effects);
    return item;
}

std::optional<std::int32_t> highestEffectId(const session::WorkingSet& workingSet) {
    std::optional<std::int32_t> highest;
    const auto consider = [&highest](const std::vector<model::Effect>& effects) {
        for (const auto& effect : effects) {
            highest = std::max(highest.value_or(effect.id), effect.id);
        }
    };
    for (const auto& item : workingSet.list.items()) {
        consider(item.effects);
    }
    consider(workingSet.histories.redo);
    consider(workingSet.histories.undo);
    return highest;
}

// Puts what was read in place of the working set: the items already rebuilt, both histories.
void replaceWorkingSet(session::WorkingSet& workingSet, std::vector<model::ImageItem>& items,
                       WorkspaceRecords& records) {
    workingSet.list.removeAllItems();
    workingSet.list.emptySelection();
    for (const model::ImageItem& item : items) {
        // Only a failed allocation refuses an item; the rest of the workspace loads all the same.
        static_cast<void>(workingSet.list.appendItem(item));
    }
    workingSet.histories.redo = std::move(records.redo);
    workingSet.histories.undo = std::move(records.undo);
    if (const auto highest = highestEffectId(workingSet)) {
        workingSet.effectIds.moveBeyond(*highest);
    }
}

// A header or an item that cannot be read leaves the working set as it was.
bool keepsWorkingSet(LoadStatus status) {
    return status != LoadStatus::Success && status != LoadStatus::HistoryFailed;
}

} // namespace

LoadStatus readWorkspace(BitStream& stream, session::WorkingSet& workingSet) {
    session::ImmediateProgress progress;
    return readWorkspace(stream, workingSet, progress);
}

LoadStatus readWorkspace(BitStream& stream, session::WorkingSet& workingSet, session::TaskProgress& progress,
                         const std::string& workspaceFolder, std::vector<Relocation>* relocations) {
    WorkspaceRecords records;
    const LoadStatus status = readWorkspaceRecords(stream, records);
    if (keepsWorkingSet(status)) {
        return status;
    }

    std::vector<model::ImageItem> items;
    std::vector<Relocation> moved;
    const int total = int(records.items.size());
    for (ItemRecord& record : records.items) {
        if (progress.cancelled()) {
            return LoadStatus::Cancelled;
        }
        model::ImageItem item = itemOf(std::move(record));
        if (const std::optional<std::string> found = relocatedPicture(item.path, workspaceFolder)) {
            moved.push_back({item.path, *found});
            item.path = *found;
        }
        // Whether the picture decodes does not matter: the item is kept either way.
        static_cast<void>(effects::rebuildItem(item));
        items.push_back(std::move(item));
        progress.step(int(items.size()), total);
    }
    progress.apply([&] { replaceWorkingSet(workingSet, items, records); });
    if (relocations != nullptr) {
        relocations->insert(relocations->end(), moved.begin(), moved.end());
    }
    return status;
}

SaveStatus saveWorkspaceTo(const session::WorkingSet& workingSet, const std::string& path,
                           imaging::WriteResult* written) {
    BitStream stream;
    const auto status = writeWorkspace(stream, workingSet);
    if (status != SaveStatus::Success) {
        return status;
    }
    const imaging::WriteResult result = stream.writeFile(path);
    if (written != nullptr) {
        *written = result;
    }
    return result ? status : SaveStatus::NotWritten;
}

LoadStatus loadWorkspaceFrom(session::WorkingSet& workingSet, const std::string& path,
                             std::vector<Relocation>* relocations) {
    session::ImmediateProgress progress;
    return loadWorkspaceFrom(workingSet, path, progress, relocations);
}

LoadStatus loadWorkspaceFrom(session::WorkingSet& workingSet, const std::string& path,
                             session::TaskProgress& progress, std::vector<Relocation>* relocations) {
    BitStream stream;
    if (!stream.readFile(path)) {
        return LoadStatus::NotRead;
    }
    // Pictures that moved with the workspace are looked for under its own folder.
    std::error_code error;
    const std::filesystem::path file = std::filesystem::absolute(std::filesystem::path(path), error);
    return readWorkspace(stream, workingSet, progress, error ? std::string() : file.parent_path().string(),
                         relocations);
}

} // namespace glyphmason::workspace
