/*
 * Runs topng: loads the sources, warns of items without a picture, whether checked or not, and
 * lets the core write the files. Progress is finished before the errors gathered by the dialogs
 * become the exit status.
 */
#include "cli/BatchDialogs.h"
#include "cli/CoreReport.h"
#include "cli/ExitStatus.h"
#include "cli/Sources.h"
#include "cli/Subcommands.h"
#include "commands/ToPngCommand.h"

namespace glyphmason::cli {

int runToPng(const CommandLine& command, Console& console) {
    session::WorkingSet workingSet;
    if (!loadSources(command.sources, workingSet, console)) {
        return exitFailure;
    }
    warnItemsWithoutPicture(workingSet, false, console);
    BatchDialogs dialogs;
    console.progress().stage("writing PNG files");
    commands::toPngCommand(workingSet, dialogs);
    console.progress().finish();
    return reportCoreErrors(dialogs, command.sources.front(), "To PNG", console);
}

} // namespace glyphmason::cli
