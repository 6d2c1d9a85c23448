#pragma once

#include <QIcon>

namespace glyphmason::mainwindow {

// The program's icon (resource 128), at 16, 32 and 48 pixels.
[[nodiscard]] QIcon programIcon();

} // namespace glyphmason::mainwindow
