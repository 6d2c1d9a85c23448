#pragma once

#include <cstdint>
#include <optional>

namespace glyphmason::exporting {

// How the cells are arranged in a strip. The defaults give one row of cells side by side, touching.
struct StripLayout {
    // Cells per row, filled row by row; 0 puts every cell in one row.
    int columns = 0;
    // Pixels of background around every cell, on each of its four sides.
    int padding = 0;
    // One cell under the other, top to bottom.
    bool vertical = false;

    [[nodiscard]] bool isDefault() const { return columns == 0 && padding == 0 && !vertical; }

    friend bool operator==(const StripLayout&, const StripLayout&) = default;
};

struct CellGrid {
    int columns = 0;
    int rows = 0;
};

// The columns and rows that `cellCount` cells take. A grid of N columns is N cells wide even when fewer
// cells fill it, so that a strip can be cut again knowing only its layout.
[[nodiscard]] CellGrid gridOf(const StripLayout& layout, std::uint64_t cellCount);

struct PixelSize {
    std::uint64_t width = 0;
    std::uint64_t height = 0;
};

// The strip's size in pixels for that many cells of cellWidth x cellHeight.
[[nodiscard]] PixelSize stripSize(const StripLayout& layout, int cellWidth, int cellHeight,
                                  std::uint64_t cellCount);

struct CellRectangle {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Where cell `index` lies in the strip: its top-left corner inside the padding, and its size.
[[nodiscard]] CellRectangle cellRectangle(const StripLayout& layout, int cellWidth, int cellHeight,
                                          int cellCount, int index);

} // namespace glyphmason::exporting
