#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>

class QFontMetrics;

namespace glyphmason::colorpicker {

// The system's edge width and height, the popup's margins and the button's insets.
inline constexpr int systemEdge = 2;

// A text entry: border 2 and margin 3 on each side of the text.
inline constexpr int textBorder = 2;
inline constexpr int textMargin = 3;
// A colour cell: a 14 x 14 colour box with margin 2 and no border.
inline constexpr int colourBox = 14;
inline constexpr int colourBorder = 0;
inline constexpr int colourMargin = 2;
inline constexpr int cellSize = colourBox + 2 * colourMargin + 2 * colourBorder;
inline constexpr int columnCount = 8;

// Where the parts of the popup lie, in popup client coordinates (margins included).
struct PopupLayout {
    QRect defaultBox; // empty without a default text
    QRect grid;
    QRect customBox; // empty without a custom text
    QSize windowSize;
};

// The size the text entries need: the larger width and height of the two texts plus the border and
// margin on both sides; nothing when neither text is shown.
[[nodiscard]] QSize entryTextSize(const QFontMetrics& metrics, const QString& defaultText,
                                  const QString& customText);

[[nodiscard]] PopupLayout layoutPopup(QSize textSize, bool hasDefault, bool hasCustom, QMargins margins);

// The rectangle of a cell: a colour, the default box or the custom box; empty for no cell.
[[nodiscard]] QRect cellRect(const PopupLayout& layout, int cell);

// The cell under a point of the popup's client area, -1 for none.
[[nodiscard]] int hitTest(const PopupLayout& layout, QPoint point);

// The popup's place: under the button's left edge, kept inside the work area; put above the button
// when it would stick out at the bottom.
[[nodiscard]] QRect placePopup(QRect button, QSize windowSize, QRect workArea);

} // namespace glyphmason::colorpicker
