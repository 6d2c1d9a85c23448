#pragma once

namespace glyphmason::listview {

// The list's switches that only drawing, scrolling and the header read; the selection rules stay with
// the model.
struct ListSwitches {
    // The header row is drawn, hit-tested and reserved at the top.
    bool showHeader = true;
    // The header and the selection in the visual-style look; the flat look otherwise.
    bool useThemes = true;
    bool showHScroll = true;
    bool showVScroll = true;
    // Line and page steps of the scroll bars are animated.
    bool smoothScroll = true;
};

} // namespace glyphmason::listview
