/*
 * Turns the arguments after the program name into one finished run and its exit status. The parse
 * outcome decides first: help, version and usage errors end the run before any budget, job limit
 * or console is set up. Otherwise the budgets and the job limit are put in place, then the
 * subcommand runs, so that its decoding already works under them. An exception that leaves a
 * subcommand ends here as a reported failure.
 */
#include "cli/Run.h"

#include "cli/CommandLine.h"
#include "cli/Console.h"
#include "cli/ExitStatus.h"
#include "cli/Subcommands.h"
#include "cli/Usage.h"
#include "imaging/PictureLimits.h"
#include "parallel/JobCount.h"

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
    // Reached only by a value that is none of the enumerators, since each case returns.
    return exitUsage;
}

} // namespace

int runCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                   bool errIsTerminal) {
    const auto parsed = parseCommandLine(arguments);
    switch (parsed.outcome) {
    case ParseOutcome::Help:
        out << usageText();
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
    imaging::setBudgets(parsed.command.budgets);
    Console console(out, err, errIsTerminal);
    const auto& command = arguments.front();
    if (parsed.command.jobs) {
        // An explicit --jobs wins: the environment variable is then not even looked at. The branch
        // below only warns of a value that does not parse and sets no limit itself.
        parallel::setJobLimit(*parsed.command.jobs);
    } else if (const char* jobs = std::getenv(parallel::jobsVariable);
               jobs != nullptr && !parallel::parseJobCount(jobs)) {
        console.warning(parallel::jobsVariable, "needs a whole number from 1 on, not '" + std::string(jobs) +
                                                    "'; every processor is used");
    }
    try {
        return runSubcommand(parsed.command, console);
    } catch (const std::bad_alloc&) {
        // Caught before std::exception, its base class, which would otherwise take it.
        console.error(command, "not enough memory for this run");
    } catch (const std::exception& error) {
        console.error(command, std::string("the run failed: ") + error.what());
    }
    return exitFailure;
}

} // namespace glyphmason::cli
