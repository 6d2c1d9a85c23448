/*
 * Draws the classic edges from filled strips one pixel wide. The raised and sunken edges nest two
 * rings: each ring returns the rectangle inside it, which places the next ring and finally the
 * caller's content. The 3-D colours come from the palette passed in, and nothing is kept between
 * calls.
 */
#include "colorpicker/ClassicEdges.h"

#include <QPainter>
#include <QPalette>

namespace glyphmason::colorpicker {

namespace {

// One pixel ring: top and left in one colour, bottom and right in the other.
QRect drawRing(QPainter& painter, QRect rect, const QColor& topLeft, const QColor& bottomRight) {
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), topLeft);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), topLeft);
    // Drawn after the top and left strips, so the top right and bottom left corner pixels end up
    // in the bottom-right colour.
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), bottomRight);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), bottomRight);
    return rect.adjusted(1, 1, -1, -1);
}

} // namespace

QRect drawRaisedEdge(QPainter& painter, QRect rect, const QPalette& palette) {
    const QRect inner =
        drawRing(painter, rect, palette.color(QPalette::Midlight), palette.color(QPalette::Shadow));
    return drawRing(painter, inner, palette.color(QPalette::Light), palette.color(QPalette::Dark));
}

QRect drawSunkenEdge(QPainter& painter, QRect rect, const QPalette& palette) {
    const QRect inner =
        drawRing(painter, rect, palette.color(QPalette::Dark), palette.color(QPalette::Light));
    return drawRing(painter, inner, palette.color(QPalette::Shadow), palette.color(QPalette::Midlight));
}

void drawEtchedRightEdge(QPainter& painter, QRect rect, const QPalette& palette) {
    // QRect::right() is the last column inside the rectangle, so the two lines take its last two
    // columns.
    painter.fillRect(QRect(rect.right() - 1, rect.top(), 1, rect.height()), palette.color(QPalette::Dark));
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), palette.color(QPalette::Light));
}

void frameRect(QPainter& painter, QRect rect, const QColor& colour) {
    drawRing(painter, rect, colour, colour);
}

} // namespace glyphmason::colorpicker
