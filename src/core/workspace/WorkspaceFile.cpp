#include "workspace/WorkspaceFile.h"

#include "effects/Effects.h"
#include "imaging/DecodeProblem.h"
#include "imaging/PictureLimits.h"
#include "parallel/OrderedPipeline.h"
#include "workspace/WorkspaceCodec.h"
#include "workspace/WorkspaceRecords.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <new>
#include <optional>
#include <string>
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

} // namespace

LoadStatus readWorkspace(BitStream& stream, session::WorkingSet& workingSet, LoadStop* stop) {
    session::ImmediateProgress progress;
    return readWorkspace(stream, workingSet, progress, stop);
}

LoadStatus readWorkspace(BitStream& stream, session::WorkingSet& workingSet, session::TaskProgress& progress,
                         LoadStop* stop) {
    WorkspaceRecords records;
    const LoadStatus status = readWorkspaceRecords(stream, records);

    std::vector<model::ImageItem> items;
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
    bool cancelled = false;
    try {
        items.reserve(records.items.size());
        // The items are rebuilt on the jobs of the thread pool and kept in the file's order.
        parallel::orderedPipeline(
            records.items.size(),
            [&records, &pastBudget](std::size_t i) {
                RebuiltItem rebuilt{itemOf(std::move(records.items[i])), {}, false};
                rebuilt.storedDescription = rebuilt.item.description;
                if (!pastBudget) {
                    rebuildPicture(rebuilt);
                }
                return rebuilt;
            },
            [&](std::size_t, RebuiltItem rebuilt) {
                // Past the budget no further picture is kept: the rest keep the stored descriptions.
                if (!overBudget) {
                    reached = {rebuilt.item.id, rebuilt.item.path};
                    keepWithinBudget(rebuilt, held, overBudget);
                    pastBudget = overBudget;
                } else {
                    dropPicture(rebuilt);
                }
                items.push_back(std::move(rebuilt.item));
                progress.step(int(items.size()), total);
                cancelled = items.size() < records.items.size() && progress.cancelled();
                return !cancelled;
            });
    } catch (const std::bad_alloc&) {
        if (stop) {
            *stop = std::move(reached);
        }
        return LoadStatus::OutOfMemory;
    }
    if (cancelled) {
        return LoadStatus::Cancelled;
    }
    progress.apply([&] { replaceWorkingSet(workingSet, items, records); });
    if (overBudget && status == LoadStatus::Success) {
        if (stop) {
            *stop = std::move(reached);
        }
        return LoadStatus::OverMemoryBudget;
    }
    return status;
}

SaveStatus saveWorkspaceTo(const session::WorkingSet& workingSet, const std::string& path) {
    BitStream stream;
    const auto status = writeWorkspace(stream, workingSet);
    if (status == SaveStatus::Success && !stream.writeFile(path)) {
        return SaveStatus::NotWritten;
    }
    return status;
}

LoadStatus loadWorkspaceFrom(session::WorkingSet& workingSet, const std::string& path, LoadStop* stop) {
    session::ImmediateProgress progress;
    return loadWorkspaceFrom(workingSet, path, progress, stop);
}

LoadStatus loadWorkspaceFrom(session::WorkingSet& workingSet, const std::string& path,
                             session::TaskProgress& progress, LoadStop* stop) {
    BitStream stream;
    return stream.readFile(path) ? readWorkspace(stream, workingSet, progress, stop) : LoadStatus::NotRead;
}

} // namespace glyphmason::workspace
