#include "workspace/WorkspaceFile.h"

#include "effects/Effects.h"
#include "imaging/DecodeProblem.h"
#include "imaging/PictureLimits.h"
#include "workspace/WorkspaceCodec.h"
#include "workspace/WorkspaceRecords.h"

#include <algorithm>
#include <new>
#include <optional>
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

} // namespace

namespace {

// The items of the records with their pictures rebuilt, within the memory budget; throws
// std::bad_alloc, naming the item in `stop`, when memory runs out.
std::vector<model::ImageItem> rebuiltItems(std::vector<ItemRecord>& records, bool& overBudget,
                                           LoadStop& stop) {
    std::vector<model::ImageItem> items;
    items.reserve(records.size());
    std::uint64_t held = 0;
    for (ItemRecord& record : records) {
        model::ImageItem item = itemOf(std::move(record));
        // Past the budget no further picture is decoded: the rest keep the stored descriptions.
        if (!overBudget) {
            stop = {item.id, item.path};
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
        items.push_back(std::move(item));
    }
    return items;
}

} // namespace

LoadStatus readWorkspace(BitStream& stream, session::WorkingSet& workingSet, LoadStop* stop) {
    WorkspaceRecords records;
    const LoadStatus status = readWorkspaceRecords(stream, records);

    LoadStop reached;
    bool overBudget = false;
    std::vector<model::ImageItem> items;
    try {
        items = rebuiltItems(records.items, overBudget, reached);
    } catch (const std::bad_alloc&) {
        if (stop) {
            *stop = std::move(reached);
        }
        return LoadStatus::OutOfMemory;
    }
    workingSet.list.emptySelection();
    workingSet.list.replaceItems(std::move(items));
    workingSet.histories.redo = std::move(records.redo);
    workingSet.histories.undo = std::move(records.undo);
    if (const auto highest = highestEffectId(workingSet)) {
        workingSet.effectIds.moveBeyond(*highest);
    }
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
    BitStream stream;
    return stream.readFile(path) ? readWorkspace(stream, workingSet, stop) : LoadStatus::NotRead;
}

} // namespace glyphmason::workspace
