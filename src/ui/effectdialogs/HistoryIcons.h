#pragma once

#include <QIcon>

namespace glyphmason::effectdialogs {

// The pictures of the Undo (icon 207) and Redo (icon 206) buttons, at 16 and 32 pixels.
[[nodiscard]] QIcon undoIcon();
[[nodiscard]] QIcon redoIcon();

} // namespace glyphmason::effectdialogs
