/*
 * Turns a cell count and a layout into a grid, then derives from it the strip's pixel size and
 * each cell's place. Both go through gridOf and treat negative padding as 0, so they agree. Sizes
 * stay in 64 bits, letting a caller refuse an oversized strip before narrowing to int.
 */
#include "exporting/StripLayout.h"

#include <algorithm>
#include <limits>

namespace glyphmason::exporting {

CellGrid gridOf(const StripLayout& layout, std::uint64_t cellCount) {
    if (cellCount == 0) {
        return {};
    }
    std::uint64_t columns = cellCount;
    if (layout.vertical) {
        columns = 1;
    } else if (layout.columns > 0) {
        columns = std::uint64_t(layout.columns);
    }
    // Rounds up to count a partly filled last row: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows.
    const std::uint64_t rows = (cellCount + columns - 1) / columns;
    constexpr auto most = std::uint64_t(std::numeric_limits<int>::max());
    return CellGrid{int(std::min(columns, most)), int(std::min(rows, most))};
}

PixelSize stripSize(const StripLayout& layout, int cellWidth, int cellHeight, std::uint64_t cellCount) {
    const CellGrid grid = gridOf(layout, cellCount);
    const auto border = std::uint64_t(2) * std::uint64_t(std::max(layout.padding, 0));
    return PixelSize{std::uint64_t(grid.columns) * (std::uint64_t(std::max(cellWidth, 0)) + border),
                     std::uint64_t(grid.rows) * (std::uint64_t(std::max(cellHeight, 0)) + border)};
}

CellRectangle cellRectangle(const StripLayout& layout, int cellWidth, int cellHeight, int cellCount,
                            int index) {
    const CellGrid grid = gridOf(layout, std::uint64_t(std::max(cellCount, 0)));
    // A count of 0 gives a grid of 0 columns, which would divide by zero below.
    const int columns = std::max(grid.columns, 1);
    const int padding = std::max(layout.padding, 0);
    return CellRectangle{(index % columns) * (cellWidth + 2 * padding) + padding,
                         (index / columns) * (cellHeight + 2 * padding) + padding, cellWidth, cellHeight};
}

} // namespace glyphmason::exporting
