#include "listview/ImgListCtrl.h"

#include "listview/RectEdges.h"

#include <QMouseEvent>

#include <cstdlib>

namespace glyphmason::listview {

namespace {

// The mouse moves after a press that start a drag selection, and a header drag.
constexpr int marqueeThreshold = 3;
constexpr int headerDragThreshold = 4;

int modifierBits(Qt::KeyboardModifiers modifiers) {
    int bits = itemlist::NoModifier;
    if (modifiers.testFlag(Qt::ShiftModifier)) {
        bits |= itemlist::ShiftModifier;
    }
    if (modifiers.testFlag(Qt::ControlModifier)) {
        bits |= itemlist::CtrlModifier;
    }
    return bits;
}

bool movedBeyond(const QPoint& from, const QPoint& to, int pixels) {
    return std::abs(to.x() - from.x()) > pixels || std::abs(to.y() - from.y()) > pixels;
}

// A click with neither Shift nor Ctrl on one of several selected rows.
bool isPlainClickInMultipleSelection(const itemlist::ListModel& model, const CellHit& cell, int modifiers) {
    return cell.hit && modifiers == itemlist::NoModifier && model.isSelected(cell.item) &&
           model.selection().size() > 1;
}

int screenX(const QMouseEvent& event) {
    return event.globalPosition().toPoint().x();
}

} // namespace

void ImgListCtrl::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        takeMouse(*event);
        leftButtonDown(point, screenX(*event), modifierBits(event->modifiers()));
    } else if (event->button() == Qt::RightButton) {
        rightButtonDown(point, modifierBits(event->modifiers()));
    }
    event->accept();
}

void ImgListCtrl::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        leftButtonUp(point, modifierBits(event->modifiers()));
    } else if (event->button() == Qt::RightButton) {
        rightButtonUp(point);
    }
    event->accept();
}

void ImgListCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const QPoint point = event->position().toPoint();
    hideTitleTip(false);
    takeMouse(*event);
    // The double click first acts as a plain click.
    leftButtonDown(point, screenX(*event), itemlist::NoModifier);
    const HeaderHit header = hitHeader(point.x(), point.y());
    if (header.hit && header.onDivider) {
        // A fixed column keeps its width.
        static_cast<void>(autoFitColumn(header.position));
    }
    const CellHit cell = hitCell(point.x(), point.y());
    notifyParent(ListNotifyDoubleClick, cell.item, cell.position);
    event->accept();
}

void ImgListCtrl::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (!event->buttons().testFlag(Qt::LeftButton) && gesture_.buttonDown) {
        releaseCapture();
        gesture_.buttonDown = false;
    }
    if (gesture_.buttonDown) {
        dragMove(point, screenX(*event));
    } else {
        hoverAt(point);
    }
    event->accept();
}

void ImgListCtrl::leftButtonDown(const QPoint& point, int screenX, int modifiers) {
    hideTitleTip(false);
    gesture_.buttonDown = true;
    gesture_.pressPoint = point;
    gesture_.pressContent = point + QPoint(scrollX(), scrollY());
    stopSmoothScroll();
    // Taking the focus ends an open edit.
    setFocus(Qt::MouseFocusReason);

    const HeaderHit header = hitHeader(point.x(), point.y());
    if (header.hit) {
        const itemlist::ListColumn* column = model_.column(header.position);
        if (header.onDivider && column != nullptr && !column->fixed) {
            viewport()->setCursor(dividerCursor_);
            gesture_.resizing = true;
            gesture_.resizeTarget = header.position;
            gesture_.resizeStartWidth = column->width;
            gesture_.resizeStartX = screenX;
        } else {
            interaction.pressedColumn = header.position;
            repaintHeader();
        }
        return;
    }

    const CellHit cell = hitCell(point.x(), point.y());
    gesture_.rowDragArmed = false;
    if (!cell.hit) {
        model_.anchorItem = -1;
        return;
    }
    const bool wasSelected = model_.isSelected(cell.item);
    // Such a click keeps the selection until the button goes up.
    if (!isPlainClickInMultipleSelection(model_, cell, modifiers)) {
        // A hit cell is always on a row.
        static_cast<void>(model_.selectAt(cell.item, cell.position, modifiers));
    }
    if (model_.columnKind(cell.position) == itemlist::CellKind::Check) {
        toggleCheck(cell.item, cell.position);
        return;
    }
    // Moving on from a plain press on the selection drags it; elsewhere it selects with a rectangle.
    gesture_.rowDragArmed = wasSelected && modifiers == itemlist::NoModifier && !interaction.editing;
}

void ImgListCtrl::leftButtonUp(const QPoint& point, int modifiers) {
    const bool pressed = gesture_.buttonDown;
    if (pressed) {
        releaseCapture();
    }
    gesture_.rowDragArmed = false;
    const int clickedColumn = gesture_.resizing ? -1 : interaction.pressedColumn;
    if (gesture_.resizing || interaction.pressedColumn != -1) {
        gesture_.resizing = false;
        gesture_.resizeTarget = -1;
        interaction.pressedColumn = -1;
        gesture_.resizeStartWidth = 0;
        gesture_.resizeStartX = 0;
        repaintHeader();
    }
    gesture_.pressPoint = QPoint();
    gesture_.pressContent = QPoint();
    gesture_.buttonDown = false;
    const HeaderHit header = hitHeader(point.x(), point.y());
    showCursorFor(header);
    // A click on the check column's header checks every row, or unchecks all when all are checked.
    if (pressed && clickedColumn != -1 && header.hit && header.position == clickedColumn &&
        model_.columnKind(clickedColumn) == itemlist::CellKind::Check) {
        model_.checkAllOrNone();
    }

    if (interaction.marqueeActive) {
        // The rows the rectangle selected stay selected.
        interaction.marqueeActive = false;
        viewport()->update();
        return;
    }
    const CellHit cell = hitCell(point.x(), point.y());
    // Only the release of a press that was not cancelled collapses the selection to its row.
    if (pressed && isPlainClickInMultipleSelection(model_, cell, modifiers)) {
        // Only a hit cell counts as such a click, and a hit cell is always on a row.
        static_cast<void>(model_.selectAt(cell.item, cell.position, modifiers));
    }
    notifyParent(ListNotifyButtonUp, cell.item, cell.position);
}

void ImgListCtrl::rightButtonDown(const QPoint& point, int modifiers) {
    stopSmoothScroll();
    setFocus(Qt::MouseFocusReason);
    hideTitleTip(false);
    const CellHit cell = hitCell(point.x(), point.y());
    if (cell.hit && !model_.isSelected(cell.item)) {
        // A hit cell is always on a row.
        static_cast<void>(model_.selectAt(cell.item, cell.position, modifiers));
    }
}

void ImgListCtrl::rightButtonUp(const QPoint& point) {
    const CellHit cell = hitCell(point.x(), point.y());
    if (!cell.hit) {
        model_.clearSelection();
    }
    notifyParent(ListNotifyRightClick, cell.item, cell.position);
}

void ImgListCtrl::dragMove(const QPoint& point, int screenX) {
    if (gesture_.resizing) {
        resizeStep(screenX, false);
        return;
    }
    // A press on a header column only ever becomes a header drag.
    if (interaction.pressedColumn != -1) {
        if (movedBeyond(gesture_.pressPoint, point, headerDragThreshold)) {
            startHeaderDrag();
        }
        return;
    }
    if (gesture_.rowDragArmed && !interaction.editing) {
        if (movedBeyond(gesture_.pressPoint, point, marqueeThreshold)) {
            startRowDrag();
        }
        return;
    }
    if (movedBeyond(gesture_.pressPoint, point, marqueeThreshold)) {
        interaction.marqueeActive = !model_.singleSelect && !interaction.editing;
    }
    if (interaction.marqueeActive) {
        updateMarquee(point);
    }
}

void ImgListCtrl::cancelMode() {
    if (gesture_.buttonDown) {
        releaseCapture();
    }
    hideTitleTip(true);
    if (dropArrows_) {
        dropArrows_->hide();
    }
    gesture_.draggedColumn = -1;
    interaction.pressedColumn = -1;
    gesture_.rowDragArmed = false;
    // A cancelled press, resize or drag selection must not go on by itself, on its timer or with
    // the next move.
    gesture_.buttonDown = false;
    gesture_.resizing = false;
    shrinkTimer_.stop();
    gesture_.resizeTimerOn = false;
    if (interaction.marqueeActive) {
        interaction.marqueeActive = false;
        marqueeTimer_.stop();
    }
    viewport()->update();
}

void ImgListCtrl::takeMouse(const QMouseEvent& event) {
    // The window system holds the mouse for the widget it delivered a press to. A press the title
    // tip passed on came another way, so the list takes the mouse itself until the button goes up.
    if (!event.spontaneous()) {
        viewport()->grabMouse();
    }
}

void ImgListCtrl::releaseCapture() {
    viewport()->releaseMouse();
}

void ImgListCtrl::showCursorFor(const HeaderHit& hit) {
    const itemlist::ListColumn* column = hit.hit ? model_.column(hit.position) : nullptr;
    if (hit.onDivider && column != nullptr && !column->fixed) {
        viewport()->setCursor(dividerCursor_);
    } else {
        viewport()->unsetCursor();
    }
}

void ImgListCtrl::toggleCheck(int item, int position) {
    const int subItem = model_.columnSubItem(position);
    const bool checked = std::atoi(model_.cellText(item, subItem).c_str()) > 0;
    // Space without a focus row finds no cell to check; nothing changes then.
    static_cast<void>(model_.setCellText(item, subItem, checked ? "0" : "1"));
    notifyParent(ListNotifyModified, item, position);
    repaintRow(item);
}

void ImgListCtrl::repaintHeader() {
    viewport()->update(edgeRect(0, 0, clientWidth(), headerHeight_));
}

void ImgListCtrl::repaintRow(int item) {
    if (const std::optional<QRect> row = cellRect(item, -1)) {
        viewport()->update(*row);
    }
}

} // namespace glyphmason::listview
