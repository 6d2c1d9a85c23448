#pragma once

namespace glyphmason::listview {

// Which scroll bar a position is set on.
enum class ScrollBars {
    Horizontal,
    Vertical,
    Both,
};

// What a scroll request asks for, with the window system's scroll-bar codes; the horizontal names
// share the vertical codes.
enum class ScrollRequest : int {
    LineUp = 0,
    LineDown = 1,
    PageUp = 2,
    PageDown = 3,
    ThumbPosition = 4,
    ThumbTrack = 5,
    Top = 6,
    Bottom = 7,
    EndScroll = 8,
    LineLeft = LineUp,
    LineRight = LineDown,
    PageLeft = PageUp,
    PageRight = PageDown,
    Left = Top,
    Right = Bottom,
};

// A scroll bar's range as the list computes it: positions run from 0 to maximum - page + 1.
struct ScrollRange {
    int maximum = 0;
    int page = 0;
};

} // namespace glyphmason::listview
