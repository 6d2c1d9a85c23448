#pragma once

#include <string>

namespace glyphmason::itemlist {

// How every cell of a column is shown and changed.
enum class CellKind : int {
    Text = 0,
    EditText = 1,
    Check = 4,
    OwnerDrawn = 8,
};

// Text alignment bits of a column.
enum ColumnFlags : int {
    NoAlign = 0,
    AlignLeft = 0x0001,
    AlignRight = 0x0002,
    AlignCenter = 0x0004,
};

struct ListColumn {
    std::string title;
    int width = 0;
    bool fixed = false;
    CellKind kind = CellKind::Text;
    int flags = NoAlign;
    int glyph = -1;
    // Which cell of a row the column shows; set on append, kept when the column moves.
    int subItem = 0;
};

} // namespace glyphmason::itemlist
