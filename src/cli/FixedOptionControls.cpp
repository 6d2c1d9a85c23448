/*
 * Answers queries by control identifier from the stored settings: a set box reads as 1, a cleared
 * one as 0.
 */
#include "cli/FixedOptionControls.h"

namespace glyphmason::cli {

int FixedOptionControls::checkState(int controlId) {
    const auto& options = settings_.options;
    switch (controlId) {
    case session::autoResizeBox:
        return options.autoResize;
    case session::autoCenterBox:
        return options.autoCenter;
    case session::transparentBox:
        return options.transparent;
    default:
        return 0;
    }
}

std::optional<unsigned> FixedOptionControls::unsignedNumber(int controlId) {
    const auto& options = settings_.options;
    switch (controlId) {
    case session::cellWidthBox:
        return options.cellWidth;
    case session::cellHeightBox:
        return options.cellHeight;
    case session::bitsPerPixelBox:
        return options.bitsPerPixel;
    default:
        // An empty result marks an identifier with no number here, which a caller can tell apart
        // from an option set to 0.
        return std::nullopt;
    }
}

} // namespace glyphmason::cli
