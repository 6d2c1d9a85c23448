#include "cli/BatchDialogs.h"
#include "cli/CoreReport.h"
#include "cli/ExitStatus.h"
#include "cli/FixedOptionControls.h"
#include "cli/Sources.h"
#include "cli/Subcommands.h"
#include "exporting/StripComposer.h"

#include <vector>

namespace glyphmason::cli {

int runExport(const CommandLine& command, Console& console) {
    session::WorkingSet workingSet;
    // Pictures given one by one are decoded as the strip is composed, each dropped once its cell is
    // mixed; a workspace's items are complete when it has been read.
    const bool fromWorkspace = command.sources.size() == 1 && isWorkspacePath(command.sources.front());
    if (!loadSources(command.sources, workingSet, console, PictureLoading::WhenUsed)) {
        return exitFailure;
    }
    if (fromWorkspace) {
        warnItemsWithoutPicture(workingSet, true, console);
    }
    // The stored options start as the command line sets them, so that the options the reading skips
    // after a rejected value keep what was asked for.
    workingSet.options = command.strip.options;
    FixedOptionControls controls(command.strip);
    BatchDialogs dialogs;
    console.progress().stage("composing the strip");
    std::vector<std::size_t> withoutPicture;
    exporting::composeStrip(workingSet, controls, dialogs, command.target, command.strip.writeCellFiles,
                            fromWorkspace ? exporting::MissingPicture::LeaveBackground
                                          : exporting::MissingPicture::Stop,
                            &withoutPicture);
    console.progress().finish();
    reportRejectedOptions(dialogs, workingSet.options, console);
    if (!fromWorkspace && !withoutPicture.empty()) {
        // Every picture given must give its cell: each item stands for the source of its position.
        reportPictureNotDecoded(command.sources[withoutPicture.front()], console);
        return exitFailure;
    }
    return reportCoreErrors(dialogs, command.target, console);
}

} // namespace glyphmason::cli
