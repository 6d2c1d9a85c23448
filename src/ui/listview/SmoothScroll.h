#pragma once

#include <QPixmap>

namespace glyphmason::listview {

// The animation of a vertical line or page step: a picture of every row between the old and the new
// first row, of which each frame shows a slice that is `offset` pixels short of the end position.
// The offset shrinks fast at first and by single pixels at the end.
class SmoothScroll {
public:
    // Starts an animation over `rows` rows (at least 1) of `rowHeight` pixels, downwards or upwards.
    // `picture` holds the rows from the upper of the two first rows on, one after the other.
    void begin(QPixmap picture, int rows, int rowHeight, bool down);
    // Moves on one frame. False when the animation is over: there is no picture or the offset has
    // passed 0; the animation is then ended.
    bool advance();
    void end();

    [[nodiscard]] bool isRunning() const { return running_; }
    [[nodiscard]] int offset() const { return offset_; }
    [[nodiscard]] int step() const { return step_; }
    [[nodiscard]] int minimumStep() const { return minimumStep_; }
    [[nodiscard]] bool isDown() const { return down_; }
    [[nodiscard]] const QPixmap& picture() const { return picture_; }
    // The top of the slice to show, for a view `viewHeight` pixels high (whole rows, partial ones
    // counted).
    [[nodiscard]] int sourceY(int viewHeight) const;

    // Set while a scroll-bar gesture animates; a further step then jumps instead.
    bool busy = false;

private:
    QPixmap picture_;
    bool running_ = false;
    int offset_ = 0;
    int step_ = 0;
    int minimumStep_ = 0;
    bool down_ = false;
};

} // namespace glyphmason::listview
