/*
 * Shows the colour cells and text entries as a modal drop-down and reports what the user settled
 * on. run grabs the mouse and keyboard and waits in a local event loop; the input handlers move
 * the hot cell through makeHot, which also records its colour, and end the wait through finish.
 * hotCell_ and chosenColour_ stay readable after run returns, which is how the button learns the
 * result. Painting and hit testing share layout_, so what is drawn and what is clicked agree.
 */
#include "colorpicker/ColorPickerPopup.h"

#include "colorpicker/ClassicEdges.h"
#include "colorpicker/ColourConversion.h"
#include "colorpicker/ColourTable.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>

namespace glyphmason::colorpicker {

namespace {

const QScreen* screenNearest(const QWidget& widget, QRect rect) {
    // A centre that lies on no screen, as with a button partly off the desktop, falls back to the
    // widget's own screen.
    if (const QScreen* screen = QGuiApplication::screenAt(rect.center())) {
        return screen;
    }
    return widget.screen();
}

} // namespace

ColorPickerPopup::ColorPickerPopup(QWidget* button, const PickerColour& current, const QString& defaultText,
                                   const QString& customText, bool flatMenus)
    : QWidget(button, Qt::Popup | Qt::FramelessWindowHint), current_(current), defaultText_(defaultText),
      customText_(customText), entries_{!defaultText.isEmpty(), !customText.isEmpty()},
      look_(popupLook(palette(), flatMenus)), chosenColour_(current) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The popup never becomes the active window, yet its colours still show their names.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    // Without tracking, move events come only while a button is held, and the cells would not
    // light up under the pointer.
    setMouseTracking(true);

    const QMargins margins(systemEdge, systemEdge, systemEdge, systemEdge);
    layout_ = layoutPopup(entryTextSize(fontMetrics(), defaultText_, customText_), entries_.hasDefault,
                          entries_.hasCustom, margins);
    // Qualified because the member function of the same name hides the free one. The hot cell
    // starts at noCell, so the first arrow key enters the ring at an end, not at this cell.
    pickedCell_ = colorpicker::pickedCell(current_, entries_);

    const QRect buttonRect(button->mapToGlobal(QPoint(0, 0)), button->size());
    setGeometry(
        placePopup(buttonRect, layout_.windowSize, screenNearest(*button, buttonRect)->availableGeometry()));
}

bool ColorPickerPopup::run() {
    accepted_ = false;
    running_ = true;
    show();
    grabMouse();
    grabKeyboard();

    QEventLoop loop;
    loop_ = &loop;
    // An event handled during show or the grabs may already have called finish. It had no loop to
    // quit then, so entering the loop now would wait for a second close.
    if (running_) {
        loop.exec();
    }
    // The loop also ends when the application quits under it: that leaves without a choice.
    if (running_) {
        finish(false);
    }
    loop_ = nullptr;
    QToolTip::hideText();
    hide();
    return accepted_;
}

void ColorPickerPopup::finish(bool accepted) {
    accepted_ = accepted;
    if (!running_) {
        return;
    }
    // Cleared before the rest so that the hide at the end of run does not reach finish again
    // through hideEvent and turn an accepted choice into a refusal.
    running_ = false;
    releaseKeyboard();
    releaseMouse();
    if (loop_) {
        loop_->quit();
    }
}

void ColorPickerPopup::makeHot(int cell) {
    // Both the cell left and the cell entered need repainting; noCell gives an empty rectangle,
    // which repaints nothing.
    update(cellRect(layout_, hotCell_));
    hotCell_ = cell;
    update(cellRect(layout_, hotCell_));
    // The custom entry and noCell leave the colour as it was, so a caller must look at hotCell
    // before using it.
    if (cell == defaultCell) {
        chosenColour_.reset();
    } else if (cell >= 0 && cell < colourCount) {
        chosenColour_ = colourTable()[static_cast<std::size_t>(cell)].rgb;
    }
}

bool ColorPickerPopup::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        showToolTip(static_cast<const QHelpEvent&>(*event));
        return true;
    }
    return QWidget::event(event);
}

void ColorPickerPopup::showToolTip(const QHelpEvent& help) {
    const int cell = hitTest(layout_, help.pos());
    // All three special cells are negative, so this keeps them from indexing the table.
    if (cell < 0) {
        QToolTip::hideText();
        return;
    }
    const std::string_view name = colourTable()[static_cast<std::size_t>(cell)].name;
    QToolTip::showText(help.globalPos(), QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())),
                       this, cellRect(layout_, cell));
}

void ColorPickerPopup::mouseMoveEvent(QMouseEvent* event) {
    const int cell = hitTest(layout_, event->position().toPoint());
    if (cell != hotCell_) {
        makeHot(cell);
    }
    event->accept();
}

void ColorPickerPopup::mousePressEvent(QMouseEvent* event) {
    // Only the right button acts on a press; the left one chooses when it is released.
    if (event->button() == Qt::RightButton) {
        finish(false);
    }
    event->accept();
}

void ColorPickerPopup::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const int cell = hitTest(layout_, event->position().toPoint());
        // The release may come without a move before it, so the cell under the pointer is made hot
        // first; the button reads the result from it.
        if (cell != hotCell_) {
            makeHot(cell);
        }
        // A click outside every cell closes without a choice.
        finish(cell != noCell);
    }
    event->accept();
}

void ColorPickerPopup::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (hotCell_ == noCell) {
            chosenColour_ = current_;
        }
        finish(hotCell_ != noCell);
        break;
    case Qt::Key_Escape:
        chosenColour_ = current_;
        finish(false);
        break;
    case Qt::Key_Left:
        makeHot(nextCell(hotCell_, -1, entries_));
        break;
    case Qt::Key_Right:
        makeHot(nextCell(hotCell_, 1, entries_));
        break;
    case Qt::Key_Up:
        makeHot(nextCell(hotCell_, -columnCount, entries_));
        break;
    case Qt::Key_Down:
        makeHot(nextCell(hotCell_, columnCount, entries_));
        break;
    default:
        break;
    }
    event->accept();
}

void ColorPickerPopup::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
}

void ColorPickerPopup::hideEvent(QHideEvent* event) {
    // Hidden by anyone else (the window system closing popups): the capture is lost.
    if (running_) {
        finish(false);
    }
    QWidget::hideEvent(event);
}

void ColorPickerPopup::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), look_.menu);
    if (look_.flatMenus) {
        frameRect(painter, rect(), look_.greyText);
    } else {
        drawRaisedEdge(painter, rect(), palette());
    }
    if (entries_.hasDefault) {
        paintTextEntry(painter, defaultCell, defaultText_);
    }
    for (int cell = 0; cell < colourCount; ++cell) {
        paintColourCell(painter, cell);
    }
    if (entries_.hasCustom) {
        paintTextEntry(painter, customCell, customText_);
    }
}

// Both paths leave the content the same inset, margin + border, so it does not shift when a cell
// lights up: with border 1 and margin 3 that is 4 pixels at once, or 1 + 1 + 2. The hot fill wins
// where the hot cell is also the picked one.
QRect ColorPickerPopup::paintCellBackground(QPainter& painter, int cell, int border, int margin) const {
    QRect box = cellRect(layout_, cell);
    const bool hot = cell == hotCell_;
    if (!hot && cell != pickedCell_) {
        painter.fillRect(box, look_.menu);
        return box.adjusted(margin + border, margin + border, -(margin + border), -(margin + border));
    }
    if (border != 0) {
        painter.fillRect(box, look_.menu);
        box.adjust(border, border, -border, -border);
    }
    painter.fillRect(box, look_.frame);
    box.adjust(1, 1, -1, -1);
    painter.fillRect(box, hot ? look_.hotFill : look_.pickedFill);
    return box.adjusted(margin - 1, margin - 1, -(margin - 1), -(margin - 1));
}

void ColorPickerPopup::paintTextEntry(QPainter& painter, int cell, const QString& text) const {
    const QRect box = paintCellBackground(painter, cell, textBorder, textMargin);
    painter.setPen(cell == hotCell_ ? look_.hotText : look_.text);
    painter.setFont(font());
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text);
}

void ColorPickerPopup::paintColourCell(QPainter& painter, int cell) const {
    const QRect box = paintCellBackground(painter, cell, colourBorder, colourMargin);
    // The shadow fill remains only as a one-pixel frame once the colour is painted inside it.
    painter.fillRect(box, look_.buttonShadow);
    painter.fillRect(box.adjusted(1, 1, -1, -1), toQColor(colourTable()[static_cast<std::size_t>(cell)].rgb));
}

} // namespace glyphmason::colorpicker
