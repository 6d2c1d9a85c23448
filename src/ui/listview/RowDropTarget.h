#pragma once

#include "listview/ListDropTarget.h"

namespace glyphmason::listview {

class ImgListCtrl;

// The format of a drag of this list's selected rows; its data names the list the drag started in.
[[nodiscard]] QString rowFormat();

// The list's drop target for rows and files: its own selected rows move to the marked place, files
// from a file manager are handed on to be added there. Rows from another list are refused, and so
// is a move of files, which would let the file manager delete what it dragged.
class RowDropTarget : public ListDropTarget {
public:
    explicit RowDropTarget(ImgListCtrl& list);

    // The drag in progress is a row drag of this list or brings local files.
    [[nodiscard]] bool isWelcome() const;

protected:
    [[nodiscard]] Qt::DropActions onDragEnter(const QString& format, const QByteArray& data,
                                              Qt::KeyboardModifiers keys, const QPoint& point) override;
    [[nodiscard]] Qt::DropActions onDragOver(const QString& format, const QByteArray& data,
                                             Qt::KeyboardModifiers keys, const QPoint& point) override;
    [[nodiscard]] bool onDrop(const QString& format, const QByteArray& data, Qt::DropAction action,
                              const QPoint& point) override;
    void onDragLeave() override;

private:
    [[nodiscard]] Qt::DropActions offer(const QString& format, const QByteArray& data, const QPoint& point);

    ImgListCtrl& list_;
};

} // namespace glyphmason::listview
