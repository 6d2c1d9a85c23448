#pragma once

#include "colorpicker/PickerCells.h"
#include "colorpicker/PickerColour.h"
#include "colorpicker/PopupLayout.h"
#include "colorpicker/PopupLook.h"

#include <QString>
#include <QWidget>

class QEventLoop;
class QHelpEvent;

namespace glyphmason::colorpicker {

// The borderless drop-down of the colour button: the default entry, the 40 colours and the custom
// entry. It lies under the button (above it near the bottom of the work area) and, while it runs,
// holds the mouse and the keyboard in a loop of its own.
class ColorPickerPopup : public QWidget {
    Q_OBJECT

public:
    // `flatMenus` chooses the one-pixel border of the themed look over the raised edge of the plain one.
    ColorPickerPopup(QWidget* button, const PickerColour& current, const QString& defaultText,
                     const QString& customText, bool flatMenus);

    // Shows the popup and returns when a pick, Enter, Escape, a right click or a click outside
    // closes it; true when a cell was chosen.
    [[nodiscard]] bool run();

    // Whether the popup was closed with a choice.
    [[nodiscard]] int hotCell() const { return hotCell_; }
    [[nodiscard]] int pickedCell() const { return pickedCell_; }
    // The hot cell's colour, or the current colour when the popup was left without a choice.
    [[nodiscard]] PickerColour chosenColour() const { return chosenColour_; }
    [[nodiscard]] const PopupLayout& layout() const { return layout_; }
    [[nodiscard]] const PopupLook& look() const { return look_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void makeHot(int cell);
    void finish(bool accepted);
    void showToolTip(const QHelpEvent& help);
    void paintTextEntry(QPainter& painter, int cell, const QString& text) const;
    void paintColourCell(QPainter& painter, int cell) const;
    // Fills the cell as highlighted or not and returns what is left inside for its content.
    QRect paintCellBackground(QPainter& painter, int cell, int border, int margin) const;

    PickerColour current_;
    QString defaultText_;
    QString customText_;
    PickerEntries entries_;
    PopupLook look_;
    PopupLayout layout_;
    int hotCell_ = noCell;
    int pickedCell_ = noCell;
    PickerColour chosenColour_;
    bool accepted_ = false;
    bool running_ = false;
    QEventLoop* loop_ = nullptr;
};

} // namespace glyphmason::colorpicker
