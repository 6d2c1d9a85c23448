#include "cli/BatchDialogs.h"
#include "cli/CoreReport.h"
#include "cli/ExitStatus.h"
#include "cli/FixedOptionControls.h"
#include "cli/Sources.h"
#include "cli/Subcommands.h"
#include "exporting/StripComposer.h"
#include "exporting/StripComposition.h"
#include "model/PictureFormats.h"

#include <algorithm>

namespace glyphmason::cli {

namespace {

// Says why a strip of so many cells cannot be written in the target's format, before the export
// fails with its own message; true when it can.
bool checkStripSize(const CommandLine& command, std::size_t cellCount, Console& console) {
    const session::StripOptions& options = command.strip.options;
    exporting::StripSettings settings;
    settings.fit.width = int(options.cellWidth);
    settings.fit.height = int(options.cellHeight);
    settings.format = model::formatFromPath(command.target);
    if (settings.format == imaging::ImageFormat::None) {
        return true;
    }
    if (const std::optional<std::string> refusal = exporting::stripSizeRefusal(settings, cellCount)) {
        console.error(command.target, "Export failed! " + *refusal);
        return false;
    }
    return true;
}

} // namespace

int runExport(const CommandLine& command, Console& console) {
    // Each picture is one cell: a strip too large is refused before any is decoded.
    const bool picturesOnly = !(command.sources.size() == 1 && isWorkspacePath(command.sources.front()));
    if (picturesOnly && !checkStripSize(command, command.sources.size(), console)) {
        return exitFailure;
    }
    session::WorkingSet workingSet;
    if (!loadSources(command.sources, workingSet, console)) {
        return exitFailure;
    }
    warnItemsWithoutPicture(workingSet, true, console);
    const auto checked = std::count_if(workingSet.list.items().begin(), workingSet.list.items().end(),
                                       [](const model::ImageItem& item) { return item.checked; });
    if (!picturesOnly && !checkStripSize(command, std::size_t(checked), console)) {
        return exitFailure;
    }
    // The stored options start as the command line sets them.
    workingSet.options = command.strip.options;
    FixedOptionControls controls(command.strip);
    BatchDialogs dialogs;
    console.progress().stage("composing the strip");
    exporting::composeStrip(workingSet, controls, dialogs, command.target, command.strip.writeCellFiles,
                            command.strip.outputs);
    console.progress().finish();
    return reportCoreErrors(dialogs, command.target, "Export", console);
}

} // namespace glyphmason::cli
