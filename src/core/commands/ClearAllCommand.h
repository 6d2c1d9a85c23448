#pragma once

#include "session/UserDialogs.h"
#include "session/WorkingSet.h"

namespace glyphmason::commands {

// "&Clear all": once unsaved work is saved or given up (askAboutUnsavedWork), empties the list and its
// selection; the empty list is then the state nothing has changed from. Cancel leaves everything.
void clearAllCommand(session::WorkingSet& workingSet, session::UserDialogs& dialogs);

} // namespace glyphmason::commands
