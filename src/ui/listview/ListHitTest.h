#pragma once

namespace glyphmason::listview {

// Result of the header hit test.
struct HeaderHit {
    bool hit = false;
    int position = -1;
    bool onDivider = false;
};

// Result of the cell hit test. The item and position keep -1 unless the test wrote them, and keep
// what it wrote when it misses: the row index below the last row, the column count right of the
// columns.
struct CellHit {
    bool hit = false;
    int item = -1;
    int position = -1;
};

} // namespace glyphmason::listview
