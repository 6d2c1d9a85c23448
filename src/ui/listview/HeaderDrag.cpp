/*
 * Runs a header drag from start to drop and keeps the insertion mark up to date on the way.
 * startHeaderDrag() records the dragged column and blocks in exec(); meanwhile HeaderDropTarget
 * passes pointer positions to updateDropColumn(), which stores the drop column in the shared
 * gesture state and places the arrows. onDrop() takes its columns from that state, not from the
 * dropped data, which only identifies the list.
 */
#include "listview/ImgListCtrl.h"

#include "listview/DropArrows.h"
#include "listview/HeaderDropLogic.h"
#include "listview/HeaderMimeData.h"
#include "listview/RectEdges.h"

#include <QDrag>

namespace glyphmason::listview {

void ImgListCtrl::startHeaderDrag() {
    hideTitleTip(true);
    const int position = interaction.pressedColumn;
    if (!columnRect(position)) {
        return;
    }
    // Set before exec(), because the drop handlers read it while the drag runs, and cleared only
    // after exec() has returned.
    gesture_.draggedColumn = position;
    // The drag takes the mouse itself; it ends when the button goes up or Escape is pressed.
    releaseCapture();
    auto* drag = new QDrag(this);
    drag->setMimeData(new HeaderMimeData(dragIdentity_));
    const QPixmap picture = headerDragPicture(position);
    if (!picture.isNull()) {
        drag->setPixmap(picture);
        drag->setHotSpot(QPoint(picture.width() / 2, picture.height() / 2));
    }
    drag->exec(Qt::MoveAction);

    // Reached after a drop, a refusal and a cancelled drag alike, so the clean-up does not depend
    // on the outcome.
    if (dropArrows_) {
        dropArrows_->hide();
    }
    if (gesture_.buttonDown) {
        releaseCapture();
        gesture_.buttonDown = false;
        gesture_.pressPoint = QPoint();
        gesture_.pressContent = QPoint();
    }
    if (interaction.pressedColumn != -1) {
        interaction.pressedColumn = -1;
        repaintHeader();
    }
    gesture_.draggedColumn = -1;
}

bool ImgListCtrl::updateDropColumn(int x, int y) {
    if (!switches.showHeader) {
        return false;
    }
    const int oldHotColumn = interaction.hotColumn;
    // Cleared first, so a pointer off the header leaves no earlier target for onDrop() to use.
    gesture_.dropColumn = -1;
    interaction.hotColumn = -1;
    const HeaderHit header = hitHeader(x, y);
    if (header.hit) {
        interaction.hotColumn = header.position;
        const std::optional<QRect> rect = columnRect(header.position);
        if (!rect) {
            return false;
        }
        gesture_.dropColumn =
            dropColumnAt(x, header.position, rect->x(), rightEdge(*rect), gesture_.draggedColumn);
    }
    if (interaction.hotColumn != oldHotColumn) {
        repaintHeader();
    }
    if (gesture_.dropColumn == -1) {
        if (dropArrows_) {
            dropArrows_->hide();
        }
        return false;
    }
    // A drop column equal to the count means after the last column, which has no left edge of its
    // own, so the mark goes to the last column's right edge.
    const int count = model_.columnCount();
    const int markX = gesture_.dropColumn == count ? rightEdge(*columnRect(count - 1))
                                                   : columnRect(gesture_.dropColumn)->x();
    return dropArrows_ && dropArrows_->moveTo(viewport()->mapToGlobal(QPoint(markX, headerHeight_ / 2)));
}

HeaderDropTarget::HeaderDropTarget(ImgListCtrl& list) : list_(list) {
    addFormat(headerFormat());
}

bool HeaderDropTarget::isOwnDrag() const {
    return isAccepted() && currentData() == list_.dragIdentity();
}

Qt::DropActions HeaderDropTarget::onDragEnter(const QString& format, const QByteArray& data,
                                              Qt::KeyboardModifiers /*keys*/, const QPoint& point) {
    return offerMove(format, data, point);
}

Qt::DropActions HeaderDropTarget::onDragOver(const QString& format, const QByteArray& data,
                                             Qt::KeyboardModifiers /*keys*/, const QPoint& point) {
    return offerMove(format, data, point);
}

Qt::DropActions HeaderDropTarget::offerMove(const QString& format, const QByteArray& data,
                                            const QPoint& point) {
    // A header from another list, also of another program, is refused.
    if (format != headerFormat() || data != list_.dragIdentity()) {
        return Qt::IgnoreAction;
    }
    return list_.updateDropColumn(point.x(), point.y()) ? Qt::MoveAction : Qt::IgnoreAction;
}

bool HeaderDropTarget::onDrop(const QString& format, const QByteArray& /*data*/, Qt::DropAction /*action*/,
                              const QPoint& /*point*/) {
    if (format != headerFormat()) {
        return false;
    }
    const int dragged = list_.gesture().draggedColumn;
    const int dropColumn = list_.gesture().dropColumn;
    // Either value is -1 when no column is being dragged or the drop would change nothing; the
    // order then stays as it is.
    if (dragged != -1 && dropColumn != -1) {
        list_.model().moveColumn(dragged, insertionIndex(dragged, dropColumn));
        list_.viewport()->update();
    }
    return true;
}

} // namespace glyphmason::listview
