#include "listview/ImgListCtrl.h"

#include "listview/RectEdges.h"

#include <algorithm>

namespace glyphmason::listview {

namespace {

// A mouse move scrolls the drag selection at most once in this many milliseconds.
constexpr qint64 marqueeScrollPause = 10;

} // namespace

void ImgListCtrl::resizeStep(int screenX, bool fromTimer) {
    hideTitleTip(true);
    const bool atRightEnd = scrollX() >= totalWidth_ - clientWidth() - 1;
    if (!fromTimer) {
        const int width = std::max(0, gesture_.resizeStartWidth + screenX - gesture_.resizeStartX);
        if (hScrollShown_ && atRightEnd && width < model_.columnWidth(gesture_.resizeTarget)) {
            // The content's right edge is held at the window's edge, so the column cannot shrink
            // under the mouse: the timer shrinks it instead.
            if (!shrinkTimer_.isActive()) {
                gesture_.resizeTimerOn = true;
                gesture_.resizeTimerX = screenX;
                shrinkTimer_.start();
            }
            return;
        }
        if (!shrinkTimer_.isActive()) {
            // The column being resized exists while the drag lasts.
            static_cast<void>(model_.resizeColumn(gesture_.resizeTarget, width));
        }
        return;
    }
    if (!gesture_.resizing || !hScrollShown_ || screenX > gesture_.resizeTimerX) {
        // The drag goes on from the width the column has now.
        shrinkTimer_.stop();
        gesture_.resizeStartX = screenX;
        gesture_.resizeTimerOn = false;
        return;
    }
    if (screenX >= gesture_.resizeStartX || !atRightEnd) {
        return;
    }
    // Every tick shrinks the column by the distance the mouse stands left of where the timer started.
    const int width =
        std::max(0, model_.columnWidth(gesture_.resizeTarget) + screenX - gesture_.resizeTimerX);
    gesture_.resizeStartWidth = width;
    // The column being resized exists while the drag lasts.
    static_cast<void>(model_.resizeColumn(gesture_.resizeTarget, width));
}

void ImgListCtrl::updateMarquee(const QPoint& point) {
    hideTitleTip(true);
    const QPoint press = gesture_.pressContent;
    const QPoint content = point + QPoint(scrollX(), scrollY());
    interaction.marquee = edgeRect(std::min(press.x(), content.x()), std::min(press.y(), content.y()),
                                   std::max(press.x(), content.x()), std::max(press.y(), content.y()));
    if (isEmptyRect(interaction.marquee)) {
        return;
    }
    reselect();
    marqueeTimer_.start();
    const qint64 now = clock_.elapsed();
    if (now - gesture_.lastMarqueeScroll > marqueeScrollPause && marqueeAutoScroll(point)) {
        gesture_.lastMarqueeScroll = now;
    }
    viewport()->repaint();
}

void ImgListCtrl::reselect() {
    const QRect& marquee = interaction.marquee;
    if (marquee.x() >= totalWidth_ - 1) {
        // Right of all columns: no row.
        model_.selectRows(0, -1);
        return;
    }
    const QRect client = marquee.translated(-scrollX(), -scrollY());
    int first = firstRow() + (client.y() - viewTop()) / rowHeight_;
    if (client.y() < 0) {
        --first;
    }
    const int last = firstRow() + (bottomEdge(client) - viewTop()) / rowHeight_;
    model_.selectRows(first, last);
}

bool ImgListCtrl::marqueeAutoScroll(const QPoint& point) {
    const QPoint press = gesture_.pressContent;
    const QRect& marquee = interaction.marquee;
    int left = marquee.x();
    int top = marquee.y();
    int right = rightEdge(marquee);
    int bottom = bottomEdge(marquee);
    bool scrolled = false;

    const int y = point.y();
    const int oldY = scrollY();
    if (y < viewTop()) {
        verticalScroll(ScrollRequest::LineUp);
        if (scrollY() != oldY) {
            top = scrollY() + viewTop() - 1;
            bottom = std::max(press.y(), scrollY() + y - 1);
            scrolled = true;
        }
    } else if (y > clientHeight()) {
        verticalScroll(ScrollRequest::LineDown);
        if (scrollY() != oldY) {
            top = std::min(press.y(), scrollY() + y + 1);
            bottom = scrollY() + clientHeight() + 1;
            scrolled = true;
        }
    }

    const int x = point.x();
    const int oldX = scrollX();
    if (x < 0) {
        horizontalScroll(ScrollRequest::LineLeft);
        if (scrollX() != oldX) {
            left = scrollX() - 1;
            right = std::max(press.x(), scrollX() + x - 1);
            scrolled = true;
        }
    } else if (x > clientWidth()) {
        horizontalScroll(ScrollRequest::LineRight);
        if (scrollX() != oldX) {
            right = scrollX() + clientWidth() + 1;
            left = std::min(press.x(), scrollX() + x + 1);
            scrolled = true;
        }
    }
    interaction.marquee = edgeRect(left, top, right, bottom);
    return scrolled;
}

void ImgListCtrl::onMarqueeTimer() {
    if (!interaction.marqueeActive) {
        marqueeTimer_.stop();
        return;
    }
    marqueeAutoScroll(viewport()->mapFromGlobal(QCursor::pos()));
    reselect();
}

} // namespace glyphmason::listview
