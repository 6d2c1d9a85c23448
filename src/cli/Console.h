#pragma once

#include "cli/Progress.h"

#include <ostream>
#include <string>

namespace glyphmason::cli {

// Where a run writes: results to standard output, errors, warnings and progress to standard error.
class Console {
public:
    Console(std::ostream& out, std::ostream& err, bool errIsTerminal);

    [[nodiscard]] std::ostream& out() { return out_; }
    [[nodiscard]] Progress& progress() { return progress_; }

    // "glyphmason-cli: SUBJECT: CAUSE", the subject being the file (or option) concerned.
    void error(const std::string& subject, const std::string& cause);
    // "glyphmason-cli: warning: SUBJECT: CAUSE".
    void warning(const std::string& subject, const std::string& cause);

private:
    std::ostream& out_;
    std::ostream& err_;
    Progress progress_;
};

} // namespace glyphmason::cli
