/*
 * Converts the imaging colour to a fully opaque QColor for painting.
 */
#pragma once

#include "imaging/Colour.h"

#include <QColor>

namespace glyphmason::colorpicker {

[[nodiscard]] inline QColor toQColor(imaging::Rgb rgb) {
    return {rgb.red, rgb.green, rgb.blue};
}

} // namespace glyphmason::colorpicker
