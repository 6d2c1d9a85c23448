#pragma once

#include "exporting/ToolbarManifest.h"

#include <string>

namespace glyphmason::exporting {

// The manifest as JSON: the layout, then for each size its files (as seen from the manifest's folder),
// cell size and strip size, and for each cell its index, ID, name (as the header names
// it), source, frame and rectangle.
[[nodiscard]] std::string manifestJson(const ToolbarManifest& manifest, const std::string& manifestPath);

} // namespace glyphmason::exporting
