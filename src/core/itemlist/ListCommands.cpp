#include "effects/Effects.h"
#include "itemlist/ListModel.h"

#include <algorithm>
#include <iterator>
#include <new>

namespace glyphmason::itemlist {

void ListModel::removeSelected() {
    const std::vector<int> selected = selectedItems();
    // From the highest index down, so every removal leaves the indices still to visit valid.
    for (auto index = selected.rbegin(); index != selected.rend(); ++index) {
        // Taken from the highest down, every index is still a row.
        static_cast<void>(removeItem(*index));
        dropFromSelection(*index);
    }
}

void ListModel::clearAll() {
    removeAllItems();
    emptySelection();
}

void ListModel::moveSelected(bool descending, int (*insertionIndex)(int selected, int count, int moved)) {
    std::vector<int> selected(selection_.begin(), selection_.end());
    const int count = itemCount();
    if (selected.empty() || count < 2) {
        return;
    }
    clearSelection();
    if (descending) {
        std::reverse(selected.begin(), selected.end());
    }
    int moved = 0;
    for (const int source : selected) {
        const int target = insertionIndex(source, count, moved);
        if (target < 0) {
            continue;
        }
        ImageItem copy;
        try {
            copy = effects::copyItem(items_[static_cast<std::size_t>(source)]);
        } catch (const std::bad_alloc&) {
            break;
        }
        if (!insertMade(target, std::move(copy))) {
            continue;
        }
        // A copy put above its source pushes the source one place down.
        const bool upwards = target <= source;
        // Both are rows: the copy was just put in, and the source is where the copy pushed it.
        static_cast<void>(removeItem(upwards ? source + 1 : source));
        static_cast<void>(selectAt(upwards ? target : target - 1, -1, CtrlModifier));
        ++moved;
    }
    view_->repaint();
}

void ListModel::moveSelectedTop() {
    moveSelected(false, [](int selected, int count, int moved) { return selected < count ? moved : -1; });
}

void ListModel::moveSelectedUp() {
    moveSelected(false, [](int selected, int count, int) {
        return selected >= 1 && selected < count ? selected - 1 : -1;
    });
}

void ListModel::moveSelectedDown() {
    moveSelected(true, [](int selected, int count, int) {
        return selected >= 0 && selected < count - 1 ? selected + 2 : -1;
    });
}

void ListModel::moveSelectedBottom() {
    moveSelected(true,
                 [](int selected, int count, int moved) { return selected < count ? count - moved : -1; });
}

void ListModel::moveSelectedTo(int before) {
    const std::vector<int> selected = selectedItems();
    if (selected.empty() || before < 0) {
        return;
    }
    const int target = std::min(before, itemCount());
    // Every allocation comes first: once rows are taken out, nothing can fail before they are back.
    std::vector<ImageItem> block;
    std::vector<ImageItem> rest;
    try {
        block.reserve(selected.size());
        rest.reserve(items_.size() - selected.size());
    } catch (const std::bad_alloc&) {
        return;
    }
    int insertAt = 0;
    for (int row = 0; row < itemCount(); ++row) {
        if (row == target) {
            insertAt = static_cast<int>(rest.size());
        }
        auto& destination = isSelected(row) ? block : rest;
        destination.push_back(std::move(items_[static_cast<std::size_t>(row)]));
    }
    if (target == itemCount()) {
        insertAt = static_cast<int>(rest.size());
    }
    items_.clear();
    for (int row = 0; row < static_cast<int>(rest.size()); ++row) {
        if (row == insertAt) {
            std::move(block.begin(), block.end(), std::back_inserter(items_));
        }
        items_.push_back(std::move(rest[static_cast<std::size_t>(row)]));
    }
    if (insertAt == static_cast<int>(rest.size())) {
        std::move(block.begin(), block.end(), std::back_inserter(items_));
    }
    selectRows(insertAt, insertAt + static_cast<int>(block.size()) - 1);
}

} // namespace glyphmason::itemlist
