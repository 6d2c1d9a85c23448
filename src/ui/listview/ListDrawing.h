#pragma once

#include <QColor>
#include <QRect>

class QPainter;
class QString;

namespace glyphmason::listview {

// Drawing primitives of the list, each on a rectangle whose right and bottom edges lie outside it.

// A 1-pixel frame of the outer colour with corners rounded by two pixels, a second frame of the
// inner colour just inside it, and the rest filled with `fill`.
void roundFrame(QPainter& painter, const QRect& rect, const QColor& outer, const QColor& inner,
                const QColor& fill);

// Fills the rectangle row by row from the top colour in its first row to the bottom colour in its last.
void verticalGradient(QPainter& painter, const QRect& rect, const QColor& top, const QColor& bottom);

// A 1-pixel frame along the inside of the rectangle.
void outlineRect(QPainter& painter, const QRect& rect, const QColor& colour);

// A raised or sunken edge: the top and left lines in one colour, the bottom and right in the other.
void draw3dRect(QPainter& painter, const QRect& rect, const QColor& topLeft, const QColor& bottomRight);

// One line of text in the painter's font, centred vertically, aligned by the column flags
// (AlignCenter, else AlignRight, else left), cut off with an ellipsis where it does not fit and
// clipped to the rectangle. Ampersands are shown as they are.
void drawListText(QPainter& painter, const QRect& rect, const QString& text, int columnFlags,
                  const QColor& colour);

} // namespace glyphmason::listview
