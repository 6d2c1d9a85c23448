#include "workspace/WorkspaceFile.h"

#include "effects/Effects.h"
#include "parallel/OrderedPipeline.h"
#include "workspace/WorkspaceCodec.h"
#include "workspace/WorkspaceRecords.h"

#include <algorithm>
#include <optional>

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

} // namespace

LoadStatus readWorkspace(BitStream& stream, session::WorkingSet& workingSet) {
    WorkspaceRecords records;
    const LoadStatus status = readWorkspaceRecords(stream, records);

    workingSet.list.removeAllItems();
    workingSet.list.emptySelection();
    // The items are rebuilt on the jobs of the thread pool and appended in the file's order.
    parallel::orderedPipeline(
        records.items.size(),
        [&records](std::size_t i) {
            model::ImageItem item = itemOf(std::move(records.items[i]));
            // Whether the picture decodes does not matter: the item is kept either way.
            static_cast<void>(effects::rebuildItem(item));
            return item;
        },
        [&workingSet](std::size_t, model::ImageItem item) {
            // Only a failed allocation refuses an item; the rest of the workspace loads all the same.
            static_cast<void>(workingSet.list.appendMadeItem(std::move(item)));
        });
    workingSet.histories.redo = std::move(records.redo);
    workingSet.histories.undo = std::move(records.undo);
    if (const auto highest = highestEffectId(workingSet)) {
        workingSet.effectIds.moveBeyond(*highest);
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

LoadStatus loadWorkspaceFrom(session::WorkingSet& workingSet, const std::string& path) {
    BitStream stream;
    return stream.readFile(path) ? readWorkspace(stream, workingSet) : LoadStatus::NotRead;
}

} // namespace glyphmason::workspace
