/*
 * Keeps the state of one drag and passes its steps to virtual handlers. dragEnter matches a format
 * and stores its data, dragOver works from that stored copy, and either dragLeave or drop ends the
 * drag and clears it.
 */
#include "listview/ListDropTarget.h"

#include "listview/HeaderDropLogic.h"

#include <QMimeData>

namespace glyphmason::listview {

// The order of the calls is the order of preference in dragEnter.
void ListDropTarget::addFormat(const QString& format) {
    acceptedFormats_.append(format);
}

Qt::DropAction ListDropTarget::dragEnter(const QMimeData* data, Qt::KeyboardModifiers keys,
                                         const QPoint& point) {
    // Clears first, so nothing of an earlier drag survives when no format matches or the data is
    // null.
    forgetDrag();
    if (data == nullptr) {
        return Qt::IgnoreAction;
    }
    Qt::DropActions offered = Qt::IgnoreAction;
    for (const QString& format : acceptedFormats_) {
        if (data->hasFormat(format)) {
            // Acceptance means only that a format matched; the handler may still offer nothing.
            // With A and B added and both present, A is taken and B is not tried even if A's
            // handler refuses.
            accepted_ = true;
            currentFormat_ = format;
            currentData_ = data->data(format);
            offered = onDragEnter(currentFormat_, currentData_, keys, point);
            break;
        }
    }
    return filterDropAction(accepted_, keys, offered);
}

Qt::DropAction ListDropTarget::dragOver(Qt::KeyboardModifiers keys, const QPoint& point) {
    Qt::DropActions offered = Qt::IgnoreAction;
    if (accepted_) {
        offered = onDragOver(currentFormat_, currentData_, keys, point);
    }
    return filterDropAction(accepted_, keys, offered);
}

void ListDropTarget::dragLeave() {
    // The handler runs before the state is cleared, so it can still read currentData().
    onDragLeave();
    forgetDrag();
}

Qt::DropAction ListDropTarget::drop(const QMimeData* data, Qt::KeyboardModifiers keys,
                                    Qt::DropActions allowed, const QPoint& point) {
    // Filters the source's actions, not those the last move offered, so onDrop itself must refuse
    // a bad point by returning false.
    Qt::DropAction action = filterDropAction(accepted_, keys, allowed);
    if (data == nullptr) {
        action = Qt::IgnoreAction;
    } else if (action != Qt::IgnoreAction) {
        if (!data->hasFormat(currentFormat_) ||
            !onDrop(currentFormat_, data->data(currentFormat_), action, point)) {
            action = Qt::IgnoreAction;
        }
    }
    // Reached on every outcome. onDragLeave is not called after a drop.
    forgetDrag();
    return action;
}

Qt::DropActions ListDropTarget::onDragEnter(const QString& /*format*/, const QByteArray& /*data*/,
                                            Qt::KeyboardModifiers /*keys*/, const QPoint& /*point*/) {
    return Qt::IgnoreAction;
}

Qt::DropActions ListDropTarget::onDragOver(const QString& /*format*/, const QByteArray& /*data*/,
                                           Qt::KeyboardModifiers /*keys*/, const QPoint& /*point*/) {
    return Qt::IgnoreAction;
}

bool ListDropTarget::onDrop(const QString& /*format*/, const QByteArray& /*data*/, Qt::DropAction /*action*/,
                            const QPoint& /*point*/) {
    return false;
}

void ListDropTarget::forgetDrag() {
    accepted_ = false;
    currentFormat_.clear();
    currentData_.clear();
}

} // namespace glyphmason::listview
