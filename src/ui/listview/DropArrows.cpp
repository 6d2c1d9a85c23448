/*
 * Builds a pop-up window whose mask is two arrows, and moves it so that they frame a screen point.
 * The constructor fixes size and mask once, so a different length needs a new object; after that
 * moveTo() only shifts and shows the window, and paintEvent() fills it with one colour. shape()
 * lays out the arrows as polygons and polygonRegion() turns them into pixel rows.
 */
#include "listview/DropArrows.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <vector>

namespace glyphmason::listview {

namespace {

const QColor arrowColour(255, 0, 0);

// The pixels whose centres lie inside the polygon (even-odd) or on its edges, the way the window
// system cuts a window to a polygon.
QRegion polygonRegion(const QPolygon& polygon) {
    QRegion region;
    const QRect bounds = polygon.boundingRect();
    for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
        // Corners have whole-number coordinates, so a row's centre never passes through one: at
        // 4.5 each edge is clearly crossed or not, and horizontal edges are skipped, which keeps
        // the division below from dividing by zero.
        const double centreY = y + 0.5;
        std::vector<double> crossings;
        for (qsizetype i = 0; i < polygon.size(); ++i) {
            const QPoint a = polygon[i];
            const QPoint b = polygon[(i + 1) % polygon.size()];
            if ((a.y() <= centreY) != (b.y() <= centreY)) {
                crossings.push_back(a.x() + (centreY - a.y()) * (b.x() - a.x()) / (b.y() - a.y()));
            }
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // Crossings pair up as entry and exit. For 4 and 8 the run goes from ceil(3.5) = 4 to
            // floor(7.5) = 7, four pixels whose centres lie between them.
            const int first = static_cast<int>(std::ceil(crossings[i] - 0.5));
            const int last = static_cast<int>(std::floor(crossings[i + 1] - 0.5));
            if (last >= first) {
                region += QRect(first, y, last - first + 1, 1);
            }
        }
    }
    return region;
}

} // namespace

DropArrows::DropArrows(QWidget* owner, int length, bool vertical)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                         Qt::WindowTransparentForInput),
      vertical_(vertical), size_(length + overreach) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(vertical_ ? QSize(breadth, size_) : QSize(size_, breadth));
    setMask(shape(size_, vertical_));
}

QRegion DropArrows::shape(int size, bool vertical) {
    const int s = size;
    QPolygon first;
    QPolygon second;
    if (vertical) {
        // Pointing down at the top, and up at the bottom.
        first << QPoint(8, 0) << QPoint(8, 4) << QPoint(11, 4) << QPoint(6, 9) << QPoint(1, 4) << QPoint(4, 4)
              << QPoint(4, 0);
        second << QPoint(4, s) << QPoint(4, s - 4) << QPoint(0, s - 4) << QPoint(6, s - 10)
               << QPoint(12, s - 4) << QPoint(8, s - 4) << QPoint(8, s);
    } else {
        // Pointing right at the left, and left at the right.
        first << QPoint(0, 9) << QPoint(4, 9) << QPoint(4, 12) << QPoint(10, 6) << QPoint(4, 0)
              << QPoint(4, 4) << QPoint(0, 4);
        second << QPoint(s, 4) << QPoint(s - 4, 4) << QPoint(s - 4, 0) << QPoint(s - 10, 6)
               << QPoint(s - 4, 12) << QPoint(s - 4, 9) << QPoint(s, 9);
    }
    return polygonRegion(first).united(polygonRegion(second));
}

bool DropArrows::moveTo(const QPoint& screenPoint) {
    // Half the overreach lies on either side of the gap: for a length of 30 a vertical window is
    // 50 long and starts 25 above the point, 10 above the gap's upper end.
    const QPoint topLeft = vertical_ ? QPoint(screenPoint.x() - 7, screenPoint.y() - size_ / 2)
                                     : QPoint(screenPoint.x() - size_ / 2, screenPoint.y() - 5);
    move(topLeft);
    show();
    return isVisible();
}

void DropArrows::paintEvent(QPaintEvent* event) {
    // The mask leaves only the arrows of this fill.
    QPainter painter(this);
    painter.fillRect(event->rect(), arrowColour);
}

} // namespace glyphmason::listview
