/*
 * Runs the topng subcommand: loads the sources, has toPngCommand write the PNG files, and works
 * out which files resulted by listing the source folders before and after. runToPng owns the
 * RunReport that convertToPng fills, and hands it to noteReport and, with --json, to reportJson.
 * The first listing must precede the command, since a file counts as new by being absent from it.
 */
#include "cli/BatchDialogs.h"
#include "cli/CoreReport.h"
#include "cli/ExitStatus.h"
#include "cli/RunReport.h"
#include "cli/Sources.h"
#include "cli/Subcommands.h"
#include "commands/ToPngCommand.h"
#include "model/PictureFormats.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

namespace glyphmason::cli {

namespace {

// The files To PNG may write beside a source: "<width>-<height>[_<frame>]-<title>.png", which only
// the folder's listing can tell before the frames are read.
std::vector<std::string> pngFilesBeside(const session::WorkingSet& workingSet) {
    std::vector<std::string> paths;
    for (const model::ImageItem& item : workingSet.list.items()) {
        const model::PathParts source = model::splitPath(item.path);
        const std::string ending = "-" + source.title + ".png";
        // A folder that cannot be opened sets the error and yields an end iterator, so its item
        // adds no paths instead of throwing.
        std::error_code error;
        for (const auto& entry :
             std::filesystem::directory_iterator(source.drive + source.directory, error)) {
            const std::string name = entry.path().filename().string();
            // For the title "save" the ending is "-save.png": "16-16-save.png" passes, while
            // "old-save.png" fails on its first character.
            if (name.ends_with(ending) && !name.empty() && name.front() >= '0' && name.front() <= '9') {
                paths.push_back(entry.path().string());
            }
        }
    }
    return paths;
}

int convertToPng(const CommandLine& command, Console& console, RunReport& report) {
    session::WorkingSet workingSet;
    if (!loadSources(command.sources, workingSet, console)) {
        return exitFailure;
    }
    if (command.sources.size() == 1 && isWorkspacePath(command.sources.front())) {
        report.read.push_back(absolutePath(command.sources.front()));
    }
    for (const model::ImageItem& item : workingSet.list.items()) {
        report.read.push_back(item.path);
    }
    warnItemsWithoutPicture(workingSet, false, console);
    // Files already there are stamped before; those the run made are new in the listing after it.
    const std::vector<std::string> before = pngFilesBeside(workingSet);
    const OutputWatch existing(before);
    BatchDialogs dialogs;
    console.progress().stage("writing PNG files");
    commands::toPngCommand(workingSet, dialogs);
    console.progress().finish();
    // Comes before the loop below, which leaves out the paths found in report.notWritten.
    existing.collect(dialogs.unwrittenFiles(), report);
    const std::set<std::string> known(before.begin(), before.end());
    for (const std::string& path : pngFilesBeside(workingSet)) {
        const bool unwritten =
            std::any_of(report.notWritten.begin(), report.notWritten.end(),
                        [&path](const session::UnwrittenFile& file) { return file.path == path; });
        // A path listed before the run is not added here, even if the run wrote it again.
        if (!known.contains(path) && !unwritten) {
            report.written.push_back({path, stampOf(path).size, formatOfPath(path)});
        }
    }
    return reportCoreErrors(dialogs, command.sources.front(), "To PNG", console);
}

} // namespace

// Reports even when convertToPng stopped early, so the JSON output carries the failure status too.
int runToPng(const CommandLine& command, Console& console) {
    RunReport report;
    const int status = convertToPng(command, console, report);
    noteReport(report, console);
    if (command.json) {
        console.out() << reportJson("topng", status, report) << std::flush;
    }
    return status;
}

} // namespace glyphmason::cli
