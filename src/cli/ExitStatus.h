#pragma once

namespace glyphmason::cli {

// The program's exit statuses.
enum ExitStatus : int {
    exitSuccess = 0,
    exitFailure = 1,
    exitUsage = 2,
};

} // namespace glyphmason::cli
