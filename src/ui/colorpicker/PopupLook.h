#pragma once

#include <QColor>

class QPalette;

namespace glyphmason::colorpicker {

// The popup's colours, read from the system palette when it opens.
struct PopupLook {
    bool flatMenus = true; // a one-pixel border instead of a raised edge
    QColor menu;           // background and cells that are not highlighted
    QColor frame;          // the ring around a highlighted cell
    QColor hotFill;
    QColor hotText;
    QColor pickedFill; // mostly the menu colour with a little of the highlight
    QColor text;
    QColor greyText;     // the flat border
    QColor buttonShadow; // the ring around each colour box
};

[[nodiscard]] PopupLook popupLook(const QPalette& palette, bool flatMenus);

} // namespace glyphmason::colorpicker
