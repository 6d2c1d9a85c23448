/*
 * Sorts the program's arguments into one StartupArguments value and holds the fixed help and
 * version texts. A single pass files each argument as a flag, an error, a workspace or a picture,
 * and the action is picked only after the loop, so a late "--help" still counts. Paths are judged
 * by their spelling alone: no file is opened and nothing is printed here.
 */
#include "mainwindow/StartupArguments.h"

#include "model/PictureFormats.h"
#include "model/Version.h"

#include <algorithm>
#include <cctype>

namespace glyphmason::mainwindow {

namespace {

bool isWorkspacePath(const std::string& path) {
    std::string extension = model::splitPath(path).extension;
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which bytes of a non-ASCII name can be. With the case folded, "Set.JEX" counts as
    // a workspace too.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".jex";
}

} // namespace

StartupArguments parseStartupArguments(const std::vector<std::string>& arguments) {
    StartupArguments result;
    bool help = false;
    bool version = false;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (argument == "--help" || argument == "-h")) {
            help = true;
        } else if (!optionsEnded && argument == "--version") {
            version = true;
        } else if (!optionsEnded && argument.size() > 1 && argument.front() == '-') {
            // The first mistake is the one told: "-x -y" reports '-x'.
            if (result.error.empty()) {
                result.error = "unknown option '" + argument + "'";
            }
        } else if (isWorkspacePath(argument)) {
            // The message needs both paths, so it is built before the assignment below replaces
            // the first one.
            if (result.workspace && result.error.empty()) {
                result.error =
                    "only one workspace can be opened ('" + *result.workspace + "' and '" + argument + "')";
            }
            result.workspace = argument;
        } else {
            // A lone "-" also lands here, since an option has at least two characters.
            result.pictures.push_back(argument);
        }
    }
    // An error decides only when neither flag was given: "--bad --version" ends as Version, with
    // the error text still filled in.
    if (help) {
        result.action = StartupArguments::Action::Help;
    } else if (version) {
        result.action = StartupArguments::Action::Version;
    } else if (!result.error.empty()) {
        result.action = StartupArguments::Action::UsageError;
    }
    return result;
}

const std::string& startupUsageText() {
    static const std::string text = R"(Usage:
  glyphmason [WORKSPACE.jex] [PICTURE...]
  glyphmason --help | --version

Starts the Glyphmason window, which assembles toolbar image strips from picture files. A workspace
given is loaded as Load does; the pictures given are added to the list as Add does, after it, and
those that cannot be read are named with their causes in one message.

Options:
  --help       print this text and exit
  --version    print the version and exit
  --           the arguments that follow are files, even when they start with "-"

Exit status: 2 after Exit (and for a usage error), 0 when no window can be shown.
)";
    return text;
}

const std::string& startupVersionText() {
    static const std::string text = "glyphmason " + std::string(model::version);
    return text;
}

} // namespace glyphmason::mainwindow
