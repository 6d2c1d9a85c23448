#include "listview/ImgListCtrl.h"

#include <QContextMenuEvent>
#include <QKeyEvent>

#include <algorithm>

namespace glyphmason::listview {

namespace {

// The display position of the first column of the kind; -1 when there is none.
int positionOfKind(const itemlist::ListModel& model, itemlist::CellKind kind) {
    for (int position = 0; position < model.columnCount(); ++position) {
        if (model.columnKind(position) == kind) {
            return position;
        }
    }
    return -1;
}

} // namespace

void ImgListCtrl::keyPressEvent(QKeyEvent* event) {
    stopSmoothScroll();
    const int key = event->key();
    // Enter and Escape are the dialog's: its default button and its cancel.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers.testFlag(Qt::AltModifier)) {
        // A system key: the menu or a mnemonic of the window.
        hideTitleTip(false);
        event->ignore();
        return;
    }
    event->accept();
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const bool shift = modifiers.testFlag(Qt::ShiftModifier) || key == Qt::Key_Backtab;
    const itemlist::FocusCell focus = model_.focusCell();
    const int row = focus.item;
    const int position = focus.position;
    const int page = std::max(1, rowsInView(false));
    const int lastRow = model_.itemCount() - 1;
    const int lastPosition = model_.columnCount() - 1;

    int item = row;
    int column = position;
    switch (key) {
    case Qt::Key_Up:
        item = std::max(row - 1, 0);
        break;
    case Qt::Key_Down:
        item = std::min(row + 1, lastRow);
        break;
    case Qt::Key_PageUp:
        item = std::max(row - page + 1, 0);
        break;
    case Qt::Key_PageDown:
        item = std::min(row + page - 1, lastRow);
        break;
    case Qt::Key_Home:
        item = 0;
        break;
    case Qt::Key_End:
        item = lastRow;
        break;
    case Qt::Key_Left:
        column = std::max(position - 1, 0);
        break;
    case Qt::Key_Right:
        column = std::min(position + 1, lastPosition);
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (ctrl) {
            return;
        }
        column = shift ? std::max(position - 1, 0) : std::min(position + 1, lastPosition);
        break;
    case Qt::Key_Space: {
        // The focus row's check mark, whichever of its cells has the focus.
        const int check = positionOfKind(model_, itemlist::CellKind::Check);
        if (row >= 0 && check >= 0) {
            toggleCheck(row, check);
        }
        return;
    }
    case Qt::Key_F2: {
        // The focus row's ID, as a second click on it edits it.
        const int text = positionOfKind(model_, itemlist::CellKind::EditText);
        if (row >= 0 && text >= 0) {
            static_cast<void>(beginEdit(row, text));
        }
        return;
    }
    case Qt::Key_F10:
    case Qt::Key_Menu:
        if (key == Qt::Key_Menu || shift) {
            QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(), mapToGlobal(QPoint()));
            contextMenuEvent(&menu);
        }
        return;
    case Qt::Key_A:
        if (ctrl && !model_.singleSelect) {
            model_.selectAll();
        }
        return;
    default:
        return;
    }

    model_.focusItem = item;
    model_.focusSubItem = column;
    // Where the cell cannot be shown the view stays as it is; the focus has moved all the same.
    static_cast<void>(bringCellIntoView(item, column));
    // With Ctrl only the view moves.
    if (!ctrl) {
        // On an empty list there is no row to select, and nothing changes.
        static_cast<void>(
            model_.selectAt(item, column, shift ? itemlist::ShiftModifier : itemlist::NoModifier));
    }
}

} // namespace glyphmason::listview
