#pragma once

#include <QColor>

class QPalette;

namespace glyphmason::listview {

// The list's colour scheme: the desktop's colours where the list follows them, fixed colours for the
// selection and focus looks.
struct ListColours {
    QColor windowBack;
    QColor headerBack;
    QColor headerLight;
    QColor headerDark;
    QColor headerText;
    QColor headerPressed;
    QColor selectBack;
    QColor selectText;
    QColor itemText;
    QColor selectOuterFocused;
    QColor selectInnerFocused;
    QColor selectTopFocused;
    QColor selectBottomFocused;
    QColor selectOuterUnfocused;
    QColor selectInnerUnfocused;
    QColor selectTopUnfocused;
    QColor selectBottomUnfocused;
    QColor focusCellTop;
    QColor focusCellBottom;
    QColor focusCellFlat;

    [[nodiscard]] static ListColours fromPalette(const QPalette& palette);
};

} // namespace glyphmason::listview
