/*
 * Follows the mouse while the left button is up, keeping the hot header column, the hot cell and
 * the title tip in step with it. hoverAt tests the header first and the cells only after that, and
 * hands a hit cell to updateTitleTip; mouseLeft clears the hot marks. Row tips come separately,
 * through showRowTip.
 */
#include "listview/ImgListCtrl.h"

#include "listview/CellText.h"
#include "listview/TitleTip.h"

#include <QHelpEvent>
#include <QToolTip>

namespace glyphmason::listview {

namespace {

// The longest row tip shown.
constexpr qsizetype maxTipLength = 32767;

} // namespace

void ImgListCtrl::hoverAt(const QPoint& point) {
    const HeaderHit header = hitHeader(point.x(), point.y());
    // Only the themed header is painted with a hot column, so the flat look skips the tracking.
    // Repainting on a change alone spares the header on the other moves.
    if (isThemed()) {
        if (header.hit && header.position != interaction.hotColumn) {
            interaction.hotColumn = header.position;
            repaintHeader();
        } else if (!header.hit && interaction.hotColumn != -1) {
            interaction.hotColumn = -1;
            repaintHeader();
        }
    }
    showCursorFor(header);
    if (header.hit) {
        hideTitleTip(true);
        return;
    }
    const CellHit cell = hitCell(point.x(), point.y());
    if (cell.hit) {
        interaction.hotItem = cell.item;
        interaction.hotSubItem = cell.position;
        updateTitleTip(point.x(), point.y(), cell.item, cell.position);
    } else {
        QToolTip::hideText();
        interaction.hotItem = -1;
        interaction.hotSubItem = -1;
        hideTitleTip(true);
    }
}

void ImgListCtrl::mouseLeft() {
    if (interaction.hotColumn != -1) {
        interaction.hotColumn = -1;
        repaintHeader();
    }
    if (interaction.hotItem != -1 || interaction.hotSubItem != -1) {
        interaction.hotItem = -1;
        interaction.hotSubItem = -1;
        viewport()->update();
    }
}

// Both ways out return true; a row without tip text also hides a tip left from another row.
bool ImgListCtrl::showRowTip(const QHelpEvent& event) {
    // The tip belongs to the whole row under the mouse, and it goes when the mouse leaves the row.
    const CellHit cell = hitCell(event.pos().x(), event.pos().y());
    const QString tip = cell.hit ? QString::fromStdString(model_.cellTipText(cell.item)) : QString();
    const std::optional<QRect> row = cell.hit ? cellRect(cell.item, -1) : std::nullopt;
    if (tip.isEmpty() || !row) {
        QToolTip::hideText();
        return true;
    }
    QToolTip::showText(event.globalPos(), tip.left(maxTipLength), viewport(), *row);
    return true;
}

bool ImgListCtrl::updateTitleTip(int x, int y, int item, int position) {
    // Moves within the cell whose tip is remembered end here, so the tip is not shown anew each
    // time.
    if (interaction.editing || (item == interaction.tipItem && position == interaction.tipSubItem)) {
        return false;
    }
    const std::optional<QRect> cell = cellRect(item, position);
    if (!cell) {
        hideTitleTip(true);
        return false;
    }
    const QRect textRect = cellTextRect(*cell, position);
    if (!textRect.contains(x, y)) {
        return false;
    }
    // The index needs a real column: cellRect would also accept -1 for the whole row, so callers
    // must pass the position of a hit cell.
    const itemlist::ListColumn& column = model_.columns()[static_cast<std::size_t>(position)];
    const QString text = column.kind == itemlist::CellKind::Check
                             ? QString()
                             : QString::fromStdString(model_.cellText(item, column.subItem));
    if (!text.isEmpty() && titleTip_) {
        const QRect onScreen(viewport()->mapToGlobal(textRect.topLeft()), textRect.size());
        // The cell is remembered only when the tip did show; otherwise the next move over the text
        // tries again.
        if (titleTip_->show(onScreen, text, QString::fromStdString(model_.cellTipText(item)))) {
            interaction.tipItem = item;
            interaction.tipSubItem = position;
            return true;
        }
    }
    hideTitleTip(true);
    return false;
}

} // namespace glyphmason::listview
