#include "cli/Run.h"

#include <csignal>
#include <iostream>
#include <unistd.h>

int main(int argc, char** argv) {
    // Past the file-size limit a write fails and is reported, instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    return glyphmason::cli::runCommandLine(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                                           std::cerr, isatty(STDERR_FILENO) == 1);
}
