#include "cli/CommandLine.h"
#include "cli/ExitStatus.h"
#include "cli/Run.h"
#include "cli/Usage.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>

namespace glyphmason::cli {
namespace {

ParseResult parse(const std::vector<std::string>& arguments) {
    return parseCommandLine(arguments);
}

TEST(CommandLine, ExportStartsFromTheWindowsOptions) {
    const auto result = parse({"export", "a.png", "b.bmp", "-o", "strip.png"});
    ASSERT_EQ(result.outcome, ParseOutcome::Run) << result.error;
    const auto& command = result.command;
    EXPECT_EQ(command.subcommand, Subcommand::Export);
    EXPECT_EQ(command.sources, (std::vector<std::string>{"a.png", "b.bmp"}));
    EXPECT_EQ(command.target, "strip.png");
    const auto& options = command.strip.options;
    EXPECT_EQ(options.cellWidth, 24u);
    EXPECT_EQ(options.cellHeight, 24u);
    EXPECT_EQ(options.bitsPerPixel, 24u);
    EXPECT_EQ(options.transparent, 1);
    EXPECT_EQ(options.autoResize, 1);
    EXPECT_EQ(options.autoCenter, 1);
    EXPECT_EQ(command.strip.background, (imaging::Rgb{225, 222, 212}));
    EXPECT_EQ(command.strip.interpolationIndex, 3);
    EXPECT_FALSE(command.strip.writeCellFiles);
}

TEST(CommandLine, EveryExportOptionSetsItsField) {
    const auto result = parse({"export", "--cx", "32", "--cy=20", "w.JEX", "--bpp", "8", "--background",
                               "#0a0B0c", "--opaque", "--interpolation", "lanczos", "--cells",
                               "--no-auto-resize", "--no-auto-center", "-o", "s.bmp"});
    ASSERT_EQ(result.outcome, ParseOutcome::Run) << result.error;
    const auto& strip = result.command.strip;
    EXPECT_EQ(result.command.sources, std::vector<std::string>{"w.JEX"});
    EXPECT_EQ(strip.options.cellWidth, 32u);
    EXPECT_EQ(strip.options.cellHeight, 20u);
    EXPECT_EQ(strip.options.bitsPerPixel, 8u);
    EXPECT_EQ(strip.options.transparent, 0);
    EXPECT_EQ(strip.options.autoResize, 0);
    EXPECT_EQ(strip.options.autoCenter, 0);
    EXPECT_EQ(strip.background, (imaging::Rgb{10, 11, 12}));
    EXPECT_EQ(strip.interpolationIndex, 6);
    EXPECT_TRUE(strip.writeCellFiles);
}

TEST(CommandLine, InterpolationNamesAreTheEntriesInOrder) {
    const std::vector<std::string> names = {"nearest",  "bilinear", "bilinear2", "bicubic",
                                            "bicubic2", "bspline",  "lanczos",   "hermite"};
    for (std::size_t index = 0; index < names.size(); ++index) {
        const auto result = parse({"export", "a.png", "-o", "s.png", "--interpolation", names[index]});
        ASSERT_EQ(result.outcome, ParseOutcome::Run) << names[index];
        EXPECT_EQ(result.command.strip.interpolationIndex, static_cast<int>(index)) << names[index];
    }
}

TEST(CommandLine, LaterOptionsWin) {
    const auto result = parse({"export", "a.png", "-o", "x.png", "--opaque", "--transparent", "-o", "s.png"});
    ASSERT_EQ(result.outcome, ParseOutcome::Run);
    EXPECT_EQ(result.command.strip.options.transparent, 1);
    EXPECT_EQ(result.command.target, "s.png");
}

TEST(CommandLine, ImportNewTopngAndInfo) {
    auto result = parse({"import", "tools.bmp", "--key", "FF00ff", "-w", "set.jex"});
    ASSERT_EQ(result.outcome, ParseOutcome::Run) << result.error;
    EXPECT_EQ(result.command.sources, std::vector<std::string>{"tools.bmp"});
    EXPECT_EQ(result.command.target, "set.jex");
    EXPECT_EQ(result.command.key, (imaging::Rgb{255, 0, 255}));

    result = parse({"import", "tools.bmp"});
    ASSERT_EQ(result.outcome, ParseOutcome::Run);
    EXPECT_FALSE(result.command.key);
    EXPECT_TRUE(result.command.target.empty());

    result = parse({"new", "set.jex", "a.png", "b.png"});
    ASSERT_EQ(result.outcome, ParseOutcome::Run);
    EXPECT_EQ(result.command.target, "set.jex");
    EXPECT_EQ(result.command.sources, (std::vector<std::string>{"a.png", "b.png"}));

    result = parse({"new", "empty.jex"});
    ASSERT_EQ(result.outcome, ParseOutcome::Run);
    EXPECT_TRUE(result.command.sources.empty());

    result = parse({"topng", "--", "-odd.png"});
    ASSERT_EQ(result.outcome, ParseOutcome::Run);
    EXPECT_EQ(result.command.subcommand, Subcommand::ToPng);
    EXPECT_EQ(result.command.sources, std::vector<std::string>{"-odd.png"});

    result = parse({"info", "set.jex"});
    ASSERT_EQ(result.outcome, ParseOutcome::Run);
    EXPECT_EQ(result.command.subcommand, Subcommand::Info);
}

TEST(CommandLine, HelpAndVersionWinAnywhereBeforeTheEndOfOptions) {
    EXPECT_EQ(parse({"--help"}).outcome, ParseOutcome::Help);
    EXPECT_EQ(parse({"export", "--cx", "abc", "--help"}).outcome, ParseOutcome::Help);
    EXPECT_EQ(parse({"--version"}).outcome, ParseOutcome::Version);
    EXPECT_EQ(parse({"info", "--", "--help"}).outcome, ParseOutcome::Run);
}

struct UsageCase {
    std::string name;
    std::vector<std::string> arguments;
    std::string error;
};

void PrintTo(const UsageCase& c, std::ostream* out) {
    *out << c.name;
}

class CommandLineUsage : public ::testing::TestWithParam<UsageCase> {};

TEST_P(CommandLineUsage, IsRefusedWithItsReason) {
    const auto result = parse(GetParam().arguments);
    EXPECT_EQ(result.outcome, ParseOutcome::UsageError);
    EXPECT_EQ(result.error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineUsage,
    ::testing::Values(
        UsageCase{"NoCommand", {}, "no command given"},
        UsageCase{"UnknownCommand", {"draw"}, "unknown command 'draw'"},
        UsageCase{"ExportWithoutStrip", {"export", "a.png"}, "export needs the strip to write: -o STRIP"},
        UsageCase{"ExportWithoutSources", {"export", "-o", "s.png"}, "export needs a workspace or pictures"},
        UsageCase{"WorkspaceWithPictures",
                  {"export", "w.jex", "a.png", "-o", "s.png"},
                  "a workspace cannot be given together with other files"},
        UsageCase{"OptionWithoutValue", {"export", "a.png", "-o"}, "the option '-o' needs a value"},
        UsageCase{"NegativeCellWidth",
                  {"export", "a.png", "-o", "s.png", "--cx", "-3"},
                  "--cx needs a whole number, not '-3'"},
        UsageCase{"CellHeightTooLarge",
                  {"export", "a.png", "-o", "s.png", "--cy", "4294967296"},
                  "--cy needs a whole number, not '4294967296'"},
        UsageCase{"CellWidthOutOfRange",
                  {"export", "a.png", "-o", "s.png", "--cx", "15"},
                  "--cx must be 16 to 256, not '15'"},
        UsageCase{"CellHeightOutOfRange",
                  {"export", "a.png", "-o", "s.png", "--cy", "257"},
                  "--cy must be 16 to 256, not '257'"},
        UsageCase{"DepthOutOfRange",
                  {"export", "a.png", "-o", "s.png", "--bpp", "7"},
                  "--bpp must be 1, 4 or 8 to 32, not '7'"},
        UsageCase{"EmptyDepth",
                  {"export", "a.png", "-o", "s.png", "--bpp", ""},
                  "--bpp needs a whole number, not ''"},
        UsageCase{"BackgroundTooShort",
                  {"export", "a.png", "-o", "s.png", "--background", "12345"},
                  "--background needs a colour written RRGGBB in hexadecimal, not '12345'"},
        UsageCase{"BackgroundNotHexadecimal",
                  {"export", "a.png", "-o", "s.png", "--background", "12345g"},
                  "--background needs a colour written RRGGBB in hexadecimal, not '12345g'"},
        UsageCase{"UnknownInterpolation",
                  {"export", "a.png", "-o", "s.png", "--interpolation", "cubic"},
                  "unknown interpolation 'cubic' (known: nearest, bilinear, bilinear2, bicubic, bicubic2, "
                  "bspline, lanczos, hermite)"},
        UsageCase{"ValueForAFlag",
                  {"export", "a.png", "-o", "s.png", "--cells=yes"},
                  "the option '--cells' takes no value"},
        UsageCase{
            "UnknownOption", {"export", "a.png", "-o", "s.png", "--size", "3"}, "unknown option '--size'"},
        UsageCase{"KeyForExport",
                  {"export", "a.png", "-o", "s.png", "--key", "FFFFFF"},
                  "the option '--key' does not apply to 'export'"},
        UsageCase{"ImportWithoutStrip", {"import"}, "import needs the strip to cut"},
        UsageCase{"ImportOfTwoStrips", {"import", "a.bmp", "b.bmp"}, "import takes one strip"},
        UsageCase{"ImportIntoANonWorkspace",
                  {"import", "a.bmp", "-w", "set.txt"},
                  "the workspace 'set.txt' must have the extension .jex"},
        UsageCase{"TargetForImport",
                  {"import", "a.bmp", "-o", "s.png"},
                  "the option '-o' does not apply to 'import'"},
        UsageCase{"NewWithoutWorkspace", {"new"}, "new needs the workspace to create"},
        UsageCase{"NewOfANonWorkspace",
                  {"new", "a.png", "b.png"},
                  "the workspace 'a.png' must have the extension .jex"},
        UsageCase{"CellWidthForTopng",
                  {"topng", "--cx", "16", "a.png"},
                  "the option '--cx' does not apply to 'topng'"},
        UsageCase{"InfoWithoutSources", {"info"}, "info needs a workspace or pictures"}),
    glyphmason::testing::caseName);

struct Ran {
    int status;
    std::string out;
    std::string err;
};

Ran run(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = runCommandLine(arguments, out, err, false);
    return {status, out.str(), err.str()};
}

TEST(CommandLineRun, HelpAndVersionGoToStandardOutput) {
    auto ran = run({"--help"});
    EXPECT_EQ(ran.status, exitSuccess);
    EXPECT_EQ(ran.out, usageText());
    EXPECT_NE(ran.out.find("glyphmason-cli export (WORKSPACE.jex | PICTURE...) -o STRIP"), std::string::npos);
    EXPECT_TRUE(ran.err.empty());

    ran = run({"--version"});
    EXPECT_EQ(ran.status, exitSuccess);
    EXPECT_EQ(ran.out, "glyphmason-cli 1.01\n");
}

TEST(CommandLineRun, TheHelpNamesTheInterpolationsInEntryOrderWithTheDefault) {
    EXPECT_NE(
        usageText().find(
            "  --opaque               no transparency: partly transparent pixels are blended on the "
            "background\n"
            "  --interpolation NAME   nearest, bilinear, bilinear2, bicubic (default), bicubic2, bspline,\n"
            "                         lanczos or hermite\n"
            "  --cells                also write every cell as a file named after its item's ID\n"),
        std::string::npos)
        << usageText();
}

TEST(CommandLineRun, UsageErrorsGiveStatusTwoAndTheReasonOnStandardError) {
    const auto ran = run({"export", "a.png"});
    EXPECT_EQ(ran.status, exitUsage);
    EXPECT_TRUE(ran.out.empty());
    EXPECT_EQ(ran.err, "glyphmason-cli: export needs the strip to write: -o STRIP\n"
                       "Try 'glyphmason-cli --help' for more information.\n");
}

} // namespace
} // namespace glyphmason::cli
