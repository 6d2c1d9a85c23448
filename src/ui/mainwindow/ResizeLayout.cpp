/*
 * Places a dialog's controls by how far its size has moved from a reference size. Controls are
 * recorded with add(), start() then fixes the reference, and apply() works out each place afresh
 * from both.
 */
#include "mainwindow/ResizeLayout.h"

#include <QSizeGrip>

namespace glyphmason::mainwindow {

ResizeLayout::ResizeLayout(QWidget* dialog) : dialog_(dialog), grip_(new QSizeGrip(dialog)) {}

void ResizeLayout::add(QWidget* control, Anchor anchor) {
    entries_.push_back({control, control->geometry(), anchor});
}

void ResizeLayout::start() {
    initialSize_ = dialog_->size();
    apply();
}

void ResizeLayout::apply() {
    // Measured from the initial size, not the last call, so repeated calls don't add up: a dialog
    // started 400 wide and now 450 gives dx 50, and a RightEdge control first at x 300 goes to
    // 350.
    const int dx = dialog_->width() - initialSize_.width();
    const int dy = dialog_->height() - initialSize_.height();
    for (const Entry& entry : entries_) {
        if (!entry.control) {
            continue;
        }
        QRect place = entry.initial;
        switch (entry.anchor) {
        case Anchor::Fixed:
            break;
        case Anchor::RightEdge:
            place.translate(dx, 0);
            break;
        case Anchor::BottomEdge:
            place.translate(0, dy);
            break;
        case Anchor::RightAndBottom:
            place.translate(dx, dy);
            break;
        case Anchor::Grow:
            place.setSize(place.size() + QSize(dx, dy));
            break;
        }
        entry.control->setGeometry(place);
    }
    const QSize gripSize = grip_->sizeHint();
    grip_->setGeometry(
        QRect(QPoint(dialog_->width() - gripSize.width(), dialog_->height() - gripSize.height()), gripSize));
    grip_->setVisible(!dialog_->isMaximized());
    // Keeps the grip above sibling controls that reach into the corner.
    grip_->raise();
}

} // namespace glyphmason::mainwindow
