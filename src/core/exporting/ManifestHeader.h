#pragma once

#include "exporting/ToolbarManifest.h"

#include <string>
#include <vector>

namespace glyphmason::exporting {

// The names the header and the resource script give the macros and resources of the file at `path`:
// its file title made an identifier and upper-cased ("tb.h" gives "TB").
[[nodiscard]] std::string namePrefix(const std::string& path);

// The identifiers of the cells, made from their IDs and unique, none equal to a macro of the header of
// that prefix.
[[nodiscard]] std::vector<std::string> cellNames(const ToolbarManifest& manifest, const std::string& prefix);

// A header for C and C++: an enum of the cell indices named after the cells, the cell count and the
// cell size ("<PREFIX>_CELL_COUNT", "<PREFIX>_CELL_WIDTH", "<PREFIX>_CELL_HEIGHT", of the first size), and
// with several sizes their count and each size ("<PREFIX>_SIZE_COUNT", "<PREFIX>_CELL_WIDTH_<i>", ...).
[[nodiscard]] std::string manifestHeader(const ToolbarManifest& manifest, const std::string& headerPath);

} // namespace glyphmason::exporting
