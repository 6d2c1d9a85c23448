#include "cli/BatchDialogs.h"
#include "cli/CoreReport.h"
#include "cli/Depfile.h"
#include "cli/ExitStatus.h"
#include "cli/ExportOutputs.h"
#include "cli/FixedOptionControls.h"
#include "cli/RunReport.h"
#include "cli/ScratchFolder.h"
#include "cli/Sources.h"
#include "cli/Subcommands.h"
#include "cli/Watch.h"
#include "exporting/StripComposer.h"
#include "exporting/StripComposition.h"
#include "imaging/FileReplacement.h"
#include "model/PictureFormats.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <vector>

namespace glyphmason::cli {

namespace {

// Says why a strip of so many cells cannot be written in the target's format, before the export
// fails with its own message; true when it can. Of several sizes the export writes those that fit and
// names each other one with its reason.
bool checkStripSize(const CommandLine& command, std::size_t cellCount, Console& console) {
    if (!command.strip.outputs.sizes.empty()) {
        return true;
    }
    const session::StripOptions& options = command.strip.options;
    exporting::StripSettings settings;
    settings.fit.width = int(options.cellWidth);
    settings.fit.height = int(options.cellHeight);
    settings.format = model::formatFromPath(command.target);
    if (settings.format == imaging::ImageFormat::None) {
        return true;
    }
    if (const std::optional<std::string> refusal = exporting::stripSizeRefusal(settings, cellCount)) {
        console.error(command.target, "Export failed: " + *refusal);
        return false;
    }
    return true;
}

// One export of the sources to the target; `report` gets what it read and wrote.
int exportOnce(const CommandLine& command, Console& console, RunReport& report) {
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
    report.read = exportInputs(command, workingSet);
    const OutputWatch outputs(exportOutputs(command, workingSet));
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
    outputs.collect(dialogs.unwrittenFiles(), report);
    if (picturesOnly && !withoutPicture.empty()) {
        // Every picture given must give its cell: each item stands for the source of its position.
        reportPictureNotDecoded(command.sources[withoutPicture.front()], console);
        return exitFailure;
    }
    return reportCoreErrors(dialogs, command.target, "Export", console);
}

// Written only after a whole successful export, as a compiler writes its own, so that a build tool
// never takes a failed export for an up-to-date one.
bool writeDepfile(const CommandLine& command, const RunReport& report, Console& console) {
    std::vector<std::string> targets;
    for (const WrittenFile& file : report.written) {
        targets.push_back(file.path);
    }
    if (targets.empty()) {
        // Nothing new was written: the outputs stand as they were, and so do their names.
        targets.push_back(command.target);
    }
    const std::string text = depfileText(targets, report.read);
    const imaging::WriteResult written = imaging::replaceFileContent(
        command.depfile, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    if (!written) {
        console.error(command.depfile, "the depfile cannot be written: " + written.reason());
        return false;
    }
    return true;
}

// An export with all it tells: the files named with --verbose, the JSON document, the depfile.
int exportAndReport(const CommandLine& command, Console& console, RunReport& report) {
    int status = exportOnce(command, console, report);
    noteReport(report, console);
    if (status == exitSuccess && !command.depfile.empty() && !writeDepfile(command, report, console)) {
        report.notWritten.push_back({command.depfile, "cannot be written"});
        status = exitFailure;
    }
    if (command.json) {
        console.out() << reportJson("export", status, report) << std::flush;
    }
    return status;
}

// "-o -": the strip is made in a folder of its own and copied to standard output once complete, so
// that a failed export writes nothing there.
int exportToStandardOutput(const CommandLine& command, Console& console) {
    const ScratchFolder scratch;
    if (!scratch) {
        console.error(std::string(standardStream), "no temporary folder for the strip: " + scratch.reason());
        return exitFailure;
    }
    CommandLine inScratch = command;
    const std::string format = command.standardOutputFormat.empty() ? "png" : command.standardOutputFormat;
    inScratch.target = scratch.path() + "/strip." + format;
    console.showPathAs(inScratch.target, std::string(standardStream));
    RunReport report;
    if (const int status = exportOnce(inScratch, console, report); status != exitSuccess) {
        return status;
    }
    std::ifstream strip(inScratch.target, std::ios::binary);
    console.out() << strip.rdbuf() << std::flush;
    if (!strip || !console.out()) {
        console.error(std::string(standardStream), "the strip cannot be written to standard output");
        return exitFailure;
    }
    return exitSuccess;
}

} // namespace

int runExport(const CommandLine& command, Console& console) {
    if (command.target == standardStream) {
        return exportToStandardOutput(command, console);
    }
    if (!command.watch) {
        RunReport report;
        return exportAndReport(command, console, report);
    }
    return watchAndBuild(console, [&](std::vector<std::string>& read) {
        const auto started = std::chrono::steady_clock::now();
        RunReport report;
        const int status = exportAndReport(command, console, report);
        const auto took =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
        const std::size_t written = report.written.size();
        console.line(std::string(status == exitSuccess ? "exported " : "export failed: ") + command.target +
                     ", " + std::to_string(written) + (written == 1 ? " file" : " files") + " written in " +
                     std::to_string(took.count()) + " ms");
        // A build that could not read its sources keeps the files of the last one watched, so that the
        // fix is seen.
        if (!report.read.empty()) {
            read = std::move(report.read);
        } else if (read.empty()) {
            for (const std::string& source : command.sources) {
                read.push_back(absolutePath(source));
            }
        }
        return status;
    });
}

} // namespace glyphmason::cli
