/*
 * Computes the popup's geometry: the text entry size, the stack of default entry, grid and custom
 * entry, and the window's place on the screen. layoutPopup fixes the rectangles; cellRect and
 * hitTest read them in opposite directions, cell to rectangle and point to cell, so both must
 * number the cells row by row alike.
 */
#include "colorpicker/PopupLayout.h"

#include "colorpicker/ColourTable.h"
#include "colorpicker/PickerCells.h"

#include <QFontMetrics>

#include <algorithm>

namespace glyphmason::colorpicker {

namespace {

// Rounded up so that a part-filled last row still gets its space: (40 + 7) / 8 = 5.
constexpr int rowCount = (colourCount + columnCount - 1) / columnCount;
constexpr int gridWidth = columnCount * cellSize;

} // namespace

QSize entryTextSize(const QFontMetrics& metrics, const QString& defaultText, const QString& customText) {
    if (defaultText.isEmpty() && customText.isEmpty()) {
        return {0, 0};
    }
    const int padding = 2 * textBorder + 2 * textMargin;
    // Both entries share the width of the longer text, so their boxes line up.
    const int width = std::max(metrics.horizontalAdvance(defaultText), metrics.horizontalAdvance(customText));
    return {width + padding, metrics.height() + padding};
}

PopupLayout layoutPopup(QSize textSize, bool hasDefault, bool hasCustom, QMargins margins) {
    const int width = std::max(textSize.width(), gridWidth);
    const QPoint origin(margins.left(), margins.top());

    PopupLayout layout;
    layout.defaultBox = QRect(origin, QSize(width, hasDefault ? textSize.height() : 0));
    // An absent default entry has height 0, so its bottom() + 1 is its own top and the grid starts
    // there with no gap.
    layout.grid = QRect(QPoint(origin.x() + (width - gridWidth) / 2, layout.defaultBox.bottom() + 1),
                        QSize(gridWidth, rowCount * cellSize));
    layout.customBox =
        QRect(QPoint(origin.x(), layout.grid.bottom() + 1), QSize(width, hasCustom ? textSize.height() : 0));
    layout.windowSize = QSize(width + margins.left() + margins.right(),
                              layout.customBox.top() + layout.customBox.height() + margins.bottom());
    return layout;
}

QRect cellRect(const PopupLayout& layout, int cell) {
    if (cell == defaultCell) {
        return layout.defaultBox;
    }
    if (cell == customCell) {
        return layout.customBox;
    }
    if (cell < 0 || cell >= colourCount) {
        return {};
    }
    // Cell 19, for example, lies in column 19 % 8 = 3 of row 19 / 8 = 2, both counted from 0.
    return {layout.grid.left() + (cell % columnCount) * cellSize,
            layout.grid.top() + (cell / columnCount) * cellSize, cellSize, cellSize};
}

int hitTest(const PopupLayout& layout, QPoint point) {
    // A box of height 0 contains no point, so a missing entry cannot be hit.
    if (layout.customBox.contains(point)) {
        return customCell;
    }
    if (layout.defaultBox.contains(point)) {
        return defaultCell;
    }
    if (!layout.grid.contains(point)) {
        return noCell;
    }
    const int row = (point.y() - layout.grid.top()) / cellSize;
    const int column = (point.x() - layout.grid.left()) / cellSize;
    const int cell = column + row * columnCount;
    return cell < colourCount ? cell : noCell;
}

QRect placePopup(QRect button, QSize windowSize, QRect workArea) {
    QRect window(QPoint(button.left(), button.bottom() + 1), windowSize);
    if (window.right() > workArea.right()) {
        window.moveRight(workArea.right());
    }
    // Checked after the right side, so a popup wider than the work area starts at the area's left
    // edge.
    if (window.left() < workArea.left()) {
        window.moveLeft(workArea.left());
    }
    if (window.bottom() > workArea.bottom()) {
        window.moveBottom(button.top() - 1);
    }
    return window;
}

} // namespace glyphmason::colorpicker
