#include "workspace/WorkspaceFile.h"

#include "effects/Effects.h"
#include "imaging/DecodeProblem.h"
#include "imaging/PictureLimits.h"
#include "workspace/WorkspaceCodec.h"
#include "workspace/WorkspaceRecords.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <optional>
#include <system_error>
#include <vector>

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

// Puts what was read in place of the working set: the items already rebuilt, as they are, and both
// histories.
void replaceWorkingSet(session::WorkingSet& workingSet, std::vector<model::ImageItem>& items,
                       WorkspaceRecords& records) {
    workingSet.list.emptySelection();
    workingSet.list.replaceItems(std::move(items));
    workingSet.histories.redo = std::move(records.redo);
    workingSet.histories.undo = std::move(records.undo);
    if (const auto highest = highestEffectId(workingSet)) {
        workingSet.effectIds.moveBeyond(*highest);
    }
}

// Rebuilds the item's picture, adding its bytes to `held`; a picture past the memory budget is dropped
// and sets `overBudget`. Throws std::bad_alloc when memory runs out.
void rebuildWithinBudget(model::ImageItem& item, std::uint64_t& held, bool& overBudget) {
    const imaging::DecodeScope load;
    const std::string storedDescription = item.description;
    // Whether the picture decodes does not matter: the item is kept either way.
    static_cast<void>(effects::rebuildItem(item));
    if (load.problem() == imaging::DecodeProblem::OutOfMemory) {
        throw std::bad_alloc();
    }
    held += model::pictureBytes(item);
    if (held > imaging::budgets().itemPictureBytes) {
        // As for a picture that does not decode, the stored description stays.
        item.image.reset();
        item.description = storedDescription;
        overBudget = true;
    }
}

// A header or an item that cannot be read leaves the working set as it was.
bool keepsWorkingSet(LoadStatus status) {
    return status != LoadStatus::Success && status != LoadStatus::HistoryFailed;
}

} // namespace

LoadStatus readWorkspace(BitStream& stream, session::WorkingSet& workingSet, LoadDetails* details) {
    session::ImmediateProgress progress;
    return readWorkspace(stream, workingSet, progress, {}, details);
}

LoadStatus readWorkspace(BitStream& stream, session::WorkingSet& workingSet, session::TaskProgress& progress,
                         const std::string& workspaceFolder, LoadDetails* details) {
    WorkspaceRecords records;
    const LoadStatus status = readWorkspaceRecords(stream, records);
    if (keepsWorkingSet(status)) {
        return status;
    }

    std::vector<model::ImageItem> items;
    std::vector<Relocation> moved;
    const int total = int(records.items.size());
    LoadStop reached;
    std::uint64_t held = 0;
    bool overBudget = false;
    try {
        items.reserve(records.items.size());
        for (ItemRecord& record : records.items) {
            if (progress.cancelled()) {
                return LoadStatus::Cancelled;
            }
            model::ImageItem item = itemOf(std::move(record));
            if (const std::optional<std::string> found = relocatedPicture(item.path, workspaceFolder)) {
                moved.push_back({item.path, *found});
                item.path = *found;
            }
            // Past the budget no further picture is decoded: the rest keep the stored descriptions.
            if (!overBudget) {
                reached = {item.id, item.path};
                rebuildWithinBudget(item, held, overBudget);
            }
            items.push_back(std::move(item));
            progress.step(int(items.size()), total);
        }
    } catch (const std::bad_alloc&) {
        if (details != nullptr) {
            details->stop = std::move(reached);
        }
        return LoadStatus::OutOfMemory;
    }
    progress.apply([&] { replaceWorkingSet(workingSet, items, records); });
    if (details != nullptr) {
        details->relocations.insert(details->relocations.end(), moved.begin(), moved.end());
    }
    if (overBudget && status == LoadStatus::Success) {
        if (details != nullptr) {
            details->stop = std::move(reached);
        }
        return LoadStatus::OverMemoryBudget;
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

LoadStatus loadWorkspaceFrom(session::WorkingSet& workingSet, const std::string& path, LoadDetails* details) {
    session::ImmediateProgress progress;
    return loadWorkspaceFrom(workingSet, path, progress, details);
}

LoadStatus loadWorkspaceFrom(session::WorkingSet& workingSet, const std::string& path,
                             session::TaskProgress& progress, LoadDetails* details) {
    BitStream stream;
    if (!stream.readFile(path)) {
        return LoadStatus::NotRead;
    }
    // Pictures that moved with the workspace are looked for under its own folder.
    std::error_code error;
    const std::filesystem::path file = std::filesystem::absolute(std::filesystem::path(path), error);
    return readWorkspace(stream, workingSet, progress, error ? std::string() : file.parent_path().string(),
                         details);
}

} // namespace glyphmason::workspace
