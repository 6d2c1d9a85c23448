// Feeds arbitrary arguments to the command-line parser: the bytes split at each zero byte. Whatever
// it accepts must name a command with what it needs.
#include "cli/CommandLine.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace glyphmason::cli;
    std::vector<std::string> arguments(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            arguments.emplace_back();
        } else {
            arguments.back() += char(data[i]);
        }
    }
    const ParseResult result = parseCommandLine(arguments);
    if (result.outcome == ParseOutcome::UsageError && result.error.empty()) {
        std::abort();
    }
    if (result.outcome == ParseOutcome::Run) {
        const CommandLine& command = result.command;
        const bool needsSources = command.subcommand != Subcommand::New;
        if ((needsSources && command.sources.empty()) ||
            (command.subcommand == Subcommand::Export && command.target.empty()) ||
            command.budgets.picturePixels == 0 || command.budgets.itemPictureBytes == 0 ||
            command.budgets.decodeTime.count() == 0) {
            std::abort();
        }
    }
    return 0;
}
