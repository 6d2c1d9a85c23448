#pragma once

#include "cli/BatchDialogs.h"
#include "cli/Console.h"
#include "session/WorkingSet.h"

#include <string>

namespace glyphmason::cli {

// Reports every error message the core showed as an error about `file`; the exit status that follows.
[[nodiscard]] int reportCoreErrors(const BatchDialogs& dialogs, const std::string& file, Console& console);

// Warns of each option value the export's reading rejected (the window's beep); composition went on
// with the value.
void reportRejectedOptions(const BatchDialogs& dialogs, const session::StripOptions& options,
                           Console& console);

} // namespace glyphmason::cli
