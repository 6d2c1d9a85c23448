/*
 * Moves the list's view along both axes and keeps the scroll bars matched to rows, columns and
 * client area. Bar actions and wheel turns become a target position, which setScrollPosition
 * applies after refreshing the ranges, so the bar clamps against current limits. Vertical line and
 * page steps may also be animated: the rows involved are drawn once into a picture, shown over
 * timed frames while the real position has already changed.
 */
#include "listview/ImgListCtrl.h"

#include "listview/RectEdges.h"

#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace glyphmason::listview {

namespace {

// A horizontal line step, in pixels.
constexpr int horizontalLine = 5;
// The wheel's delta for one notch.
constexpr int wheelNotch = 120;

// Positions run from 0 to maximum - page + 1 (to the maximum itself for a page of 0).
void applyRange(QScrollBar& bar, const ScrollRange& range, int lineStep) {
    // A maximum of 0 leaves only position 0, and an as-needed bar then hides. With maximum 220 and
    // page 100 the last position is 121.
    bar.setRange(0, std::max(0, range.maximum - std::max(range.page, 1) + 1));
    bar.setPageStep(range.page);
    bar.setSingleStep(lineStep);
}

} // namespace

void ImgListCtrl::refreshScrollBars() {
    totalWidth_ = 0;
    for (const itemlist::ListColumn& column : model_.columns()) {
        totalWidth_ += column.width;
    }
    updateScrollRanges(ScrollBars::Both);
}

// Each axis is tested by excluding the other, so Both passes the two tests. An axis whose switch
// is off keeps its last range.
void ImgListCtrl::updateScrollRanges(ScrollBars bars) {
    if (bars != ScrollBars::Horizontal) {
        setVerticalScrollBarPolicy(switches.showVScroll ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        if (switches.showVScroll) {
            int maximum = viewTop() + model_.itemCount() * rowHeight_;
            const int page = std::max(0, clientHeight() - viewTop());
            // True when header and rows fit the client height. Ten rows of 20 below a top of 20
            // make 220; a height of 120 leaves a page of 100, so the range stays.
            if (page + viewTop() >= maximum) {
                maximum = 0;
            }
            verticalRange_ = {maximum, page};
            applyRange(*verticalScrollBar(), verticalRange_, rowHeight_);
        }
    }
    if (bars != ScrollBars::Vertical) {
        setHorizontalScrollBarPolicy(switches.showHScroll ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        if (switches.showHScroll) {
            const int page = clientWidth();
            const int maximum = page >= totalWidth_ - 1 ? 0 : totalWidth_ - 1;
            horizontalRange_ = {maximum, page};
            applyRange(*horizontalScrollBar(), horizontalRange_, horizontalLine);
            // resizeStep reads this flag to decide whether a shrinking column needs its timer.
            hScrollShown_ = page < maximum;
        }
    }
}

// Ranges go first because setValue clamps to the range the bar has at that moment. A negative
// position only refreshes them.
void ImgListCtrl::setScrollPosition(ScrollBars bars, int position) {
    updateScrollRanges(bars);
    if (position < 0) {
        return;
    }
    if (bars != ScrollBars::Horizontal) {
        verticalScrollBar()->setValue(position);
    }
    if (bars != ScrollBars::Vertical) {
        horizontalScrollBar()->setValue(position);
    }
}

ScrollRange ImgListCtrl::scrollRange(Qt::Orientation orientation) const {
    return orientation == Qt::Vertical ? verticalRange_ : horizontalRange_;
}

void ImgListCtrl::verticalScroll(ScrollRequest request) {
    takeFocusFromEditor();
    hideTitleTip(true);

    const int position = scrollY();
    const int viewHeight = clientHeight() - viewTop();
    int target = 0;
    bool animated = false;
    switch (request) {
    case ScrollRequest::LineUp:
        target = std::max(0, position - rowHeight_);
        animated = true;
        break;
    case ScrollRequest::LineDown:
        target = position + rowHeight_;
        animated = true;
        break;
    case ScrollRequest::PageUp:
        target = std::max(0, position - viewHeight);
        animated = true;
        break;
    case ScrollRequest::PageDown:
        target = position + viewHeight;
        animated = true;
        break;
    case ScrollRequest::Top:
        target = 0;
        break;
    case ScrollRequest::Bottom:
        target = model_.itemCount() * rowHeight_;
        break;
    case ScrollRequest::ThumbPosition:
    case ScrollRequest::ThumbTrack:
        // The slider has moved by now but the bar's value has not, so sliderPosition() tells where
        // the user has dragged to.
        target = verticalScrollBar()->sliderPosition();
        if (target == position) {
            return;
        }
        break;
    case ScrollRequest::EndScroll:
        smoothScroll_.busy = false;
        return;
    }

    // Taken before the move, as the animation needs the first row on either side of it.
    const int oldFirstRow = firstRow();
    setScrollPosition(ScrollBars::Vertical, target);
    // While busy is set, as with a bar button held down, further steps jump straight to their
    // target and end the animation.
    if (animated && switches.smoothScroll && !smoothScroll_.busy) {
        smoothScroll_.busy = startSmoothScroll(oldFirstRow, firstRow());
        if (smoothScroll_.busy) {
            return;
        }
    }
    stopSmoothScroll();
    viewport()->update();
}

void ImgListCtrl::horizontalScroll(ScrollRequest request) {
    // The animation's picture was drawn for the present horizontal offset, so it ends before that
    // changes.
    stopSmoothScroll();
    takeFocusFromEditor();
    hideTitleTip(true);

    const int position = scrollX();
    // This is -1 without columns, which setScrollPosition takes as no move. With columns of 300 in
    // a view of 200, a step right from 98 aims at 103 and the bar caps it at 100.
    const int last = totalWidth_ - 1;
    int target = 0;
    switch (request) {
    case ScrollRequest::LineLeft:
        target = std::max(0, position - horizontalLine);
        break;
    case ScrollRequest::LineRight:
        target = std::min(position + horizontalLine, last);
        break;
    case ScrollRequest::PageLeft:
        target = std::max(0, position - clientWidth());
        break;
    case ScrollRequest::PageRight:
        target = std::min(position + clientWidth(), last);
        break;
    case ScrollRequest::Left:
        target = 0;
        break;
    case ScrollRequest::Right:
        target = last;
        break;
    case ScrollRequest::ThumbPosition:
    case ScrollRequest::ThumbTrack:
        target = horizontalScrollBar()->sliderPosition();
        if (target == position) {
            return;
        }
        break;
    case ScrollRequest::EndScroll:
        return;
    }
    setScrollPosition(ScrollBars::Horizontal, target);
    viewport()->update();
}

void ImgListCtrl::wheelScroll(int delta) {
    hideTitleTip(true);
    takeFocusFromEditor();
    // Less than a line's share of a notch scrolls nothing.
    const int lines = delta * wheelLines_ / wheelNotch;
    // A positive delta moves up. At three lines a notch and 20 pixels a row, 120 moves up by 60,
    // while a delta of 60 makes 1.5 lines, cut to one.
    int target = scrollY() - lines * rowHeight_;
    // Clamped here because setScrollPosition would ignore a negative target and the list would
    // stop short of its top: 40 - 60 becomes 0.
    if (lines > 0 && target <= 0) {
        target = 0;
    }
    setScrollPosition(ScrollBars::Vertical, target);
    viewport()->update();
}

void ImgListCtrl::onScrollBarAction(Qt::Orientation orientation, int action) {
    // The bar has moved its slider by its own rule; the request sets the position by the list's.
    ScrollRequest request = ScrollRequest::EndScroll;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        request = ScrollRequest::LineUp;
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        request = ScrollRequest::LineDown;
        break;
    case QAbstractSlider::SliderPageStepSub:
        request = ScrollRequest::PageUp;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        request = ScrollRequest::PageDown;
        break;
    case QAbstractSlider::SliderToMinimum:
        request = ScrollRequest::Top;
        break;
    case QAbstractSlider::SliderToMaximum:
        request = ScrollRequest::Bottom;
        break;
    case QAbstractSlider::SliderMove:
        request = ScrollRequest::ThumbTrack;
        break;
    default:
        return;
    }
    if (orientation == Qt::Vertical) {
        verticalScroll(request);
    } else {
        horizontalScroll(request);
    }
}

bool ImgListCtrl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == verticalScrollBar() || watched == horizontalScrollBar()) {
        if (event->type() == QEvent::Wheel) {
            // The wheel over either bar scrolls the rows, as over the list.
            wheelScroll(static_cast<QWheelEvent*>(event)->angleDelta().y());
            // Consumed, or the bar would scroll by its own wheel rule as well.
            return true;
        }
        // Only vertical scrolling has a busy flag to clear. The event still goes on to the bar,
        // which needs it to release its slider.
        if (event->type() == QEvent::MouseButtonRelease && watched == verticalScrollBar()) {
            // The gesture on the bar has ended.
            verticalScroll(ScrollRequest::EndScroll);
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

void ImgListCtrl::wheelEvent(QWheelEvent* event) {
    wheelScroll(event->angleDelta().y());
    event->accept();
}

void ImgListCtrl::resizeEvent(QResizeEvent* /*event*/) {
    // The running picture has the old client width and cannot serve the new size.
    stopSmoothScroll();
    takeFocusFromEditor();
    updateScrollRanges(ScrollBars::Both);
    viewport()->update();
}

// Returns false when the first row is unchanged, so the caller repaints directly. The picture
// starts at the smaller first row in either direction: from 3 to 5 with 6 rows in view it holds 8
// rows, 3 to 10.
bool ImgListCtrl::startSmoothScroll(int fromRow, int toRow) {
    if (fromRow == toRow) {
        return false;
    }
    const int rows = std::abs(toRow - fromRow);
    const int height = (rowsInView(true) + rows) * rowHeight_;
    QPixmap picture(clientWidth(), height);
    if (!picture.isNull()) {
        // The painter lives in this block so that it is finished before the picture is moved away.
        QPainter painter(&picture);
        const QRect clip(0, 0, picture.width(), picture.height());
        paintBackground(painter, clip);
        int top = 0;
        for (int row = std::min(fromRow, toRow); top < height && row < model_.itemCount(); ++row) {
            paintRow(painter, row, edgeRect(-scrollX(), top, totalWidth_ - 1, top + rowHeight_), clip);
            top += rowHeight_;
        }
    }
    smoothScroll_.begin(std::move(picture), rows, rowHeight_, fromRow < toRow);
    smoothScrollTimer_.start();
    smoothScrollFrame();
    return true;
}

void ImgListCtrl::smoothScrollFrame() {
    if (!smoothScroll_.advance()) {
        stopSmoothScroll();
        return;
    }
    viewport()->update(viewRect());
}

void ImgListCtrl::stopSmoothScroll() {
    // With nothing running this causes no repaint, so callers that changed the view must update it
    // themselves.
    if (!smoothScroll_.isRunning() && !smoothScrollTimer_.isActive()) {
        return;
    }
    smoothScrollTimer_.stop();
    smoothScroll_.end();
    // The final state, drawn normally.
    viewport()->update();
}

} // namespace glyphmason::listview
