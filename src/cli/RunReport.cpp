/*
 * Gathers what a run read and wrote and renders it as JSON or as console notes. OutputWatch finds
 * the written files by comparing stamps from before and after the run, so it must be constructed
 * before the first output is touched and collected after the last.
 */
#include "cli/RunReport.h"

#include "cli/Console.h"
#include "cli/InfoFields.h"
#include "model/PictureFormats.h"

#include <algorithm>
#include <set>

namespace glyphmason::cli {

// before_[i] belongs to paths_[i]; collect() relies on both having the same order and length.
OutputWatch::OutputWatch(std::vector<std::string> paths) : paths_(std::move(paths)) {
    before_.reserve(paths_.size());
    for (const std::string& path : paths_) {
        before_.push_back(stampOf(path));
    }
}

void OutputWatch::collect(const std::vector<session::UnwrittenFile>& unwritten, RunReport& report) const {
    std::set<std::string> unwrittenPaths;
    for (const session::UnwrittenFile& file : unwritten) {
        unwrittenPaths.insert(file.path);
        report.notWritten.push_back(file);
    }
    for (std::size_t i = 0; i < paths_.size(); ++i) {
        // Paths are matched as plain text, so a reported file is recognised only when spelled as
        // it was given to the constructor.
        if (unwrittenPaths.contains(paths_[i])) {
            continue;
        }
        const FileStamp after = stampOf(paths_[i]);
        // An output that did not exist before has a default stamp, so its mere appearance counts
        // as a change; one that was removed is not listed.
        if (after.exists && after != before_[i]) {
            report.written.push_back({paths_[i], after.size, formatOfPath(paths_[i])});
        }
    }
}

std::string formatOfPath(const std::string& path) {
    std::string extension = model::splitPath(path).extension;
    if (extension.starts_with('.')) {
        extension.erase(0, 1);
    }
    // Only A to Z are changed, whatever the locale: "JPeG" becomes "jpeg", and bytes beyond ASCII
    // stay.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return extension;
}

std::string reportJson(const std::string& command, int status, const RunReport& report) {
    std::string text =
        "{\"command\":" + jsonString(command) + ",\"status\":" + std::to_string(status) + ",\"read\":[";
    for (std::size_t i = 0; i < report.read.size(); ++i) {
        text += (i > 0 ? "," : "") + jsonString(report.read[i]);
    }
    text += "],\"written\":[";
    for (std::size_t i = 0; i < report.written.size(); ++i) {
        const WrittenFile& file = report.written[i];
        // The first operand is made a std::string because two string literals cannot be joined
        // with +.
        text += std::string(i > 0 ? "," : "") + "{\"path\":" + jsonString(file.path) +
                ",\"size\":" + std::to_string(file.size) + ",\"format\":" + jsonString(file.format) + "}";
    }
    text += "],\"not_written\":[";
    for (std::size_t i = 0; i < report.notWritten.size(); ++i) {
        const session::UnwrittenFile& file = report.notWritten[i];
        text += std::string(i > 0 ? "," : "") + "{\"path\":" + jsonString(file.path) +
                ",\"reason\":" + jsonString(file.cause) + "}";
    }
    return text + "]}\n";
}

void noteReport(const RunReport& report, Console& console) {
    for (const std::string& path : report.read) {
        console.note(path, "read");
    }
    for (const WrittenFile& file : report.written) {
        console.note(file.path, "written, " + std::to_string(file.size) + " bytes");
    }
}

} // namespace glyphmason::cli
