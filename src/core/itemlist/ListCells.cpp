/*
 * Gives the list its cell contents and takes edits back into items_. Cells are addressed by row
 * and subItem, the identity of a column that stays the same when it moves, while kinds and flags
 * are looked up by the column's current position. Row numbers are checked before items_ is indexed
 * with them, and the two bulk check commands repaint the view once at the end.
 */
#include "itemlist/ListModel.h"

#include <algorithm>

namespace glyphmason::itemlist {

namespace {

// Which cell of a row each column shows.
enum ItemSubItem : int {
    // These values must match the subItem stored in each ListColumn; they are not positions on
    // screen.
    CheckedCell = 0,
    IdCell = 1,
    PathCell = 2,
};

} // namespace

std::string ListModel::cellText(int item, int subItem) const {
    if (item < 0 || item >= itemCount()) {
        return {};
    }
    const ImageItem& row = items_[static_cast<std::size_t>(item)];
    switch (subItem) {
    case CheckedCell:
        // The same "1" is what setCellText reads as checked; any other text clears the box.
        return row.checked ? "1" : "0";
    case IdCell:
        return row.id;
    case PathCell:
        return row.path;
    default:
        return {};
    }
}

bool ListModel::setCellText(int item, int subItem, const std::string& text) {
    if (item < 0 || item >= itemCount()) {
        return false;
    }
    ImageItem& row = items_[static_cast<std::size_t>(item)];
    switch (subItem) {
    case CheckedCell: {
        // A check box edited on one row sets every selected row alike.
        const bool checked = text == "1";
        // The edited row is set on its own first, as it need not be part of the selection.
        row.checked = checked;
        std::vector<int> selected;
        collectSelection(selected);
        for (const int index : selected) {
            items_[static_cast<std::size_t>(index)].checked = checked;
        }
        return true;
    }
    case IdCell:
        row.id = text;
        return true;
    case PathCell:
        row.path = text;
        return true;
    default:
        return false;
    }
}

// The row is ignored because a column has one kind for all its cells.
CellKind ListModel::cellKind(int /*item*/, int subItem) const {
    return columnKind(positionOfSubItem(subItem));
}

int ListModel::cellFlags(int /*item*/, int subItem) const {
    return columnFlags(positionOfSubItem(subItem));
}

std::string ListModel::cellTipText(int item) const {
    if (item < 0 || item >= itemCount()) {
        return {};
    }
    return items_[static_cast<std::size_t>(item)].description;
}

void ListModel::checkSelected(bool checked) {
    for (const int index : selectedItems()) {
        items_[static_cast<std::size_t>(index)].checked = checked;
    }
    view_->repaint();
}

void ListModel::checkAllOrNone() {
    // With two of three rows checked, all three become checked; the next call clears them all. The
    // state is worked out before the loop, so changing rows cannot alter the decision.
    const bool allChecked =
        std::all_of(items_.begin(), items_.end(), [](const ImageItem& item) { return item.checked; });
    for (ImageItem& item : items_) {
        item.checked = !allChecked;
    }
    view_->repaint();
}

} // namespace glyphmason::itemlist
