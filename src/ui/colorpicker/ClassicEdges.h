#pragma once

#include <QColor>
#include <QRect>

class QPainter;
class QPalette;

namespace glyphmason::colorpicker {

// The two-pixel edges of the classic look, drawn by hand from the palette's 3-D colours.

// A raised frame around `rect`; returns what lies inside it.
QRect drawRaisedEdge(QPainter& painter, QRect rect, const QPalette& palette);
// A sunken frame around `rect`; returns what lies inside it.
QRect drawSunkenEdge(QPainter& painter, QRect rect, const QPalette& palette);
// An etched line down the right side of `rect`: shadow, then light in the last column.
void drawEtchedRightEdge(QPainter& painter, QRect rect, const QPalette& palette);
// A one-pixel frame on the inside of `rect`.
void frameRect(QPainter& painter, QRect rect, const QColor& colour);

} // namespace glyphmason::colorpicker
