#pragma once

#include <optional>
#include <string>
#include <vector>

namespace glyphmason::mainwindow {

// What the window program was asked to do by its arguments (after Qt has taken its own).
struct StartupArguments {
    enum class Action { Run, Help, Version, UsageError };
    Action action = Action::Run;
    std::string error;                    // for UsageError
    std::optional<std::string> workspace; // a "*.jex" given: loaded as Load does
    std::vector<std::string> pictures;    // the other files: added as Add does, after the workspace
};

// Reads the arguments that follow the program's name. "--help" and "--version" win over everything
// else; "--" ends the options, so a file whose name starts with "-" can still be opened.
[[nodiscard]] StartupArguments parseStartupArguments(const std::vector<std::string>& arguments);

[[nodiscard]] const std::string& startupUsageText();
[[nodiscard]] const std::string& startupVersionText();

} // namespace glyphmason::mainwindow
