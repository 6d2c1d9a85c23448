/*
 * Writes error and warning lines to the stream that the progress line also uses, ending an open
 * progress line first so that each message starts on its own line.
 */
#include "cli/Console.h"

#include "cli/Usage.h"

namespace glyphmason::cli {

Console::Console(std::ostream& out, std::ostream& err, bool errIsTerminal)
    : out_(out), err_(err), progress_(err, errIsTerminal) {}

void Console::error(const std::string& subject, const std::string& cause) {
    progress_.finish();
    err_ << programName << ": " << subject << ": " << cause << '\n';
}

void Console::warning(const std::string& subject, const std::string& cause) {
    progress_.finish();
    err_ << programName << ": warning: " << subject << ": " << cause << '\n';
}

} // namespace glyphmason::cli
