#include "cli/BatchDialogs.h"
#include "cli/CoreReport.h"
#include "cli/ExitStatus.h"
#include "cli/FixedOptionControls.h"
#include "cli/Sources.h"
#include "cli/Subcommands.h"
#include "exporting/StripComposer.h"

namespace glyphmason::cli {

int runExport(const CommandLine& command, Console& console) {
    session::WorkingSet workingSet;
    if (!loadSources(command.sources, workingSet, console)) {
        return exitFailure;
    }
    warnItemsWithoutPicture(workingSet, true, console);
    // The stored options start as the command line sets them.
    workingSet.options = command.strip.options;
    FixedOptionControls controls(command.strip);
    BatchDialogs dialogs;
    console.progress().stage("composing the strip");
    exporting::composeStrip(workingSet, controls, dialogs, command.target, command.strip.writeCellFiles);
    console.progress().finish();
    return reportCoreErrors(dialogs, command.target, "Export", console);
}

} // namespace glyphmason::cli
