/*
 * Puts rows into the item array and takes them out. The insertions here end in insertMade, which
 * makes room before it touches the rows; insertItem first makes a copy through effects::copyItem,
 * while addFiles passes on items already made by its jobs. Appending, insertFile and replaceItems
 * tell the view to refresh. insertItem, removeItem and removeAllItems do not, and they leave the
 * selection to the caller too.
 */
#include "effects/Effects.h"
#include "itemlist/ListModel.h"
#include "parallel/OrderedPipeline.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace glyphmason::itemlist {

ListModel::ListModel() = default;

// `index` must not be negative, as only its upper end is clamped here. On false the item has not
// been moved from.
bool ListModel::insertMade(int index, ImageItem&& item) {
    // Room is made first and by doubling, so that a failed growth leaves the array as it was.
    if (items_.size() == items_.capacity()) {
        try {
            // The capacity goes 1, 2, 4, 8 and so on. With the room there, the insert below does
            // not reallocate, and moving an ImageItem cannot throw.
            items_.reserve(items_.empty() ? 1 : items_.capacity() * 2);
        } catch (const std::bad_alloc&) {
            return false;
        } catch (const std::length_error&) {
            return false;
        }
    }
    items_.insert(items_.begin() + std::min(index, itemCount()), std::move(item));
    return true;
}

bool ListModel::insertItem(int index, const ImageItem& item) {
    if (index < 0) {
        return false;
    }
    ImageItem copy;
    try {
        // The copy is finished before the array changes, so `item` may be a reference to one of
        // the list's own rows.
        copy = effects::copyItem(item);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return insertMade(index, std::move(copy));
}

int ListModel::appendItem(const ImageItem& item) {
    if (!insertItem(itemCount(), item)) {
        return -1;
    }
    view_->refreshScrollBars();
    view_->repaint();
    return itemCount() - 1;
}

int ListModel::addItem(bool checked, const std::string& id, const std::string& path,
                       std::unique_ptr<imaging::Raster> image) {
    // The copy appended loads its picture from `path` when none is given.
    return appendItem(ImageItem(checked, id, path, std::move(image)));
}

bool ListModel::addFile(const std::string& path) {
    std::error_code error;
    // With the error_code overload a file system error counts as a missing file instead of
    // throwing.
    if (!std::filesystem::exists(path, error)) {
        return false;
    }
    return addItem(true, model::makeItemId(path), path, nullptr) != -1;
}

int ListModel::addFiles(const std::vector<std::string>& paths) {
    int added = 0;
    // The first callable captures only the paths, so it can run on several jobs at once. The
    // array, the count and the view are touched in the second alone.
    parallel::orderedPipeline(
        paths.size(),
        [&paths](std::size_t i) -> std::optional<ImageItem> {
            const std::string& path = paths[i];
            std::error_code error;
            if (!std::filesystem::exists(path, error)) {
                return std::nullopt;
            }
            try {
                // The copy appendItem would make, made here: it decodes the picture.
                return effects::copyItem(ImageItem(true, model::makeItemId(path), path, nullptr));
            } catch (const std::bad_alloc&) {
                // One file that runs out of memory is skipped like a missing one, and the others
                // still go in.
                return std::nullopt;
            }
        },
        [&](std::size_t, std::optional<ImageItem> item) {
            if (item && appendMadeItem(std::move(*item))) {
                ++added;
            }
        });
    return added;
}

bool ListModel::appendMadeItem(ImageItem&& item) {
    if (!insertMade(itemCount(), std::move(item))) {
        return false;
    }
    view_->refreshScrollBars();
    view_->repaint();
    return true;
}

int ListModel::insertFile(int index, const std::string& path) {
    std::error_code error;
    if (index < 0 || !std::filesystem::exists(path, error)) {
        return -1;
    }
    // Clamped here as well as in insertMade, because the shift below and the result need the real
    // row: with 3 rows, index 10 gives 3.
    const int row = std::min(index, itemCount());
    if (!insertItem(row, ImageItem(true, model::makeItemId(path), path, nullptr))) {
        return -1;
    }
    // The rows below moved down one: their selection and focus go with them.
    const auto shifted = [row](int value) { return value >= row ? value + 1 : value; };
    // Keys of a set cannot be changed in place, so a new set is built. Inserting at row 2 turns
    // the selection {1, 3} into {1, 4}.
    std::set<int> selection;
    for (const int selected : selection_) {
        selection.insert(shifted(selected));
    }
    selection_.swap(selection);
    anchorItem = anchorItem == -1 ? -1 : shifted(anchorItem);
    focusItem = focusItem == -1 ? -1 : shifted(focusItem);
    view_->refreshScrollBars();
    view_->repaint();
    return row;
}

bool ListModel::removeItem(int index) {
    if (index < 0 || index >= itemCount()) {
        return false;
    }
    // The rows after `index` move up one, so a caller removing several goes from the highest index
    // down, as removeSelected does.
    items_.erase(items_.begin() + index);
    return true;
}

void ListModel::removeAllItems() {
    // Swapping with an empty vector gives the storage back, where clear() would keep the capacity.
    std::vector<ImageItem>().swap(items_);
}

// Selection, anchor and focus keep their old indices, so the caller resets them if they no longer
// fit the new rows.
void ListModel::replaceItems(std::vector<ImageItem>&& items) {
    items_ = std::move(items);
    view_->refreshScrollBars();
    view_->repaint();
}

} // namespace glyphmason::itemlist
