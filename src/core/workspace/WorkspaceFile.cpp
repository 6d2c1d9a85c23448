#include "workspace/WorkspaceFile.h"

#include "effects/Effects.h"
#include "imaging/DecodeProblem.h"
#include "imaging/PictureLimits.h"
#include "parallel/MemoryGate.h"
#include "parallel/OrderedPipeline.h"
#include "workspace/WorkspaceCodec.h"
#include "workspace/WorkspaceRecords.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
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

// An item read from the file, its picture rebuilt (or not) on any thread.
struct RebuiltItem {
    model::ImageItem item;
    // The description the file stored, which stays when the picture is not kept.
    std::string storedDescription;
    // Memory ran out while decoding.
    bool outOfMemory = false;
    // The path the file stored, when the picture was found moved with the workspace; empty otherwise.
    std::string storedPath;
};

// Rebuilds the item's picture. Whether it decodes does not matter: the item is kept either way.
void rebuildPicture(RebuiltItem& rebuilt) {
    const imaging::DecodeScope load;
    try {
        static_cast<void>(effects::rebuildItem(rebuilt.item));
    } catch (const std::bad_alloc&) {
        rebuilt.outOfMemory = true;
    }
    if (load.problem() == imaging::DecodeProblem::OutOfMemory) {
        rebuilt.outOfMemory = true;
    }
}

// As for a picture that does not decode, the stored description stays.
void dropPicture(RebuiltItem& rebuilt) {
    rebuilt.item.image.reset();
    rebuilt.item.description = rebuilt.storedDescription;
}

// Adds the picture's bytes to `held`; a picture past the memory budget is dropped and sets
// `overBudget`. Throws std::bad_alloc when memory ran out while it was decoded.
void keepWithinBudget(RebuiltItem& rebuilt, std::uint64_t& held, bool& overBudget) {
    if (rebuilt.outOfMemory) {
        throw std::bad_alloc();
    }
    held += model::pictureBytes(rebuilt.item);
    if (held > imaging::budgets().itemPictureBytes) {
        dropPicture(rebuilt);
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
    if (!records.items.empty() && progress.cancelled()) {
        return LoadStatus::Cancelled;
    }
    LoadStop reached;
    std::uint64_t held = 0;
    bool overBudget = false;
    // Once over the budget no worker starts another decode; which items keep a picture is decided in
    // the file's order, as on one thread.
    std::atomic<bool> pastBudget = false;
    // Pictures decoded ahead of their turn count against the budget too, so that many large ones
    // decoded at once do not take the memory the budget keeps free.
    parallel::MemoryGate gate(imaging::budgets().itemPictureBytes);
    bool cancelled = false;
    try {
        items.reserve(records.items.size());
        // The items are rebuilt on the jobs of the thread pool and kept in the file's order.
        parallel::orderedPipeline(
            records.items.size(),
            [&records, &pastBudget, &workspaceFolder, &gate](std::size_t i) {
                RebuiltItem rebuilt{itemOf(std::move(records.items[i])), {}, false, {}};
                if (std::optional<std::string> found = relocatedPicture(rebuilt.item.path, workspaceFolder)) {
                    rebuilt.storedPath = rebuilt.item.path;
                    rebuilt.item.path = std::move(*found);
                }
                rebuilt.storedDescription = rebuilt.item.description;
                if (!pastBudget) {
                    rebuildPicture(rebuilt);
                }
                gate.made(model::pictureBytes(rebuilt.item));
                return rebuilt;
            },
            [&](std::size_t i, RebuiltItem rebuilt) {
                const std::uint64_t bytes = model::pictureBytes(rebuilt.item);
                if (!rebuilt.storedPath.empty()) {
                    moved.push_back({rebuilt.storedPath, rebuilt.item.path});
                }
                // Past the budget no further picture is kept: the rest keep the stored descriptions.
                if (!overBudget) {
                    reached = {rebuilt.item.id, rebuilt.item.path};
                    keepWithinBudget(rebuilt, held, overBudget);
                    pastBudget = overBudget;
                } else {
                    dropPicture(rebuilt);
                }
                gate.taken(i, bytes, rebuilt.item.image != nullptr);
                items.push_back(std::move(rebuilt.item));
                progress.step(int(items.size()), total);
                cancelled = items.size() < records.items.size() && progress.cancelled();
                return !cancelled;
            },
            &gate);
    } catch (const std::bad_alloc&) {
        if (details != nullptr) {
            details->stop = std::move(reached);
        }
        return LoadStatus::OutOfMemory;
    }
    if (cancelled) {
        return LoadStatus::Cancelled;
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
