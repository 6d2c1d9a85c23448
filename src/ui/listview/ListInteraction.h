#pragma once

#include <QRect>

namespace glyphmason::listview {

// What the mouse, the keyboard and the editor have set on the list and painting reads: the cell and
// header column under the mouse, the remembered title-tip cell, the column held down, the
// drag-selection rectangle and whether an editor is open. -1 means none.
struct ListInteraction {
    int hotItem = -1;
    int hotSubItem = -1;
    int tipItem = -1;
    int tipSubItem = -1;
    int pressedColumn = -1;
    int hotColumn = -1;
    bool marqueeActive = false;
    // In content coordinates: client coordinates plus the scroll positions.
    QRect marquee;
    bool editing = false;
};

} // namespace glyphmason::listview
