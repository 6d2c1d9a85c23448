/*
 * Builds a complete colour set in one pass from palette roles and fixed RGB values. The result is
 * a plain copy, so a changed palette shows only after another call.
 */
#include "listview/ListColours.h"

#include <QPalette>

namespace glyphmason::listview {

ListColours ListColours::fromPalette(const QPalette& palette) {
    // The active group throughout: the desktop colours do not change with the window's activation;
    // the list shows that itself through its focused and unfocused looks.
    const auto role = [&palette](QPalette::ColorRole r) { return palette.color(QPalette::Active, r); };
    ListColours colours;
    colours.windowBack = role(QPalette::Base);
    colours.headerBack = role(QPalette::Button);
    colours.headerLight = role(QPalette::Light);
    colours.headerDark = role(QPalette::Dark);
    // Takes the same role as itemText, so titles and rows share one text colour.
    colours.headerText = role(QPalette::Text);
    colours.headerPressed = QColor(130, 140, 180);
    colours.selectBack = role(QPalette::Highlight);
    colours.selectText = role(QPalette::HighlightedText);
    colours.itemText = role(QPalette::Text);
    // The focused set is bluish. From top to bottom red and green each fall by 25 (210 to 185, 240
    // to 215) while blue stays at 250.
    colours.selectOuterFocused = QColor(170, 200, 245);
    colours.selectInnerFocused = QColor(230, 250, 250);
    colours.selectTopFocused = QColor(210, 240, 250);
    colours.selectBottomFocused = QColor(185, 215, 250);
    // The unfocused set has equal components, so it is pure grey.
    colours.selectOuterUnfocused = QColor(220, 220, 220);
    colours.selectInnerUnfocused = QColor(245, 245, 245);
    colours.selectTopUnfocused = QColor(250, 250, 250);
    colours.selectBottomUnfocused = QColor(235, 235, 235);
    colours.focusCellTop = QColor(235, 245, 245);
    colours.focusCellBottom = QColor(225, 235, 245);
    colours.focusCellFlat = QColor(180, 190, 210);
    return colours;
}

} // namespace glyphmason::listview
