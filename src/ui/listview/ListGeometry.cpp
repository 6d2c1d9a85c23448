/*
 * Turns scroll positions, row height and column widths into client rectangles, and mouse points
 * back into header and cell hits. Columns go by display position and are laid out from minus the
 * horizontal scroll; rows start below the header. columnRect feeds cellRect and isCellInView, and
 * bringCellIntoView moves the scroll bars for a cell that fails the latter. rowHeight_ must not be
 * zero, since rows are found by dividing by it.
 */
#include "listview/ImgListCtrl.h"

#include "listview/RectEdges.h"

#include <QFontMetrics>
#include <QScrollBar>

#include <algorithm>

namespace glyphmason::listview {

namespace {

// A point this close to a column's right edge grabs the divider: 5 pixels left of it to 4 right.
constexpr int dividerLeftReach = 5;
constexpr int dividerRightReach = 4;
// Room around the measured text of a fitted column.
constexpr int fitMargin = 10;

} // namespace

int ImgListCtrl::viewTop() const {
    return switches.showHeader ? headerHeight_ : 0;
}

int ImgListCtrl::scrollX() const {
    return horizontalScrollBar()->value();
}

int ImgListCtrl::scrollY() const {
    return verticalScrollBar()->value();
}

// The division drops a partly scrolled row: with rows of 20 and a scroll of 50 the first row is 2,
// and it is placed at viewTop() without an offset.
int ImgListCtrl::firstRow() const {
    return scrollY() / rowHeight_;
}

int ImgListCtrl::clientWidth() const {
    return viewport()->width();
}

int ImgListCtrl::clientHeight() const {
    return viewport()->height();
}

std::optional<QRect> ImgListCtrl::columnRect(int position) const {
    if (!model_.column(position)) {
        return std::nullopt;
    }
    int left = -scrollX();
    for (int p = 0; p < position; ++p) {
        left += model_.columnWidth(p);
    }
    return edgeRect(left, 0, left + model_.columnWidth(position), headerHeight_);
}

// A row shown only in part still has a rectangle. Position -1 asks for the whole row, cut at the
// client edge, while a single cell may reach outside the client.
std::optional<QRect> ImgListCtrl::cellRect(int item, int position) const {
    const int first = firstRow();
    if (item < first || item >= model_.itemCount() || item >= first + rowsInView(true)) {
        return std::nullopt;
    }
    const int top = viewTop() + (item - first) * rowHeight_;
    const int bottom = top + rowHeight_;
    if (position == -1) {
        return edgeRect(0, top, std::min(clientWidth(), totalWidth_ - 1), bottom);
    }
    const std::optional<QRect> column = columnRect(position);
    if (!column) {
        return std::nullopt;
    }
    return edgeRect(column->x(), top, rightEdge(*column), bottom);
}

// With 105 pixels for rows of 20 this is 5, or 6 with the partial row. The result is at least 1,
// even when the view is lower than a row.
int ImgListCtrl::rowsInView(bool countPartial) const {
    const int viewHeight = clientHeight() - viewTop();
    const int whole = viewHeight / rowHeight_;
    const bool partial = countPartial && viewHeight % rowHeight_ != 0;
    return std::max(1, whole + (partial ? 1 : 0));
}

// Edges are walked left to right and the first match wins: with widths 100 and 50 and no scroll, x
// 95 to 104 is column 0's divider and x 120 the body of column 1.
HeaderHit ImgListCtrl::hitHeader(int x, int y) const {
    if (!switches.showHeader || y < 0 || y > headerHeight_) {
        return {};
    }
    const int count = model_.columnCount();
    int edge = 0;
    for (int p = 0; p < count; ++p) {
        const int width = model_.columnWidth(p);
        edge += width;
        const int e = edge - scrollX();
        if (e - dividerLeftReach <= x && x <= e + dividerRightReach) {
            // Right of an edge, the divider belongs to the zero-width columns that follow it (short
            // of the last column), so that a column dragged to nothing can be widened again.
            int position = p;
            // With widths 100, 0 and 50, x 98 gives column 0 and x 102 gives column 1.
            if (x >= e) {
                while (position + 1 < count - 1 && model_.columnWidth(position + 1) == 0) {
                    ++position;
                }
            }
            return {true, position, true};
        }
        if (e - width < x && x < e) {
            return {true, p, false};
        }
    }
    return {};
}

CellHit ImgListCtrl::hitCell(int x, int y) const {
    CellHit hit;
    if (y < viewTop()) {
        return hit;
    }
    hit.item = firstRow() + (y - viewTop()) / rowHeight_;
    if (hit.item < 0 || hit.item >= model_.itemCount()) {
        return hit;
    }
    int left = -scrollX();
    for (int p = 0; p < model_.columnCount(); ++p) {
        const int width = model_.columnWidth(p);
        // Both comparisons are strict, so an x exactly on a column's edge hits no cell and falls
        // through to the column count.
        if (left < x && x < left + width) {
            hit.position = p;
            hit.hit = true;
            return hit;
        }
        left += width;
    }
    hit.position = model_.columnCount();
    return hit;
}

// Stricter than cellRect: the row must be shown whole, and with cell focus on, the column must
// also fit between the client edges.
bool ImgListCtrl::isCellInView(int item, int position) const {
    const int first = firstRow();
    if (item < first || item >= model_.itemCount() || item >= first + rowsInView(false)) {
        return false;
    }
    if (!model_.cellFocus || position == -1) {
        return true;
    }
    const std::optional<QRect> column = columnRect(position);
    return column && column->x() >= 0 && rightEdge(*column) <= clientWidth();
}

bool ImgListCtrl::bringCellIntoView(int item, int position) {
    if (isCellInView(item, position)) {
        return true;
    }
    hideTitleTip(true);

    const int top = viewTop() + (item - firstRow()) * rowHeight_;
    const int bottom = top + rowHeight_;
    const int viewHeight = clientHeight() - viewTop();
    QScrollBar* vertical = verticalScrollBar();
    if (top < viewTop()) {
        vertical->setValue(item * rowHeight_);
    } else if (bottom > clientHeight()) {
        if (rowHeight_ > viewHeight) {
            vertical->setValue(item * rowHeight_);
        } else {
            // The row becomes the last whole row of the view.
            const int wholeRows = std::max(1, viewHeight / rowHeight_);
            // With 5 whole rows of 20, item 9 scrolls to (9 - 5 + 1) * 20 = 100, which shows rows
            // 5 to 9.
            vertical->setValue((item - wholeRows + 1) * rowHeight_);
        }
    }

    if (model_.cellFocus && position != -1) {
        const std::optional<QRect> column = columnRect(position);
        if (!column) {
            return false;
        }
        int change = 0;
        // A column cut off on the left, or too wide to fit, is aligned by its left edge: an x of
        // -30 scrolls back by 30.
        if (column->width() > clientWidth() || column->x() < 0) {
            change = column->x();
        } else if (rightEdge(*column) > clientWidth()) {
            change = rightEdge(*column) - clientWidth();
        }
        if (change != 0) {
            horizontalScrollBar()->setValue(scrollX() + change);
        }
    }
    viewport()->update();
    return true;
}

// Measures the title and the text of every row, so the cost grows with the list. A missing or
// fixed column is left alone and gives false.
bool ImgListCtrl::autoFitColumn(int position) {
    const itemlist::ListColumn* column = model_.column(position);
    if (!column || column->fixed) {
        return false;
    }
    const QFontMetrics metrics(font_);
    const auto measured = [&metrics](const std::string& text) {
        return metrics.horizontalAdvance(QString::fromStdString(text)) + fitMargin;
    };
    int width = measured(column->title);
    for (int row = 0; row < model_.itemCount(); ++row) {
        width = std::max(width, measured(model_.cellText(row, column->subItem)));
    }
    return model_.resizeColumn(position, width);
}

} // namespace glyphmason::listview
