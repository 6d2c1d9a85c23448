#include "cli/CoreReport.h"

#include "cli/ExitStatus.h"

#include <algorithm>

namespace glyphmason::cli {

int reportCoreErrors(const BatchDialogs& dialogs, const std::string& file, const std::string& operation,
                     Console& console) {
    const auto& unwritten = dialogs.unwrittenFiles();
    for (const auto& each : unwritten) {
        console.error(each.path, operation + " failed: " + each.cause);
    }
    const bool fileUnwritten =
        std::any_of(unwritten.begin(), unwritten.end(),
                    [&file](const session::UnwrittenFile& each) { return each.path == file; });
    const auto errors = dialogs.errors();
    // The error that follows a failed write of `file` says less than the cause already reported.
    if (!fileUnwritten || errors.size() != 1) {
        // A second line names a file and its cause for the window; each such file is reported above.
        for (const auto& text : errors) {
            console.error(file, text.substr(0, text.find('\n')));
        }
    }
    // The command line refuses option values before the run; should the core refuse one all the
    // same, nothing was written.
    if (!dialogs.rejectedControls().empty()) {
        console.error(file, "an option value was refused, so nothing was written");
    }
    return errors.empty() && unwritten.empty() && dialogs.rejectedControls().empty() ? exitSuccess
                                                                                     : exitFailure;
}

} // namespace glyphmason::cli
