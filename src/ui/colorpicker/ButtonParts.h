#pragma once

#include <QPolygon>
#include <QRect>

namespace glyphmason::colorpicker {

// Where the colour button draws its parts inside the content rectangle its frame leaves.
struct ButtonParts {
    QRect focus;     // around the whole content
    QPolygon arrow;  // the drop-down triangle
    QRect separator; // the area whose right side carries the etched separator
    QRect swatch;    // the current colour with its black frame
};

// `edge` is the system edge width (and height): the content is inset by it, and it spaces the arrow,
// separator and swatch apart.
[[nodiscard]] ButtonParts buttonParts(QRect content, int edge);

} // namespace glyphmason::colorpicker
