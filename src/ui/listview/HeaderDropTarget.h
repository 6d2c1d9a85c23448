#pragma once

#include "listview/ListDropTarget.h"

namespace glyphmason::listview {

class ImgListCtrl;

// The list's drop target for its own header drags: it takes the header format only, and only data
// that names this list, while the pointer marks a place where the dragged column would move.
class HeaderDropTarget : public ListDropTarget {
public:
    explicit HeaderDropTarget(ImgListCtrl& list);

    // The drag in progress is a header drag of this list, wherever it may be dropped.
    [[nodiscard]] bool isOwnDrag() const;

protected:
    [[nodiscard]] Qt::DropActions onDragEnter(const QString& format, const QByteArray& data,
                                              Qt::KeyboardModifiers keys, const QPoint& point) override;
    [[nodiscard]] Qt::DropActions onDragOver(const QString& format, const QByteArray& data,
                                             Qt::KeyboardModifiers keys, const QPoint& point) override;
    // Moves the dragged column to the marked place; the column keeps its subItem.
    [[nodiscard]] bool onDrop(const QString& format, const QByteArray& data, Qt::DropAction action,
                              const QPoint& point) override;

private:
    [[nodiscard]] Qt::DropActions offerMove(const QString& format, const QByteArray& data,
                                            const QPoint& point);

    ImgListCtrl& list_;
};

} // namespace glyphmason::listview
