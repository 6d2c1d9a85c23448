#include "cli/BatchDialogs.h"
#include "cli/CoreReport.h"
#include "cli/ExitStatus.h"
#include "cli/ProgressView.h"
#include "cli/Sources.h"
#include "cli/Subcommands.h"
#include "exporting/ToolbarImport.h"
#include "imaging/FileReplacement.h"

namespace glyphmason::cli {

namespace {

// The cell size given for the cut; one side alone gives square cells.
std::optional<exporting::CellSize> importCell(const CommandLine& command) {
    const auto& width = command.importCellWidth;
    const auto& height = command.importCellHeight;
    if (!width && !height) {
        return std::nullopt;
    }
    return exporting::CellSize{int(width.value_or(*height)), int(height.value_or(*width))};
}

} // namespace

int runImport(const CommandLine& command, Console& console) {
    const auto& strip = command.sources.front();
    const auto& workspacePath = command.target;
    session::WorkingSet workingSet;
    // The workspace is read before any tile is cut, so that one that cannot be read stops the run
    // with nothing written.
    if (!workspacePath.empty() && fileExists(workspacePath) &&
        !loadWorkspaceFile(workspacePath, WorkspaceUse::Whole, workingSet, console)) {
        return exitFailure;
    }
    // Whatever the extension, a picture that cannot be opened is reported by the import itself.
    if (!checkFileExists(strip, console)) {
        return exitFailure;
    }
    // Tiles are cut only when the workspace they go into can be written afterwards.
    if (!workspacePath.empty()) {
        if (const imaging::WriteResult writable = imaging::probeReplacement(workspacePath); !writable) {
            console.error(workspacePath, "the workspace cannot be written: " + writable.reason());
            return exitFailure;
        }
    }

    auto& list = workingSet.list;
    const int firstTile = list.itemCount();
    BatchDialogs dialogs;
    {
        ProgressView view(list, console.progress(), "cutting tiles");
        // Every failure shows its message, which reportCoreErrors turns into the exit status.
        static_cast<void>(exporting::importToolbarFile(workingSet, dialogs, absolutePath(strip), command.key,
                                                       command.strip.outputs.layout, importCell(command)));
    }
    console.progress().finish();
    if (reportCoreErrors(dialogs, strip, "Import", console) != exitSuccess) {
        return exitFailure;
    }
    for (int i = firstTile; i < list.itemCount(); ++i) {
        console.out() << list.items()[static_cast<std::size_t>(i)].path << '\n';
    }
    if (!workspacePath.empty() && !saveWorkspaceFile(workingSet, workspacePath, console)) {
        return exitFailure;
    }
    return exitSuccess;
}

} // namespace glyphmason::cli
