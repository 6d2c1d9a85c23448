/*
 * Holds which rows are selected and works out what a click changes. selection_ is an ordered set
 * of row indices, so lists taken from it ascend, which removeSelected and the move commands rely
 * on. The anchor is the end of a Shift range that stays put, and the focus is the cell last acted
 * on. Since these are plain indices, code that inserts or removes rows has to adjust them itself.
 */
#include "itemlist/ListModel.h"

#include <algorithm>

namespace glyphmason::itemlist {

bool ListModel::selectAt(int item, int position, int modifiers) {
    if (item < 0 || item >= itemCount()) {
        return false;
    }
    // Shift beats Ctrl when both are held. Under singleSelect Shift is ignored, so the two
    // together act as Ctrl alone.
    const bool range = (modifiers & ShiftModifier) && !singleSelect;
    const bool toggle = !range && (modifiers & CtrlModifier);
    // With several rows selected the focus is the row alone.
    const auto focusOn = [&] {
        // Must be called once selection_ has its new content, because its size decides whether the
        // column is kept.
        focusItem = item;
        focusSubItem = selection_.size() > 1 ? -1 : position;
    };

    if (toggle) {
        if (singleSelect) {
            // Emptying the set first makes the insert below succeed, so Ctrl on the one selected
            // row keeps it selected.
            selection_.clear();
        }
        const bool added = selection_.insert(item).second;
        if (!added) {
            selection_.erase(item);
        }
        anchorItem = item;
        focusOn();
        if (added) {
            view_->notifySelected(item, focusSubItem);
        }
    } else if (selection_.size() == 1 && *selection_.begin() == item) {
        // The row is already the whole selection, so only the focus column can change and no
        // notification is sent.
        anchorItem = item;
        focusItem = item;
        focusSubItem = position;
    } else {
        selection_.clear();
        if (range) {
            if (anchorItem == -1) {
                anchorItem = item;
            }
            // An anchor left behind by removed rows must not select rows that do not exist.
            const int first = std::max(0, std::min(anchorItem, item));
            // With 5 rows, an anchor of 9 and a click on row 2, rows 2 to 4 are selected. The
            // anchor itself stays, so the next Shift click extends from the same end.
            const int last = std::min(itemCount() - 1, std::max(anchorItem, item));
            for (int row = first; row <= last; ++row) {
                selection_.insert(row);
            }
        } else {
            anchorItem = item;
            selection_.insert(item);
        }
        focusOn();
        view_->notifySelected(item, focusSubItem);
    }

    if (view_->isCellInView(item, focusSubItem)) {
        // With several rows selected the focus column is -1 and no editor opens.
        if (focusSubItem != -1) {
            view_->beginEdit(item, focusSubItem);
        }
    } else {
        view_->startDeferredEdit();
    }
    view_->repaint();
    return true;
}

// A focus row that is no longer selected, as after a Ctrl click that deselects it, gives way to
// the lowest selected row. The position is filled in only under cellFocus.
FocusCell ListModel::focusCell() const {
    FocusCell cell;
    if (selection_.count(focusItem) != 0) {
        cell.item = focusItem;
    } else if (!selection_.empty()) {
        cell.item = *selection_.begin();
    }
    if (cellFocus && cell.item != -1) {
        cell.position = focusSubItem;
    }
    return cell;
}

bool ListModel::collectSelection(std::vector<int>& out) const {
    out.clear();
    for (const int index : selection_) {
        if (index >= itemCount()) {
            // The set ascends, so the first index past the last row ends the scan.
            break;
        }
        out.push_back(index);
    }
    return !out.empty();
}

std::vector<int> ListModel::selectedItems() const {
    std::vector<int> selected;
    collectSelection(selected);
    return selected;
}

void ListModel::clearSelection() {
    selection_.clear();
    anchorItem = -1;
    focusItem = -1;
    focusSubItem = -1;
    view_->repaint();
}

void ListModel::dropFromSelection(int index) {
    // Higher indices in the set are not moved down, which suits removeSelected, as it has already
    // handled those.
    selection_.erase(index);
    view_->refreshScrollBars();
    view_->repaint();
}

// Unlike clearSelection, this keeps the anchor and the focus.
void ListModel::emptySelection() {
    selection_.clear();
    view_->refreshScrollBars();
    view_->repaint();
}

void ListModel::selectRows(int first, int last) {
    selection_.clear();
    // With 5 rows, -2 to 1 selects rows 0 and 1, with the anchor on 0 and the focus on 1.
    for (int row = std::max(0, first); row <= std::min(last, itemCount() - 1); ++row) {
        if (selection_.empty()) {
            anchorItem = row;
        }
        selection_.insert(row);
        focusItem = row;
        focusSubItem = -1;
    }
    if (selection_.empty()) {
        anchorItem = -1;
    }
    view_->repaint();
}

void ListModel::selectAll() {
    if (singleSelect) {
        return;
    }
    for (int row = 0; row < itemCount(); ++row) {
        selection_.insert(row);
    }
    view_->repaint();
}

} // namespace glyphmason::itemlist
