/*
 * Routes the viewport's drag events to one of two drop targets. Entry picks the target and keeps
 * it in activeTarget_; moves, leave and drop then go to that target alone, and with none chosen
 * moves and drops are ignored. Leave and drop both clear the pointer.
 */
#include "listview/ImgListCtrl.h"

#include <QDropEvent>

namespace glyphmason::listview {

namespace {

void answer(QDropEvent& event, Qt::DropAction action) {
    if (action == Qt::IgnoreAction) {
        event.ignore();
        return;
    }
    event.setDropAction(action);
    event.accept();
}

} // namespace

// A format match settles the choice: once the header target has accepted, the row target is not
// asked, even if the drag turns out not to be the header's own and null is returned. The action is
// that of the last target asked.
ListDropTarget* ImgListCtrl::targetFor(const QMimeData* mimeData, Qt::KeyboardModifiers keys,
                                       const QPoint& point, Qt::DropAction& action) {
    // The header's own drags first; then rows of this list and files.
    action = dropTarget_.dragEnter(mimeData, keys, point);
    if (dropTarget_.isAccepted()) {
        return dropTarget_.isOwnDrag() ? &dropTarget_ : nullptr;
    }
    action = rowDropTarget_.dragEnter(mimeData, keys, point);
    if (rowDropTarget_.isAccepted()) {
        return rowDropTarget_.isWelcome() ? &rowDropTarget_ : nullptr;
    }
    return nullptr;
}

void ImgListCtrl::dragEnterEvent(QDragEnterEvent* event) {
    Qt::DropAction action = Qt::IgnoreAction;
    activeTarget_ = targetFor(event->mimeData(), event->modifiers(), event->position().toPoint(), action);
    // A target may have matched the format and still been turned down, so both are told to drop
    // what they remember.
    if (activeTarget_ == nullptr) {
        dropTarget_.dragLeave();
        rowDropTarget_.dragLeave();
        event->ignore();
        return;
    }
    if (action == Qt::IgnoreAction) {
        // Only a widget that takes the entry gets the moves; they tell where the drop may go.
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        return;
    }
    answer(*event, action);
}

void ImgListCtrl::dragMoveEvent(QDragMoveEvent* event) {
    if (activeTarget_ == nullptr) {
        event->ignore();
        return;
    }
    // A refused point leaves the target active, so a later move can still be accepted.
    answer(*event, activeTarget_->dragOver(event->modifiers(), event->position().toPoint()));
}

void ImgListCtrl::dragLeaveEvent(QDragLeaveEvent* /*event*/) {
    if (activeTarget_ != nullptr) {
        activeTarget_->dragLeave();
    }
    activeTarget_ = nullptr;
}

void ImgListCtrl::dropEvent(QDropEvent* event) {
    if (activeTarget_ == nullptr) {
        event->ignore();
        return;
    }
    // Cleared before the drop runs, so code reached from it finds no active target.
    ListDropTarget* target = activeTarget_;
    activeTarget_ = nullptr;
    answer(*event, target->drop(event->mimeData(), event->modifiers(), event->possibleActions(),
                                event->position().toPoint()));
}

} // namespace glyphmason::listview
