#pragma once

#include "imaging/Colour.h"

#include <optional>

namespace glyphmason::colorpicker {

// A colour of the picker; nothing is the default marker, which stands for the picker's default colour
// and so can never be confused with a real colour the user picked.
using PickerColour = std::optional<imaging::Rgb>;

} // namespace glyphmason::colorpicker
