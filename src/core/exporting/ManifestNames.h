#pragma once

#include "exporting/CellState.h"
#include "exporting/ToolbarOutputs.h"

#include <string>
#include <vector>

namespace glyphmason::exporting {

// The names every kit gives the toolbar's cells and resources, the same in the header, the resource
// script, the JSON manifest and the icon theme, so that two toolbars of different prefixes combine.
struct ManifestNames {
    std::string prefix;
    // "<PREFIX>_<ID made an identifier>", unique, none equal to a macro or tag the header or the
    // resource header defines, and none whose command or icon name another cell's is.
    std::vector<std::string> cells;
    // "IDR_<PREFIX>", with "_<size>" when there are several sizes and "_DISABLED" or "_HOT" for the
    // state strips: for each size, one per state in the order of `states`.
    std::vector<std::vector<std::string>> resources;
};

// The file title of the path made an identifier in capitals ("tb.h" gives "TB").
[[nodiscard]] std::string prefixOfPath(const std::string& path);

// The prefix the outputs ask for: their own, else that of the header, else that of the resource
// script, else that of the strip.
[[nodiscard]] std::string namePrefix(const ToolbarOutputs& outputs, const std::string& target);

// The names of cells with these IDs in strips of these sizes (none: the one size of the options) and
// states.
[[nodiscard]] ManifestNames manifestNames(const std::string& prefix, const std::vector<std::string>& ids,
                                          const std::vector<CellSize>& sizes,
                                          const std::vector<CellState>& states);

// The macro of the cell's command ID in the resource header: "ID_" and the cell's name.
[[nodiscard]] std::string commandName(const std::string& cellName);

// The cell's name as an icon theme names its icons: in small letters, "-" for "_".
[[nodiscard]] std::string iconName(const std::string& cellName);

// Every macro and tag the header and the resource header define beside the cells' names.
[[nodiscard]] std::vector<std::string> fixedNames(const ManifestNames& names, std::size_t sizeCount);

} // namespace glyphmason::exporting
