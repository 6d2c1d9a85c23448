/*
 * Works out where the highlight goes on an arrow key and which cell stands for the current colour.
 * No state is kept; the popup passes in the cell, the step and the entries it shows.
 */
#include "colorpicker/PickerCells.h"

#include "colorpicker/ColourTable.h"

#include <algorithm>

namespace glyphmason::colorpicker {

int nextCell(int hot, int step, PickerEntries entries) {
    const bool backwards = step < 1;
    const int afterDefault = backwards ? customCell : 0;
    const int lastColour = colourCount - 1;

    int next = noCell;
    if (hot == noCell) {
        next = backwards ? customCell : defaultCell;
    } else if (hot == defaultCell) {
        next = afterDefault;
    } else if (hot == customCell) {
        next = backwards ? lastColour : defaultCell;
    } else {
        next = hot + step;
        // From cell 0 a step of -1 gives -1, which is also noCell, so the range check has to come
        // before the number is used as a cell.
        if (next < 0) {
            next = defaultCell;
        } else if (next >= colourCount) {
            next = customCell;
        }
    }

    // Checked before the custom entry because going backwards replaces the default entry with it,
    // and it may be missing too: from cell 0 with neither entry, the default entry becomes the
    // custom one and then 39.
    if (next == defaultCell && !entries.hasDefault) {
        next = afterDefault;
    }
    if (next == customCell && !entries.hasCustom) {
        next = backwards ? lastColour : defaultCell;
        if (next == defaultCell && !entries.hasDefault) {
            next = afterDefault;
        }
    }
    return next;
}

int pickedCell(const PickerColour& current, PickerEntries entries) {
    const PickerColour colour = foldDefaultMarker(current);
    if (!colour) {
        if (entries.hasDefault) {
            return defaultCell;
        }
    } else {
        const auto& table = colourTable();
        const auto found = std::find_if(table.begin(), table.end(),
                                        [&](const NamedColour& entry) { return entry.rgb == *colour; });
        if (found != table.end()) {
            return static_cast<int>(found - table.begin());
        }
    }
    // A default marker without a default entry ends here too, as does a colour outside the table.
    return entries.hasCustom ? customCell : noCell;
}

} // namespace glyphmason::colorpicker
