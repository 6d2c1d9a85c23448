#include "cli/BatchDialogs.h"
#include "cli/CoreReport.h"
#include "cli/ExitStatus.h"
#include "cli/ProgressView.h"
#include "cli/RunReport.h"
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

int cutTiles(const CommandLine& command, Console& console, RunReport& report) {
    const auto& strip = command.sources.front();
    const auto& workspacePath = command.target;
    session::WorkingSet workingSet;
    // The workspace is read before any tile is cut, so that one that cannot be read stops the run
    // with nothing written.
    if (!workspacePath.empty() && fileExists(workspacePath)) {
        if (!loadWorkspaceFile(workspacePath, WorkspaceUse::Whole, workingSet, console)) {
            return exitFailure;
        }
        report.read.push_back(absolutePath(workspacePath));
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
    report.read.push_back(absolutePath(strip));
    for (const session::UnwrittenFile& file : dialogs.unwrittenFiles()) {
        report.notWritten.push_back(file);
    }
    if (reportCoreErrors(dialogs, strip, "Import", console) != exitSuccess) {
        return exitFailure;
    }
    for (int i = firstTile; i < list.itemCount(); ++i) {
        const std::string& tile = list.items()[static_cast<std::size_t>(i)].path;
        report.written.push_back({tile, stampOf(tile).size, formatOfPath(tile)});
        if (!command.json) {
            console.out() << tile << '\n';
        }
    }
    if (!workspacePath.empty()) {
        if (!saveWorkspaceFile(workingSet, workspacePath, console)) {
            report.notWritten.push_back({absolutePath(workspacePath), "cannot be written"});
            return exitFailure;
        }
        report.written.push_back({absolutePath(workspacePath), stampOf(workspacePath).size, "jex"});
    }
    return exitSuccess;
}

} // namespace

int runImport(const CommandLine& command, Console& console) {
    RunReport report;
    const int status = cutTiles(command, console, report);
    noteReport(report, console);
    if (command.json) {
        console.out() << reportJson("import", status, report) << std::flush;
    }
    return status;
}

} // namespace glyphmason::cli
