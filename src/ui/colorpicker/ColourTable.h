#pragma once

#include "imaging/Colour.h"

#include <array>
#include <string_view>

namespace glyphmason::colorpicker {

struct NamedColour {
    std::string_view name; // as the tool tip shows it
    imaging::Rgb rgb;
};

inline constexpr int colourCount = 40;

// The popup's colours, row by row, eight to a row.
[[nodiscard]] const std::array<NamedColour, colourCount>& colourTable();

} // namespace glyphmason::colorpicker
