#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace glyphmason::cli {

// Runs the command line that follows the program name and gives the exit status. `errIsTerminal`
// allows progress on `err`.
[[nodiscard]] int runCommandLine(const std::vector<std::string>& arguments, std::ostream& out,
                                 std::ostream& err, bool errIsTerminal);

} // namespace glyphmason::cli
