/*
 * Feeds argument lists to parseStartupArguments and compares the action, the workspace, the
 * pictures and the error text, then checks the usage and version texts.
 */
#include "mainwindow/StartupArguments.h"

#include <gtest/gtest.h>

namespace glyphmason::mainwindow {
namespace {

using Action = StartupArguments::Action;

struct Case {
    std::vector<std::string> arguments;
    Action action;
    std::optional<std::string> workspace;
    std::vector<std::string> pictures;
    std::string error;
};

TEST(StartupArgumentsTest, SortsTheFilesAndAnswersTheOptions) {
    // A name ending in .jex, in either case, is the workspace and other names are pictures. After
    // "--" even "--help" is a picture, and so is a lone "-". In the "--version" row the action
    // stays Version although the unknown "-x" still fills in the error. With two workspaces the
    // later one, b.jex, is kept and the error names both.
    const std::vector<Case> cases{
        {{}, Action::Run, {}, {}, ""},
        {{"icons.jex"}, Action::Run, "icons.jex", {}, ""},
        {{"a.png", "ICONS.JEX", "b.gif"}, Action::Run, "ICONS.JEX", {"a.png", "b.gif"}, ""},
        {{"--", "-odd.png", "--help"}, Action::Run, {}, {"-odd.png", "--help"}, ""},
        {{"-", "a.png"}, Action::Run, {}, {"-", "a.png"}, ""},
        {{"a.png", "--help"}, Action::Help, {}, {"a.png"}, ""},
        {{"--version", "-x"}, Action::Version, {}, {}, "unknown option '-x'"},
        {{"--frobnicate", "a.png"}, Action::UsageError, {}, {"a.png"}, "unknown option '--frobnicate'"},
        {{"a.jex", "b.jex"},
         Action::UsageError,
         "b.jex",
         {},
         "only one workspace can be opened ('a.jex' and 'b.jex')"},
    };
    for (const Case& c : cases) {
        const StartupArguments parsed = parseStartupArguments(c.arguments);
        // The printed argument list tells which row of the table failed.
        const std::string label = ::testing::PrintToString(c.arguments);
        EXPECT_EQ(parsed.action, c.action) << label;
        EXPECT_EQ(parsed.workspace, c.workspace) << label;
        EXPECT_EQ(parsed.pictures, c.pictures) << label;
        EXPECT_EQ(parsed.error, c.error) << label;
    }
}

TEST(StartupArgumentsTest, TheUsageNamesTheOptionsAndTheVersionTheProgram) {
    for (const char* option : {"--help", "--version", "WORKSPACE.jex", "PICTURE..."}) {
        EXPECT_NE(startupUsageText().find(option), std::string::npos) << option;
    }
    EXPECT_EQ(startupVersionText(), "glyphmason 1.01");
}

} // namespace
} // namespace glyphmason::mainwindow
