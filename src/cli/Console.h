#pragma once

#include "cli/Progress.h"

#include <ostream>
#include <string>

namespace glyphmason::cli {

// Where a run writes: results to standard output, errors, warnings and progress to standard error.
class Console {
public:
    // `quiet` drops warnings; `verbose` lets notes through.
    Console(std::ostream& out, std::ostream& err, ProgressStyle progress, bool quiet = false,
            bool verbose = false);

    [[nodiscard]] std::ostream& out() { return out_; }
    [[nodiscard]] Progress& progress() { return progress_; }

    // "glyphmason-cli: SUBJECT: CAUSE", the subject being the file (or option) concerned.
    void error(const std::string& subject, const std::string& cause);
    // "glyphmason-cli: warning: SUBJECT: CAUSE".
    void warning(const std::string& subject, const std::string& cause);
    // "glyphmason-cli: SUBJECT: TEXT", shown with --verbose only.
    void note(const std::string& subject, const std::string& text);
    // A line of its own on standard error, as a watching run tells of each build.
    void line(const std::string& text);
    [[nodiscard]] bool verbose() const { return verbose_; }
    // Errors, warnings and notes about `path` name it `shownAs`: the strip made in a temporary folder
    // for standard output is "-" to the user.
    void showPathAs(std::string path, std::string shownAs);

private:
    std::ostream& out_;
    std::ostream& err_;
    Progress progress_;
    [[nodiscard]] const std::string& shown(const std::string& subject) const;

    bool quiet_;
    bool verbose_;
    std::string aliasedPath_;
    std::string alias_;
};

} // namespace glyphmason::cli
