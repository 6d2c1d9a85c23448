/*
 * Splits the button's content rectangle into focus, arrow, separator and swatch areas, measuring
 * from the right edge inwards.
 */
#include "colorpicker/ButtonParts.h"

namespace glyphmason::colorpicker {

ButtonParts buttonParts(QRect content, int edge) {
    ButtonParts parts;
    parts.focus = content;

    const QRect inner = content.adjusted(edge, edge, -edge, -edge);
    // Measured on the right and bottom edges that lie just outside the rectangle.
    const int right = inner.right() + 1;
    const int bottom = inner.bottom() + 1;
    const int middle = (inner.top() + bottom) / 2;
    const int arrowLeft = right - edge / 2 - 4;

    parts.arrow << QPoint(arrowLeft, middle - 1) << QPoint(arrowLeft + 4, middle - 1)
                << QPoint(arrowLeft + 2, middle + 1);
    parts.separator = QRect(QPoint(inner.left(), inner.top()), QPoint(arrowLeft - edge / 2 - 1, bottom - 1));
    // With `edge` 2 and `right` 100, arrowLeft is 95, the separator ends at column 93 and the
    // swatch at 88, two edges and a pixel short of it.
    parts.swatch =
        QRect(QPoint(inner.left(), inner.top()), QPoint(arrowLeft - edge / 2 - 2 * edge - 1 - 1, bottom - 1));
    return parts;
}

} // namespace glyphmason::colorpicker
