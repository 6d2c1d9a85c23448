#pragma once

#include "listview/RectEdges.h"

#include <QRect>

namespace glyphmason::listview {

// Text and glyphs start this far into a cell or header item: one pixel more in the first column,
// then `textInset` more; text keeps `textInset` clear of the right edge too.
inline constexpr int firstColumnIndent = 4;
inline constexpr int columnIndent = 3;
inline constexpr int textInset = 4;

[[nodiscard]] inline int indentOf(int position) {
    return position == 0 ? firstColumnIndent : columnIndent;
}

// Where a cell at `position` shows its text: the painting and the title tip agree on it.
[[nodiscard]] inline QRect cellTextRect(const QRect& cell, int position) {
    return edgeRect(cell.x() + indentOf(position) + textInset, cell.y(), rightEdge(cell) - textInset,
                    bottomEdge(cell));
}

} // namespace glyphmason::listview
