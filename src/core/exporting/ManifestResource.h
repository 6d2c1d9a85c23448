#pragma once

#include "exporting/ToolbarManifest.h"

#include <optional>
#include <string>

namespace glyphmason::exporting {

// The largest ID a resource script can give a resource or a button.
inline constexpr int largestResourceId = 65535;

// Why the manifest's toolbar makes no resource script (its IDs would go past the largest), or nothing.
[[nodiscard]] std::optional<std::string> resourceRefusal(const ToolbarManifest& manifest);

// A Windows resource script that windres and llvm-rc compile as it is: it includes the resource header
// at `headerPath`, names each BMP strip in a BITMAP line and, for a strip of one row without padding
// (the only kind a toolbar resource describes), gives the toolbar resource of the cell size with the
// command ID of every cell under the ID of the normal strip's bitmap, as MFC's LoadToolBar looks for
// it; for any other strip a comment says why there is none.
[[nodiscard]] std::string manifestResource(const ToolbarManifest& manifest, const std::string& resourcePath,
                                           const std::string& headerPath);

// The resource header: a "#define" per button, the command IDs from the manifest's ID base on in cell
// order, then one per bitmap in the order of the script, a TOOLBAR sharing its strip's.
[[nodiscard]] std::string resourceHeader(const ToolbarManifest& manifest);

} // namespace glyphmason::exporting
