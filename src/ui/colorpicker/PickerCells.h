#pragma once

#include "colorpicker/PickerColour.h"

namespace glyphmason::colorpicker {

// Cells of the popup: 0 to 39 are the colours of the table, the others are these.
inline constexpr int noCell = -1;
inline constexpr int customCell = -2;
inline constexpr int defaultCell = -3;

// Which entries the popup shows: an empty text leaves its entry out.
struct PickerEntries {
    bool hasDefault = true;
    bool hasCustom = true;
};

// The cell the keyboard moves to from `hot` by `step` (-1, +1, -8, +8). The cells form a ring: the
// default entry, the colours row by row, the custom entry, and back; missing entries are skipped.
[[nodiscard]] int nextCell(int hot, int step, PickerEntries entries);

// The cell shown as the current colour's: the default entry for the default marker, else the first
// table colour equal to it, else the custom entry.
[[nodiscard]] int pickedCell(const PickerColour& current, PickerEntries entries);

} // namespace glyphmason::colorpicker
