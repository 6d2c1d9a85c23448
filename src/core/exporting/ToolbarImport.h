#pragma once

#include "imaging/Colour.h"
#include "session/UserDialogs.h"
#include "session/WorkingSet.h"

#include <optional>
#include <string>

namespace glyphmason::exporting {

// How an import ended; Cancelled is the command's chooser closed without a file, or the cutting
// cancelled part way.
enum class ImportStatus : int {
    Success = 1,
    Cancelled = 0,
    NotLoaded = -1,      // "Import toolbar failed (01)!"
    NoPicture = -2,      // "Import toolbar failed (02)!"
    InvalidToolbar = -3, // "Invalid toolbar found (03)!"
};

// Cuts the picture file at `path` into square PNG tiles beside it, "<title>-001.png" onwards, and adds
// every tile saved to the list. A horizontal strip is cut left to right into squares of its height, a
// vertical one top to bottom into squares of its width; anything else is refused. A picture without
// transparency of its own is keyed first: with `keyColour`, that colour without a question; without,
// the top-left pixel's colour, which the user is offered to change. Reports the outcome in a message.
[[nodiscard]] ImportStatus importToolbarFile(session::WorkingSet& workingSet, session::UserDialogs& dialogs,
                                             const std::string& path, std::optional<imaging::Rgb> keyColour);

} // namespace glyphmason::exporting
