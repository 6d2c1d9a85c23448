/*
 * Draws a pop-up over a cell whose text is too wide for it and makes that pop-up transparent to
 * the mouse. Showing it measures the text, places the window so that both texts coincide and grabs
 * the mouse; the grab is what lets a move outside the window arrive here and hide it again. Clicks
 * and wheel turns are mapped to the list's coordinates and posted there as new events.
 */
#include "listview/TitleTip.h"

#include "listview/ListDrawing.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace glyphmason::listview {

// Font and colours are copied here, so a later change of the owner's font or palette does not
// reach an existing tip.
TitleTip::TitleTip(QAbstractScrollArea* owner, bool themed)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), owner_(owner),
      themed_(themed), font_(owner->font()) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The tip's window is never the active one, and its tooltip shows all the same.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    const QPalette& palette = owner->palette();
    back_ = palette.color(QPalette::Active, QPalette::ToolTipBase);
    textColour_ = palette.color(QPalette::Active, themed_ ? QPalette::WindowText : QPalette::ToolTipText);
}

bool TitleTip::show(const QRect& textRect, const QString& text, const QString& tip) {
    if (text.isEmpty()) {
        return false;
    }
    tipText_ = tip;
    text_ = text;
    const int width = QFontMetrics(font_).horizontalAdvance(text_);
    // One pixel is kept spare: in a cell 100 pixels wide, a text of 99 counts as fitting and one
    // of 100 gets the tip.
    if (width <= textRect.width() - 1) {
        return false;
    }
    // An empty tip shows no tooltip.
    setToolTip(tipText_);
    // A text 120 pixels wide gets a window of 131: 4 pixels left of the text and 7 right of it.
    setGeometry(textRect.x() - textIndent, textRect.y(), width + extraWidth, textRect.height());
    QWidget::show();
    update();
    // Only a visible widget can grab the mouse, so this is checked before the grab.
    if (!isVisible()) {
        return false;
    }
    grabMouse();
    return true;
}

void TitleTip::hideTip() {
    // Another widget may hold the grab by now; only the tip's own is released.
    if (mouseGrabber() == this) {
        releaseMouse();
    }
    hide();
}

bool TitleTip::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseMove:
        if (!rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
            hideTip();
        }
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        passOn(*static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::Wheel:
        passOn(*static_cast<QWheelEvent*>(event));
        return true;
    default:
        return QWidget::event(event);
    }
}

void TitleTip::passOn(const QMouseEvent& event) {
    const QPointF global = event.globalPosition();
    QWidget* viewport = owner_->viewport();
    const QPointF client = viewport->mapFromGlobal(global);
    QWidget* target = nullptr;
    QPointF local;
    if (viewport->rect().contains(client.toPoint())) {
        target = viewport;
        // Posted events carry positions local to their receiver, so the point is mapped separately
        // for the viewport and for a scroll bar.
        local = client;
    } else if (auto* bar =
                   qobject_cast<QScrollBar*>(owner_->childAt(owner_->mapFromGlobal(global.toPoint())))) {
        // The list's frame around its client area: only its scroll bars take clicks, and only of
        // the three usual buttons.
        if (event.button() == Qt::LeftButton || event.button() == Qt::RightButton ||
            event.button() == Qt::MiddleButton) {
            target = bar;
            local = bar->mapFromGlobal(global);
        }
    }
    if (target != nullptr) {
        // The event queue takes ownership of the new event, which is delivered after this handler
        // has returned.
        QCoreApplication::postEvent(target, new QMouseEvent(event.type(), local, global, event.button(),
                                                            event.buttons(), event.modifiers()));
    }
}

void TitleTip::passOn(const QWheelEvent& event) {
    const QPointF global = event.globalPosition();
    QWidget* viewport = owner_->viewport();
    const QPointF client = viewport->mapFromGlobal(global);
    if (viewport->rect().contains(client.toPoint())) {
        QCoreApplication::postEvent(
            viewport, new QWheelEvent(client, global, event.pixelDelta(), event.angleDelta(), event.buttons(),
                                      event.modifiers(), event.phase(), event.inverted()));
    }
}

void TitleTip::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QRect r = rect();
    if (themed_) {
        roundFrame(painter, r, outerBorder_, innerBorder_, gradientTop_);
        verticalGradient(painter, r.adjusted(2, 2, -2, -2), gradientTop_, gradientBottom_);
    } else {
        painter.fillRect(r, back_);
        outlineRect(painter, r, textColour_);
    }
    painter.setFont(font_);
    painter.setPen(textColour_);
    // Moving the text right by the indent undoes the window's shift to the left, so it lands
    // exactly on the cell's own text.
    painter.drawText(r.translated(textIndent, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     text_);
}

} // namespace glyphmason::listview
