#pragma once

#include "imaging/Colour.h"

#include <optional>

namespace glyphmason::colorpicker {

// A colour of the picker; nothing is the default marker, which stands for the picker's default colour.
using PickerColour = std::optional<imaging::Rgb>;

// The marker's own colour value. A colour equal to it is the marker: choosing it picks the default entry,
// and where the marker is taken as a colour it is this one.
inline constexpr imaging::Rgb defaultMarkerValue{225, 222, 212};

// The colour with the marker's value turned into the marker.
[[nodiscard]] inline PickerColour foldDefaultMarker(const PickerColour& colour) {
    return colour == defaultMarkerValue ? std::nullopt : colour;
}

} // namespace glyphmason::colorpicker
