/*
 * Turns pointer position, columns and keys into drop decisions by arithmetic alone, without stored
 * state.
 */
#include "listview/HeaderDropLogic.h"

namespace glyphmason::listview {

int dropColumnAt(int x, int hotColumn, int left, int right, int draggedColumn) {
    // For a column from 100 to 200, x = 149 gives hotColumn and x = 150 gives hotColumn + 1.
    const int dropColumn = x >= (left + right) / 2 ? hotColumn + 1 : hotColumn;
    if (dropColumn == draggedColumn || dropColumn == draggedColumn + 1) {
        return -1;
    }
    return dropColumn;
}

int insertionIndex(int draggedColumn, int dropColumn) {
    // Taking out column 1 shifts later ones down, so drop column 4 becomes index 3; dragging
    // column 3 to drop column 1 keeps 1.
    return draggedColumn < dropColumn ? dropColumn - 1 : dropColumn;
}

Qt::DropAction filterDropAction(bool accepted, Qt::KeyboardModifiers keys, Qt::DropActions offered) {
    if (!accepted) {
        return Qt::IgnoreAction;
    }
    const bool ctrl = keys.testFlag(Qt::ControlModifier);
    const bool shift = keys.testFlag(Qt::ShiftModifier);
    if (!ctrl && !shift) {
        for (const Qt::DropAction action : {Qt::CopyAction, Qt::MoveAction, Qt::LinkAction}) {
            if (offered.testFlag(action)) {
                return action;
            }
        }
        return Qt::IgnoreAction;
    }
    Qt::DropAction asked = Qt::MoveAction;
    if (ctrl) {
        asked = shift ? Qt::LinkAction : Qt::CopyAction;
    }
    return offered.testFlag(asked) ? asked : Qt::IgnoreAction;
}

} // namespace glyphmason::listview
