#pragma once

#include <QCursor>

namespace glyphmason::listview {

// The cursor shown over a column divider that can be dragged, and while it is dragged: the
// program's own picture, or the desktop's split cursor when the picture cannot be loaded.
[[nodiscard]] QCursor dividerCursor();

} // namespace glyphmason::listview
