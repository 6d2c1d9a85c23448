#include "listview/ImgListCtrl.h"

#include "listview/DroppedFiles.h"
#include "listview/RectEdges.h"
#include "listview/RowDropTarget.h"

#include <QDrag>
#include <QMimeData>
#include <QPainter>

#include <algorithm>

namespace glyphmason::listview {

QString rowFormat() {
    return QStringLiteral("application/x-glyphmason-rows");
}

void ImgListCtrl::startRowDrag() {
    hideTitleTip(true);
    gesture_.rowDragArmed = false;
    gesture_.draggingRows = true;
    // The drag takes the mouse itself; it ends when the button goes up or Escape is pressed.
    releaseCapture();
    auto* drag = new QDrag(this);
    auto* rows = new QMimeData;
    rows->setData(rowFormat(), dragIdentity_);
    drag->setMimeData(rows);
    drag->exec(Qt::MoveAction);

    gesture_.draggingRows = false;
    gesture_.buttonDown = false;
    gesture_.pressPoint = QPoint();
    gesture_.pressContent = QPoint();
    hideRowDropMark();
}

int ImgListCtrl::dropRowAt(int y) const {
    // Above a row's middle the rows go in before it, below it after it.
    const int fromTop = std::max(0, y - viewTop());
    return std::clamp(firstRow() + (fromTop + rowHeight_ / 2) / rowHeight_, 0, model_.itemCount());
}

bool ImgListCtrl::updateDropRow(int y, bool rows) {
    // Near the top or the bottom of the view, the view scrolls on towards the rows out of sight.
    if (y < viewTop() + rowHeight_ / 2 && firstRow() > 0) {
        verticalScroll(ScrollRequest::LineUp);
    } else if (y > clientHeight() - rowHeight_ / 2) {
        verticalScroll(ScrollRequest::LineDown);
    }
    int row = dropRowAt(y);
    if (rows) {
        // Where the selection already stands as one block, nothing would change.
        const std::vector<int> selected = model_.selectedItems();
        const bool block =
            !selected.empty() && selected.back() - selected.front() + 1 == static_cast<int>(selected.size());
        if (selected.empty() || (block && row >= selected.front() && row <= selected.back() + 1)) {
            row = -1;
        }
    }
    if (row != gesture_.dropRow) {
        gesture_.dropRow = row;
        viewport()->update();
    }
    return row != -1;
}

void ImgListCtrl::hideRowDropMark() {
    if (gesture_.dropRow != -1) {
        gesture_.dropRow = -1;
        viewport()->update();
    }
}

void ImgListCtrl::paintRowDropMark(QPainter& painter) const {
    if (gesture_.dropRow == -1) {
        return;
    }
    // A bar between two rows, with a notch at each end, where the rows or files would go in.
    const int y = viewTop() + (gesture_.dropRow - firstRow()) * rowHeight_;
    const int left = -scrollX();
    const int right = std::min(totalWidth_, clientWidth() + scrollX()) - scrollX() - 1;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours_.itemText);
    painter.drawRect(left, y - 1, right - left + 1, 2);
    painter.drawRect(left, y - 4, 2, 8);
    painter.drawRect(right - 1, y - 4, 2, 8);
    painter.restore();
}

RowDropTarget::RowDropTarget(ImgListCtrl& list) : list_(list) {
    addFormat(rowFormat());
    addFormat(uriListFormat());
}

bool RowDropTarget::isWelcome() const {
    if (!isAccepted()) {
        return false;
    }
    return currentData() == list_.dragIdentity() || !localFilesOf(currentData()).isEmpty();
}

Qt::DropActions RowDropTarget::onDragEnter(const QString& format, const QByteArray& data,
                                           Qt::KeyboardModifiers /*keys*/, const QPoint& point) {
    return offer(format, data, point);
}

Qt::DropActions RowDropTarget::onDragOver(const QString& format, const QByteArray& data,
                                          Qt::KeyboardModifiers /*keys*/, const QPoint& point) {
    return offer(format, data, point);
}

Qt::DropActions RowDropTarget::offer(const QString& format, const QByteArray& data, const QPoint& point) {
    if (format == rowFormat()) {
        if (data != list_.dragIdentity()) {
            return Qt::IgnoreAction;
        }
        return list_.updateDropRow(point.y(), true) ? Qt::MoveAction : Qt::IgnoreAction;
    }
    if (localFilesOf(data).isEmpty()) {
        return Qt::IgnoreAction;
    }
    // Files go in wherever the pointer is.
    static_cast<void>(list_.updateDropRow(point.y(), false));
    return Qt::CopyAction | Qt::LinkAction;
}

bool RowDropTarget::onDrop(const QString& format, const QByteArray& data, Qt::DropAction action,
                           const QPoint& point) {
    const int marked = list_.gesture().dropRow;
    list_.hideRowDropMark();
    if (format == rowFormat()) {
        if (data != list_.dragIdentity() || marked == -1) {
            return false;
        }
        list_.model().moveSelectedTo(marked);
        return true;
    }
    const QStringList files = localFilesOf(data);
    // A move would have the file manager delete the files once they are in the list.
    if (files.isEmpty() || (action != Qt::CopyAction && action != Qt::LinkAction)) {
        return false;
    }
    emit list_.filesDropped(files, marked != -1 ? marked : list_.dropRowAt(point.y()));
    return true;
}

void RowDropTarget::onDragLeave() {
    list_.hideRowDropMark();
}

} // namespace glyphmason::listview
