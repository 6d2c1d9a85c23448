#pragma once

#include <QPoint>

namespace glyphmason::listview {

// What the list remembers of the gesture in progress: the left-button press, a column divider being
// dragged, and where a dragged header would be dropped. -1 means none.
struct ListGesture {
    // The left button was pressed in the list, which holds the mouse.
    bool buttonDown = false;
    // Where it was pressed, in client and in content coordinates (client plus the scroll positions).
    QPoint pressPoint;
    QPoint pressContent;

    // A column divider is being dragged: the column's position, its width at the start and the
    // screen x the drag started from.
    bool resizing = false;
    int resizeTarget = -1;
    int resizeStartWidth = 0;
    int resizeStartX = 0;
    // The shrink timer runs, started at this screen x.
    bool resizeTimerOn = false;
    int resizeTimerX = 0;

    // When the drag selection last scrolled the view, in milliseconds of the list's clock.
    qint64 lastMarqueeScroll = 0;

    // The header column being dragged, and the position it would be inserted before.
    int draggedColumn = -1;
    int dropColumn = -1;

    // The press was a plain one on a row selected before it: moving on drags the selected rows.
    bool rowDragArmed = false;
    bool draggingRows = false;
    // The row that dragged rows or files would go in before (the item count for the end).
    int dropRow = -1;
};

} // namespace glyphmason::listview
