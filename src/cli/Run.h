#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace glyphmason::cli {

// What the run is told of where it writes: whether standard error is a terminal, its type (TERM) and
// whether NO_COLOR is set.
struct Terminal {
    bool errIsTerminal = false;
    std::string type;
    bool noColour = false;
};

// Runs the command line that follows the program name and gives the exit status. `in` gives the list
// of files that "-" stands for.
[[nodiscard]] int runCommandLine(const std::vector<std::string>& arguments, std::istream& in,
                                 std::ostream& out, std::ostream& err, const Terminal& terminal);

} // namespace glyphmason::cli
