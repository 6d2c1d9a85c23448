#include "cli/Run.h"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <unistd.h>

int main(int argc, char** argv) {
    // Past the file-size limit a write fails and is reported, instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    glyphmason::cli::Terminal terminal;
    terminal.errIsTerminal = isatty(STDERR_FILENO) == 1;
    const char* type = std::getenv("TERM");
    terminal.type = type != nullptr ? type : "";
    const char* noColour = std::getenv("NO_COLOR");
    terminal.noColour = noColour != nullptr && *noColour != '\0';
    return glyphmason::cli::runCommandLine(std::vector<std::string>(argv + 1, argv + argc), std::cin,
                                           std::cout, std::cerr, terminal);
}
