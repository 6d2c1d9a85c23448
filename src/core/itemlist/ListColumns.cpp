/*
 * Keeps the list's columns in one vector whose index is the column's position. Each column also
 * carries a sub-item number, given when it is appended and kept when it moves, so cells can be
 * addressed independently of the column order. The getters all go through column(), which checks
 * the range, and turn its null into a neutral default. Appending a column, or resizing one that is
 * not fixed, makes the view refresh its scroll bars and repaint.
 */
#include "itemlist/ListModel.h"

#include <algorithm>

namespace glyphmason::itemlist {

namespace {

// A header glyph with no title takes exactly the glyph's room, centred.
constexpr int glyphColumnMargin = 5;

// Leaves at most one alignment set: centre beats right and right beats left, so AlignLeft |
// AlignRight comes out as AlignRight. Other bits pass through.
int normalisedFlags(int flags) {
    if (flags & AlignCenter) {
        return flags & ~(AlignLeft | AlignRight);
    }
    if (flags & AlignRight) {
        return flags & ~AlignLeft;
    }
    return flags;
}

} // namespace

void ListModel::appendColumn(const std::string& title, int width, int glyph, bool fixed, CellKind kind,
                             int flags) {
    if (title.empty() && glyph != -1) {
        // The width asked for is dropped: 16 + 5 gives 21. The centre bit added next wins in
        // normalisedFlags over any left or right bit passed in.
        width = glyphWidth + glyphColumnMargin;
        flags |= AlignCenter;
    }
    ListColumn added;
    added.title = title;
    added.width = std::max(0, width);
    added.fixed = fixed;
    added.kind = kind;
    added.flags = normalisedFlags(flags);
    added.glyph = glyph;
    // Read before the push, so the first column gets 0 and the next 1.
    added.subItem = columnCount();
    columns_.push_back(std::move(added));
    view_->refreshScrollBars();
    view_->repaint();
}

// The result tells whether the position exists, not whether the width changed: a fixed column
// gives true and keeps its width.
bool ListModel::resizeColumn(int position, int width) {
    if (position < 0 || position >= columnCount()) {
        return false;
    }
    ListColumn& resized = columns_[static_cast<std::size_t>(position)];
    if (resized.fixed) {
        return true;
    }
    resized.width = std::max(0, width);
    view_->refreshScrollBars();
    view_->repaint();
    return true;
}

void ListModel::moveColumn(int from, int to) {
    // `to` is an index of the array without the moved column.
    if (from < 0 || from >= columnCount() || to < 0 || to >= columnCount()) {
        return;
    }
    const auto first = columns_.begin();
    if (from < to) {
        // The columns after the moved one shift left: with A B C D, from 0 to 2 gives B C A D.
        std::rotate(first + from, first + from + 1, first + to + 1);
    } else {
        // The columns before it shift right: with A B C D, from 3 to 1 gives A D B C. Equal
        // positions change nothing.
        std::rotate(first + to, first + from, first + from + 1);
    }
}

// The pointer goes straight into the vector: appending a column may invalidate it, and after a
// move it may show another column.
const ListColumn* ListModel::column(int position) const {
    if (position < 0 || position >= columnCount()) {
        return nullptr;
    }
    return &columns_[static_cast<std::size_t>(position)];
}

int ListModel::columnWidth(int position) const {
    const ListColumn* found = column(position);
    return found ? found->width : 0;
}

CellKind ListModel::columnKind(int position) const {
    const ListColumn* found = column(position);
    return found ? found->kind : CellKind::Text;
}

int ListModel::columnFlags(int position) const {
    const ListColumn* found = column(position);
    return found ? found->flags : NoAlign;
}

int ListModel::columnSubItem(int position) const {
    const ListColumn* found = column(position);
    // The fallback 0 is also the number of the first column appended, so a caller that must tell
    // them apart checks the position itself.
    return found ? found->subItem : 0;
}

// The inverse of columnSubItem, by linear search; -1 when no column has that number.
int ListModel::positionOfSubItem(int subItem) const {
    const auto found = std::find_if(columns_.begin(), columns_.end(),
                                    [subItem](const ListColumn& c) { return c.subItem == subItem; });
    return found == columns_.end() ? -1 : static_cast<int>(found - columns_.begin());
}

void ListModel::appendStandardColumns(int pathWidth) {
    // The check column's glyph 9 makes it 21 pixels wide and centred, whatever is asked here.
    appendColumn("", 26, 9, true, CellKind::Check, NoAlign);
    appendColumn("ID", 150, -1, false, CellKind::EditText, AlignLeft);
    appendColumn("File Path", pathWidth, -1, false, CellKind::Text, NoAlign);
    // Without a glyph the empty title does not trigger the glyph width, so the 33 stands.
    appendColumn("", 33, -1, false, CellKind::OwnerDrawn, AlignCenter);
}

} // namespace glyphmason::itemlist
