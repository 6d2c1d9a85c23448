#include "listview/ListDrawing.h"

#include "itemlist/ListColumn.h"
#include "listview/RectEdges.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include <algorithm>

namespace glyphmason::listview {

namespace {

// Pixels x1 .. x2 (both included) of row y; nothing when x2 < x1.
void horizontalRun(QPainter& painter, int x1, int x2, int y, const QColor& colour) {
    if (x2 >= x1) {
        painter.fillRect(QRect(x1, y, x2 - x1 + 1, 1), colour);
    }
}

// Pixels y1 .. y2 (both included) of column x; nothing when y2 < y1.
void verticalRun(QPainter& painter, int x, int y1, int y2, const QColor& colour) {
    if (y2 >= y1) {
        painter.fillRect(QRect(x, y1, 1, y2 - y1 + 1), colour);
    }
}

// The four sides of the rectangle of pixels l .. r, t .. b, each shortened by `inset` at both ends.
void sides(QPainter& painter, int l, int t, int r, int b, int inset, const QColor& colour) {
    horizontalRun(painter, l + inset, r - inset, t, colour);
    horizontalRun(painter, l + inset, r - inset, b, colour);
    verticalRun(painter, l, t + inset, b - inset, colour);
    verticalRun(painter, r, t + inset, b - inset, colour);
}

int blend(int from, int to, int step, int steps) {
    return from + (to - from) * step / steps;
}

} // namespace

void roundFrame(QPainter& painter, const QRect& rect, const QColor& outer, const QColor& inner,
                const QColor& fill) {
    // Pixel bounds, both ends included.
    const int l = rect.x();
    const int t = rect.y();
    const int r = rightEdge(rect) - 1;
    const int b = bottomEdge(rect) - 1;
    painter.fillRect(edgeRect(l + 1, t + 1, r, b), fill);
    // The outer line leaves the two corner pixels of each side out and closes the corner diagonally.
    sides(painter, l, t, r, b, 2, outer);
    painter.fillRect(QRect(l + 1, t + 1, 1, 1), outer);
    painter.fillRect(QRect(r - 1, t + 1, 1, 1), outer);
    painter.fillRect(QRect(l + 1, b - 1, 1, 1), outer);
    painter.fillRect(QRect(r - 1, b - 1, 1, 1), outer);
    // The inner line's corners are those diagonal pixels.
    sides(painter, l + 1, t + 1, r - 1, b - 1, 1, inner);
}

void verticalGradient(QPainter& painter, const QRect& rect, const QColor& top, const QColor& bottom) {
    const int rows = rect.height();
    if (rows <= 0 || rect.width() <= 0) {
        return;
    }
    const int steps = std::max(1, rows - 1);
    for (int row = 0; row < rows; ++row) {
        const QColor colour(blend(top.red(), bottom.red(), row, steps),
                            blend(top.green(), bottom.green(), row, steps),
                            blend(top.blue(), bottom.blue(), row, steps));
        painter.fillRect(QRect(rect.x(), rect.y() + row, rect.width(), 1), colour);
    }
}

void outlineRect(QPainter& painter, const QRect& rect, const QColor& colour) {
    if (isEmptyRect(rect)) {
        return;
    }
    sides(painter, rect.x(), rect.y(), rightEdge(rect) - 1, bottomEdge(rect) - 1, 0, colour);
}

void draw3dRect(QPainter& painter, const QRect& rect, const QColor& topLeft, const QColor& bottomRight) {
    if (isEmptyRect(rect)) {
        return;
    }
    const int l = rect.x();
    const int t = rect.y();
    const int r = rightEdge(rect) - 1;
    const int b = bottomEdge(rect) - 1;
    horizontalRun(painter, l, r - 1, t, topLeft);
    verticalRun(painter, l, t, b - 1, topLeft);
    horizontalRun(painter, l, r, b, bottomRight);
    verticalRun(painter, r, t, b, bottomRight);
}

void drawListText(QPainter& painter, const QRect& rect, const QString& text, int columnFlags,
                  const QColor& colour) {
    if (isEmptyRect(rect) || text.isEmpty()) {
        return;
    }
    int alignment = Qt::AlignLeft;
    if (columnFlags & itemlist::AlignCenter) {
        alignment = Qt::AlignHCenter;
    } else if (columnFlags & itemlist::AlignRight) {
        alignment = Qt::AlignRight;
    }
    const QString shown = painter.fontMetrics().elidedText(text, Qt::ElideRight, rect.width());
    painter.setPen(colour);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.drawText(rect, alignment | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

} // namespace glyphmason::listview
