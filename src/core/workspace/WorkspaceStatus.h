#pragma once

#include <string>

namespace glyphmason::workspace {

// How a save ended. The first four come from building the stream; NotWritten is a cancelled chooser or
// a file that could not be created or fully written, which the user is not told about.
enum class SaveStatus { Success, ItemFailed, RedoFailed, UndoFailed, NotWritten };

// How a load ended. NotRead (a cancelled chooser, or no readable file) and Cancelled (stopped by the user
// while the items were rebuilt) change nothing; HistoryFailed leaves the failing history empty; none of
// the three is told to the user.
enum class LoadStatus {
    Success,
    BadMagicLength,
    BadMagic,
    BadVersion,
    ItemFailed,
    HistoryFailed,
    NotRead,
    Cancelled
};

// The message the user is shown, empty for the silent outcomes.
[[nodiscard]] std::string messageFor(SaveStatus status);
[[nodiscard]] std::string messageFor(LoadStatus status);

} // namespace glyphmason::workspace
