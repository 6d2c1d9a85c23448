/*
 * Derives the popup's colours from a Qt palette: palette roles are copied, and the picked fill is
 * mixed channel by channel from the menu and highlight colours.
 */
#include "colorpicker/PopupLook.h"

#include <QPalette>

namespace glyphmason::colorpicker {

namespace {

// The weights add up to 255 while the shift divides by 256, so the result lands slightly low and
// cannot exceed 255: two channels of 255 give 65025 >> 8 = 254.
int blendChannel(int menu, int highlight) {
    return (207 * menu + 48 * highlight) >> 8;
}

} // namespace

PopupLook popupLook(const QPalette& palette, bool flatMenus) {
    PopupLook look;
    look.flatMenus = flatMenus;
    look.menu = palette.color(QPalette::Active, QPalette::Window);
    look.frame = palette.color(QPalette::Active, QPalette::Highlight);
    look.hotFill = look.frame;
    look.hotText = palette.color(QPalette::Active, QPalette::HighlightedText);
    look.text = palette.color(QPalette::Active, QPalette::WindowText);
    look.greyText = palette.color(QPalette::Disabled, QPalette::Text);
    look.buttonShadow = palette.color(QPalette::Active, QPalette::Dark);
    look.pickedFill = QColor(blendChannel(look.menu.red(), look.frame.red()),
                             blendChannel(look.menu.green(), look.frame.green()),
                             blendChannel(look.menu.blue(), look.frame.blue()));
    return look;
}

} // namespace glyphmason::colorpicker
