#pragma once

#include "exporting/StripComposition.h"
#include "exporting/ToolbarOutputs.h"
#include "session/OptionControls.h"
#include "session/UserDialogs.h"
#include "session/WorkingSet.h"

#include <cstddef>
#include <string>
#include <vector>

namespace glyphmason::exporting {

// Composes the checked items into one horizontal strip of CX x CY cells and writes it to `target` in
// the format of its extension; with `writeCellFiles` every composed cell is also written beside it,
// named after the item's ID. `outputs` asks for more: several sizes, another layout, the disabled and
// hot strips and the manifests; its defaults write the one strip. Reads the options first and reports
// every outcome itself. 1 when the strip was written and the user chose to open it, 0 otherwise.
//
// With `missing` Stop, composing ends at the first checked item without a picture and nothing more is
// written or shown: the caller, given its position in `withoutPicture`, tells why.
int composeStrip(session::WorkingSet& workingSet, session::OptionControls& controls,
                 session::UserDialogs& dialogs, const std::string& target, bool writeCellFiles,
                 const ToolbarOutputs& outputs = {}, MissingPicture missing = MissingPicture::LeaveBackground,
                 std::vector<std::size_t>* withoutPicture = nullptr);

} // namespace glyphmason::exporting
