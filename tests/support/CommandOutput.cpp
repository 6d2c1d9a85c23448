/*
 * Runs a shell command through popen and gathers what it writes to standard output, read in blocks
 * until the pipe ends.
 */
#include "support/CommandOutput.h"

#include <array>
#include <cstdio>
#include <memory>

namespace glyphmason::testing {

namespace {

struct PipeClose {
    void operator()(std::FILE* pipe) const { pclose(pipe); }
};

} // namespace

std::optional<std::string> commandOutput(const std::string& command) {
    const std::unique_ptr<std::FILE, PipeClose> pipe(popen(command.c_str(), "r"));
    // A command the shell cannot find still yields a string, because popen succeeds once the shell
    // is started.
    if (!pipe) {
        return std::nullopt;
    }
    std::string output;
    std::array<char, 65536> buffer{};
    std::size_t read = 0;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0) {
        output.append(buffer.data(), read);
    }
    return output;
}

} // namespace glyphmason::testing
