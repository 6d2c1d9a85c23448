#pragma once

#include "exporting/CellState.h"
#include "exporting/ToolbarManifest.h"

#include <optional>
#include <string>
#include <vector>

namespace glyphmason::exporting {

// A freedesktop icon theme of the toolbar's cells, which QIcon::fromTheme reads: a folder per size
// ("16x16"), a PNG per cell named after its icon name, and for the disabled and hot looks the icons
// "<name>-disabled" and "<name>-hot" beside it, for the icon's Disabled and Active modes.

// Why the sizes make no icon theme (an icon theme's icons are square), or nothing.
[[nodiscard]] std::optional<std::string> iconThemeRefusal(const std::vector<CellSize>& sizes);

// The folder of a size inside the theme.
[[nodiscard]] std::string iconThemeFolder(const std::string& themePath, const CellSize& size);

// The picture of a cell's icon in a state.
[[nodiscard]] std::string iconThemeFile(const std::string& themePath, const CellSize& size,
                                        const std::string& cellName, CellState state);

// "index.theme" in the theme's folder.
[[nodiscard]] std::string iconThemeIndexPath(const std::string& themePath);

// The theme's index: its name (the folder's), and each size's folder as a fixed size.
[[nodiscard]] std::string iconThemeIndex(const ToolbarManifest& manifest, const std::string& themePath);

} // namespace glyphmason::exporting
