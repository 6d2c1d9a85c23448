#pragma once

#include <QIcon>

namespace glyphmason::app {

// The program's icon (resource 128), at 16, 32 and 48 pixels.
QIcon programIcon();

} // namespace glyphmason::app
