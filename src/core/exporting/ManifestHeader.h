#pragma once

#include "exporting/ToolbarManifest.h"

#include <string>

namespace glyphmason::exporting {

// A header for C89 to C23 and C++98 to C++23: an enum "<PREFIX>_CELL" of the cell indices named after
// the cells, the cell count and the cell size ("<PREFIX>_CELL_COUNT", "<PREFIX>_CELL_WIDTH",
// "<PREFIX>_CELL_HEIGHT", of the first size), and with several sizes their count and each size
// ("<PREFIX>_SIZE_COUNT", "<PREFIX>_CELL_WIDTH_<i>", ...). Every name starts with the prefix, the
// include guard "<PREFIX>_H_INCLUDED" too, so the headers of two toolbars go into one file.
[[nodiscard]] std::string manifestHeader(const ToolbarManifest& manifest);

} // namespace glyphmason::exporting
