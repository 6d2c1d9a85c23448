#include "widgets/FlatButton.h"

#include <QPainter>
#include <QStyle>

namespace glyphmason::widgets {

namespace {

// One pixel wide edges: `topLeft` on the top and left, `bottomRight` on the bottom and right.
void drawEdges(QPainter& painter, const QRect& rect, const QColor& topLeft, const QColor& bottomRight) {
    painter.setPen(topLeft);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

} // namespace

FlatButton::FlatButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    setFlat(true);
    // Entering and leaving repaint the button, for the raised frame.
    setAttribute(Qt::WA_Hover);
}

void FlatButton::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QPalette& colours = palette();
    const QRect frame = rect();
    painter.fillRect(rect(), colours.color(QPalette::Button));

    const bool down = isDown() || isChecked();
    const bool hovered = underMouse() && isEnabled();
    if (down) {
        drawEdges(painter, frame, colours.color(QPalette::Dark), colours.color(QPalette::Light));
    } else if (hovered) {
        drawEdges(painter, frame, colours.color(QPalette::Light), colours.color(QPalette::Dark));
    } else {
        const QColor edge = isDefault() ? colours.color(QPalette::Shadow) : colours.color(QPalette::Mid);
        drawEdges(painter, frame, edge, edge);
    }

    // Pressed, the caption moves one pixel down and to the right, as on a raised button.
    const QRect textRect = rect().translated(down ? QPoint(1, 1) : QPoint());
    style()->drawItemText(&painter, textRect, Qt::AlignCenter | Qt::TextShowMnemonic, colours, isEnabled(),
                          text(), QPalette::ButtonText);

    if (hasFocus()) {
        // The dotted mark of the classic look, whatever the style would draw.
        painter.setPen(QPen(colours.color(QPalette::ButtonText), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(3, 3, -4, -4));
    }
}

} // namespace glyphmason::widgets
