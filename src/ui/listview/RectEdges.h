#pragma once

#include <QRect>

namespace glyphmason::listview {

// The list's arithmetic works with left, top, right and bottom edges where right and bottom lie just
// outside the rectangle. A QRect of width right - left holds exactly those pixels.
[[nodiscard]] inline QRect edgeRect(int left, int top, int right, int bottom) {
    return QRect(left, top, right - left, bottom - top);
}

[[nodiscard]] inline int rightEdge(const QRect& rect) {
    return rect.x() + rect.width();
}

[[nodiscard]] inline int bottomEdge(const QRect& rect) {
    return rect.y() + rect.height();
}

// Empty when it has no width or no height, as the window system counts it.
[[nodiscard]] inline bool isEmptyRect(const QRect& rect) {
    return rect.width() <= 0 || rect.height() <= 0;
}

} // namespace glyphmason::listview
