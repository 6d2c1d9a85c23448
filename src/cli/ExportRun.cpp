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
#include <vector>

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
    // Pictures given one by one are decoded as the strip is composed, each dropped once its cell is
    // mixed; a workspace's items are complete when it has been read.
    if (!loadSources(command.sources, workingSet, console, PictureLoading::WhenUsed)) {
        return exitFailure;
    }
    if (!picturesOnly) {
        warnItemsWithoutPicture(workingSet, true, console);
        const auto checked = std::count_if(workingSet.list.items().begin(), workingSet.list.items().end(),
                                           [](const model::ImageItem& item) { return item.checked; });
        if (!checkStripSize(command, std::size_t(checked), console)) {
            return exitFailure;
        }
    }
    // The stored options start as the command line sets them.
    workingSet.options = command.strip.options;
    FixedOptionControls controls(command.strip);
    BatchDialogs dialogs;
    console.progress().stage("composing the strip");
    std::vector<std::size_t> withoutPicture;
    exporting::composeStrip(
        workingSet, controls, dialogs, command.target, command.strip.writeCellFiles, command.strip.outputs,
        picturesOnly ? exporting::MissingPicture::Stop : exporting::MissingPicture::LeaveBackground,
        &withoutPicture);
    console.progress().finish();
    if (picturesOnly && !withoutPicture.empty()) {
        // Every picture given must give its cell: each item stands for the source of its position.
        reportPictureNotDecoded(command.sources[withoutPicture.front()], console);
        return exitFailure;
    }
    return reportCoreErrors(dialogs, command.target, "Export", console);
}

} // namespace glyphmason::cli
