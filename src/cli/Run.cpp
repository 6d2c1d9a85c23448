/*
 * Takes a command line from its arguments to an exit status. Help, completion, version and usage
 * errors are answered straight from the parser's outcome, before standard input is touched. For a
 * real run the order matters: the file list is expanded first, then the process-wide picture
 * budgets and job limit are set, and only then does the subcommand start. Standard exceptions that
 * leave the subcommand end here as an error message and a failure status.
 */
#include "cli/Run.h"

#include "cli/CommandLine.h"
#include "cli/Completion.h"
#include "cli/Console.h"
#include "cli/ExitStatus.h"
#include "cli/Subcommands.h"
#include "cli/Usage.h"
#include "cli/Watch.h"
#include "imaging/PictureLimits.h"
#include "parallel/JobCount.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <new>

namespace glyphmason::cli {

namespace {

int runSubcommand(const CommandLine& command, Console& console) {
    switch (command.subcommand) {
    case Subcommand::Export:
        return runExport(command, console);
    case Subcommand::Import:
        return runImport(command, console);
    case Subcommand::ToPng:
        return runToPng(command, console);
    case Subcommand::New:
        return runNew(command, console);
    case Subcommand::Info:
        return runInfo(command, console);
    }
    // Reached only by a value outside the cases above, each of which returns.
    return exitUsage;
}

// Puts the paths read from `in`, one a line, in the place of "-" among the sources. An empty line
// names nothing, and a carriage return before the line feed is no part of the path.
std::string expandFileList(CommandLine& command, std::istream& in) {
    auto& sources = command.sources;
    // Only the first "-" is replaced; without one, `in` is not read at all.
    const auto dash = std::find(sources.begin(), sources.end(), standardStream);
    if (dash == sources.end()) {
        return {};
    }
    std::vector<std::string> listed;
    for (std::string line; std::getline(in, line);) {
        if (line.ends_with('\r')) {
            line.pop_back();
        }
        if (!line.empty()) {
            listed.push_back(std::move(line));
        }
    }
    // erase() gives the position after the removed "-", so the list lands where it stood: "a - b"
    // with the lines x and y becomes "a x y b".
    const auto at = sources.erase(dash);
    sources.insert(at, listed.begin(), listed.end());
    // New may go on with an empty list; the other subcommands need at least one source.
    const bool needsSources = command.subcommand != Subcommand::New;
    if (needsSources && sources.empty()) {
        return "the list read from standard input names no files";
    }
    // The listed names are known only from here on, so the mix of a workspace with other files is
    // looked for in the expanded list.
    if (needsSources && sources.size() > 1 && std::any_of(sources.begin(), sources.end(), isWorkspacePath)) {
        return "a workspace cannot be given together with other files";
    }
    return {};
}

} // namespace

int runCommandLine(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                   std::ostream& err, const Terminal& terminal) {
    auto parsed = parseCommandLine(arguments);
    switch (parsed.outcome) {
    case ParseOutcome::Help:
        out << (parsed.helpTopic ? commandHelpText(*parsed.helpTopic) : usageText());
        return exitSuccess;
    case ParseOutcome::Completion:
        out << completionScript(parsed.shell);
        return exitSuccess;
    case ParseOutcome::Version:
        out << versionText << '\n';
        return exitSuccess;
    case ParseOutcome::UsageError:
        err << programName << ": " << parsed.error << '\n'
            << "Try '" << programName << " --help' for more information.\n";
        return exitUsage;
    case ParseOutcome::Run:
        break;
    }
    if (parsed.command.watch) {
        holdStopSignals();
    }
    // An empty text means success; anything else is the reason the list cannot be used.
    if (auto error = expandFileList(parsed.command, in); !error.empty()) {
        err << programName << ": " << standardStream << ": " << error << '\n';
        return exitUsage;
    }
    imaging::setBudgets(parsed.command.budgets);
    Console console(
        out, err,
        progressStyle(parsed.command.progress, terminal.errIsTerminal, terminal.type, terminal.noColour),
        parsed.command.quiet, parsed.command.verbose);
    const auto& command = arguments.front();
    if (parsed.command.jobs) {
        // A limit from the command line wins, and the environment variable is then not even looked
        // at. A value there that does not parse costs only a warning, not the run.
        parallel::setJobLimit(*parsed.command.jobs);
    } else if (const char* jobs = std::getenv(parallel::jobsVariable);
               jobs != nullptr && !parallel::parseJobCount(jobs)) {
        console.warning(parallel::jobsVariable, "needs a whole number from 1 on, not '" + std::string(jobs) +
                                                    "'; every processor is used");
    }
    try {
        // bad_alloc derives from std::exception, so its handler has to stand first to give its own
        // message.
        return runSubcommand(parsed.command, console);
    } catch (const std::bad_alloc&) {
        console.error(command, "not enough memory for this run");
    } catch (const std::exception& error) {
        console.error(command, std::string("the run failed: ") + error.what());
    }
    return exitFailure;
}

} // namespace glyphmason::cli
