#pragma once

#include "exporting/ToolbarOutputs.h"
#include "session/OptionControls.h"
#include "session/UserDialogs.h"
#include "session/WorkingSet.h"

#include <string>

namespace glyphmason::exporting {

// Composes the checked items into one horizontal strip of CX x CY cells and writes it to `target` in
// the format of its extension; with `writeCellFiles` every composed cell is also written beside it,
// named after the item's ID. `outputs` asks for more: several sizes, another layout, the disabled and
// hot strips and the manifests; its defaults write the one strip. Reads the options first and reports
// every outcome itself. 1 when the strip was written and the user chose to open it, 0 otherwise.
int composeStrip(session::WorkingSet& workingSet, session::OptionControls& controls,
                 session::UserDialogs& dialogs, const std::string& target, bool writeCellFiles,
                 const ToolbarOutputs& outputs = {});

} // namespace glyphmason::exporting
