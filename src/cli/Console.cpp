/*
 * Writes messages to the error stream, finishing the progress display first because both share
 * that stream, and swaps an aliased path for its display name in errors, warnings and notes.
 */
#include "cli/Console.h"

#include "cli/Usage.h"

namespace glyphmason::cli {

// Quiet overrides whatever progress style was asked for. Both streams are held by reference and
// must outlive the console.
Console::Console(std::ostream& out, std::ostream& err, ProgressStyle progress, bool quiet, bool verbose)
    : out_(out), err_(err), progress_(err, quiet ? ProgressStyle::None : progress), quiet_(quiet),
      verbose_(verbose) {}

void Console::error(const std::string& subject, const std::string& cause) {
    progress_.finish();
    err_ << programName << ": " << shown(subject) << ": " << cause << '\n';
}

void Console::warning(const std::string& subject, const std::string& cause) {
    if (quiet_) {
        return;
    }
    progress_.finish();
    err_ << programName << ": warning: " << shown(subject) << ": " << cause << '\n';
}

void Console::note(const std::string& subject, const std::string& text) {
    if (!verbose_) {
        return;
    }
    progress_.finish();
    err_ << programName << ": " << shown(subject) << ": " << text << '\n';
}

// Holds one alias at a time: a later call replaces it, and an empty path turns it off.
void Console::showPathAs(std::string path, std::string shownAs) {
    aliasedPath_ = std::move(path);
    alias_ = std::move(shownAs);
}

const std::string& Console::shown(const std::string& subject) const {
    return !aliasedPath_.empty() && subject == aliasedPath_ ? alias_ : subject;
}

// Ignores both quiet and verbose, and flushes so that the line shows at once.
void Console::line(const std::string& text) {
    progress_.finish();
    err_ << programName << ": " << text << '\n' << std::flush;
}

} // namespace glyphmason::cli
