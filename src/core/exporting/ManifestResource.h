#pragma once

#include "exporting/ToolbarManifest.h"

#include <string>

namespace glyphmason::exporting {

// A Windows resource script: for each size a BITMAP line naming its strip (and one for each state strip)
// and a TOOLBAR block of the cell size with one BUTTON per cell, named as the header names the cells.
// The resources are "IDR_<PREFIX>", with "_<size>" when there are several sizes and "_DISABLED" or
// "_HOT" for the state strips; the button IDs are left for the program's own resource header to define.
[[nodiscard]] std::string manifestResource(const ToolbarManifest& manifest, const std::string& resourcePath);

} // namespace glyphmason::exporting
