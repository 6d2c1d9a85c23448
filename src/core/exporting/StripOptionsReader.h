#pragma once

#include "session/OptionControls.h"
#include "session/UserDialogs.h"
#include "session/WorkingSet.h"

#include <functional>

namespace glyphmason::exporting {

// Accepted ranges of the number boxes.
inline constexpr unsigned minCellSize = 16;
inline constexpr unsigned maxCellSize = 256;
inline constexpr unsigned minBitsPerPixel = 8;
inline constexpr unsigned maxBitsPerPixel = 32;
// Below the range, the depths of the classic 16-colour and monochrome toolbars are accepted too.
[[nodiscard]] constexpr bool isAcceptedBitsPerPixel(unsigned bitsPerPixel) {
    return bitsPerPixel == 1 || bitsPerPixel == 4 ||
           (bitsPerPixel >= minBitsPerPixel && bitsPerPixel <= maxBitsPerPixel);
}

// Reads the option controls into the stored options in this order: "Auto center", "Auto resize", CX,
// CY, BPP, "Transparent". A box that holds no number (stored as 0) or a number out of range (stored as
// typed) beeps, takes the focus and ends the reading; the options after it keep their stored values.
// True when every number was accepted.
[[nodiscard]] bool readStripOptions(session::OptionControls& controls, session::UserDialogs& dialogs,
                                    session::StripOptions& options);

// The same reading, with `rejected` told the number of the box that ended it instead of the beep and
// the focus move: what an export would read, taken without disturbing the user.
[[nodiscard]] bool readStripOptions(session::OptionControls& controls, session::StripOptions& options,
                                    const std::function<void(int controlId)>& rejected);

} // namespace glyphmason::exporting
