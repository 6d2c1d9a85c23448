#pragma once

#include "session/UserDialogs.h"
#include "session/WorkingSet.h"

namespace glyphmason::commands {

// The "To PNG" command: under the wait cursor, the source file of every item, read again from disk,
// is written as PNG beside it, one file per frame, named after the picture's size, each with its
// transparency key. Files that cannot be read or written are passed over without a message.
void toPngCommand(session::WorkingSet& workingSet, session::UserDialogs& dialogs);

} // namespace glyphmason::commands
