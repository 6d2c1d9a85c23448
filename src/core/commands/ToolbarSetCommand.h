#pragma once

#include "exporting/StripLayout.h"
#include "exporting/ToolbarOutputs.h"
#include "session/OptionControls.h"
#include "session/UserDialogs.h"
#include "session/WorkingSet.h"

#include <optional>
#include <string>

namespace glyphmason::commands {

// What the window's "Export toolbar set ..." is asked for; the window keeps it for the run (the
// workspace file does not carry it).
struct ToolbarSetChoice {
    // As typed: "16,24,32,48" or "16x24"; empty for the one size CX x CY.
    std::string sizes;
    exporting::StripLayout layout;
    bool cellFiles = false;
    bool disabled = false;
    bool hot = false;
    // Written beside the strip under its title: ".json", ".h", ".rc".
    bool manifest = false;
    bool header = false;
    bool resource = false;

    friend bool operator==(const ToolbarSetChoice&, const ToolbarSetChoice&) = default;
};

// The outputs of the choice for a strip written to `target`; nothing when the sizes are not a list of
// sizes.
[[nodiscard]] std::optional<exporting::ToolbarOutputs> outputsFor(const ToolbarSetChoice& choice,
                                                                  const std::string& target);

// Checks the sizes (a wrong one is reported and ends the command), asks for the target file with the
// export's chooser and composes everything the choice asks for. Cancelling the chooser ends it silently.
void toolbarSetCommand(session::WorkingSet& workingSet, session::OptionControls& controls,
                       session::UserDialogs& dialogs, const ToolbarSetChoice& choice);

} // namespace glyphmason::commands
