#include "listview/SmoothScroll.h"

#include <algorithm>
#include <utility>

namespace glyphmason::listview {

namespace {

// The last pixels of the way go one at a time, from this many rows' worth of pixels.
constexpr int fewestFinalSteps = 4;
constexpr int mostFinalSteps = 8;

} // namespace

void SmoothScroll::begin(QPixmap picture, int rows, int rowHeight, bool down) {
    picture_ = std::move(picture);
    running_ = true;
    offset_ = rows * rowHeight;
    minimumStep_ = std::clamp(rows, fewestFinalSteps, mostFinalSteps);
    // At least one pixel, so that rows smaller than the final steps still come to an end.
    step_ = std::max(1, (offset_ - minimumStep_) / minimumStep_);
    down_ = down;
}

bool SmoothScroll::advance() {
    if (minimumStep_ < offset_) {
        offset_ -= step_;
        if (offset_ < step_) {
            offset_ = minimumStep_;
        }
    } else {
        offset_ -= 1;
    }
    if (picture_.isNull() || offset_ < 0) {
        end();
        return false;
    }
    return true;
}

void SmoothScroll::end() {
    picture_ = QPixmap();
    running_ = false;
}

int SmoothScroll::sourceY(int viewHeight) const {
    return down_ ? picture_.height() - viewHeight - offset_ : offset_;
}

} // namespace glyphmason::listview
