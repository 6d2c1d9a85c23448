#pragma once

#include "session/UserDialogs.h"
#include "session/WorkingSet.h"

namespace glyphmason::commands {

// Paths this long or longer do not fit the chooser's buffer; the first of them ends the Add loop.
inline constexpr std::size_t maxPathLength = 260;

// The Add command: the multi-selection chooser with the picture filter, then every chosen file added in
// the order the chooser gives them. Gives the number of items added.
int addFilesCommand(session::WorkingSet& workingSet, session::UserDialogs& dialogs);

} // namespace glyphmason::commands
