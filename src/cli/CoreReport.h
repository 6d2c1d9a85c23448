#pragma once

#include "cli/BatchDialogs.h"
#include "cli/Console.h"

#include <string>

namespace glyphmason::cli {

// Reports what the core told of a run about `file`, and gives the exit status that follows: each file
// it did not write as "PATH: OPERATION failed: CAUSE", then every error message it showed as an error
// about `file` (but for the one that only repeats a failed write of `file` itself). Any of them, and
// an option value the core refused, make the run a failure.
[[nodiscard]] int reportCoreErrors(const BatchDialogs& dialogs, const std::string& file,
                                   const std::string& operation, Console& console);

} // namespace glyphmason::cli
