#pragma once

#include "exporting/ToolbarManifest.h"

#include <string>

namespace glyphmason::exporting {

// A Qt resource file for rcc: every strip, cell file and icon theme file written (the theme's index
// `themeIndex` among them when there is one), each named as seen from the resource file's folder, under
// the prefix "/".
[[nodiscard]] std::string manifestQrc(const ToolbarManifest& manifest, const std::string& qrcPath,
                                      const std::string& themeIndex);

} // namespace glyphmason::exporting
