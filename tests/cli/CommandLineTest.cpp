/*
 * Checks the command line in two layers. The first calls the parser alone and compares the fields
 * of the returned command, or the exact reason for a refusal, so the file names in the arguments
 * need not exist. The second passes arguments to the complete run with string streams in place of
 * the console and checks the status, the output and the help. The help tests walk the program's
 * own tables of commands and options, so an entry added there without matching help text fails.
 */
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
    // Sources keep the order in which they were given; the value after -o goes to the target and
    // is not counted among them.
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
    // The index counts from 0 in the list of interpolation names, so 3 is bicubic.
    EXPECT_EQ(command.strip.interpolationIndex, 3);
    EXPECT_FALSE(command.strip.writeCellFiles);
}

TEST(CommandLine, EveryExportOptionSetsItsField) {
    // The argument list mixes the accepted spellings: values as a separate argument and joined
    // with "=", a source in the middle of the options, an extension in capitals, and a colour with
    // a leading # and letters of both cases.
    const auto result = parse({"export", "--cx", "32", "--cy=20", "w.JEX", "--bpp", "8", "--background",
                               "#0a0B0c", "--opaque", "--interpolation", "lanczos", "--cells",
                               "--no-auto-resize", "--no-auto-center", "-o", "s.bmp"});
    ASSERT_EQ(result.outcome, ParseOutcome::Run) << result.error;
    const auto& strip = result.command.strip;
    EXPECT_EQ(result.command.sources, std::vector<std::string>{"w.JEX"});
    EXPECT_EQ(strip.options.cellWidth, 32u);
    EXPECT_EQ(strip.options.cellHeight, 20u);
    EXPECT_EQ(strip.options.bitsPerPixel, 8u);
    // --opaque is stored as transparent = 0; there is no separate field for it here.
    EXPECT_EQ(strip.options.transparent, 0);
    EXPECT_EQ(strip.options.autoResize, 0);
    EXPECT_EQ(strip.options.autoCenter, 0);
    // The colour is read as pairs of hexadecimal digits in the order red, green, blue: 0a is 10,
    // 0B is 11 and 0c is 12.
    EXPECT_EQ(strip.background, (imaging::Rgb{10, 11, 12}));
    EXPECT_EQ(strip.interpolationIndex, 6);
    EXPECT_TRUE(strip.writeCellFiles);
}

TEST(CommandLine, InterpolationNamesAreTheEntriesInOrder) {
    // The position of a name in this list is the value stored in the command. Inserting or moving
    // a name changes the number of those after it, for example lanczos from 6 to 7.
    const std::vector<std::string> names = {"nearest",  "bilinear", "bilinear2", "bicubic",
                                            "bicubic2", "bspline",  "lanczos",   "hermite"};
    for (std::size_t index = 0; index < names.size(); ++index) {
        const auto result = parse({"export", "a.png", "-o", "s.png", "--interpolation", names[index]});
        ASSERT_EQ(result.outcome, ParseOutcome::Run) << names[index];
        EXPECT_EQ(result.command.strip.interpolationIndex, static_cast<int>(index)) << names[index];
    }
}

TEST(CommandLine, LaterOptionsWin) {
    // Two kinds of repetition are covered: opposite flags that set one field, and the same option
    // given twice with different values. In both, the one further right decides.
    const auto result = parse({"export", "a.png", "-o", "x.png", "--opaque", "--transparent", "-o", "s.png"});
    ASSERT_EQ(result.outcome, ParseOutcome::Run);
    EXPECT_EQ(result.command.strip.options.transparent, 1);
    EXPECT_EQ(result.command.target, "s.png");
}

TEST(CommandLine, ImportNewTopngAndInfo) {
    // The key is accepted without a leading # and in mixed case. For import, the workspace given
    // by -w lands in the same target field that -o fills for export.
    auto result = parse({"import", "tools.bmp", "--key", "FF00ff", "-w", "set.jex"});
    ASSERT_EQ(result.outcome, ParseOutcome::Run) << result.error;
    EXPECT_EQ(result.command.sources, std::vector<std::string>{"tools.bmp"});
    EXPECT_EQ(result.command.target, "set.jex");
    EXPECT_EQ(result.command.key, (imaging::Rgb{255, 0, 255}));

    result = parse({"import", "tools.bmp"});
    ASSERT_EQ(result.outcome, ParseOutcome::Run);
    // The key is optional, so "not given" stays distinct from every colour, black included.
    EXPECT_FALSE(result.command.key);
    EXPECT_TRUE(result.command.target.empty());

    // For new, the first file name is the workspace to create and the rest are pictures. Swapping
    // them would be refused, because the target must end in .jex.
    result = parse({"new", "set.jex", "a.png", "b.png"});
    ASSERT_EQ(result.outcome, ParseOutcome::Run);
    EXPECT_EQ(result.command.target, "set.jex");
    EXPECT_EQ(result.command.sources, (std::vector<std::string>{"a.png", "b.png"}));

    result = parse({"new", "empty.jex"});
    ASSERT_EQ(result.outcome, ParseOutcome::Run);
    // A workspace without pictures is a valid request for new, unlike export and info, which
    // refuse to run without sources.
    EXPECT_TRUE(result.command.sources.empty());

    // After "--" nothing is read as an option, which is how a file whose name starts with a dash
    // can be given.
    result = parse({"topng", "--", "-odd.png"});
    ASSERT_EQ(result.outcome, ParseOutcome::Run);
    EXPECT_EQ(result.command.subcommand, Subcommand::ToPng);
    EXPECT_EQ(result.command.sources, std::vector<std::string>{"-odd.png"});

    result = parse({"info", "set.jex"});
    ASSERT_EQ(result.outcome, ParseOutcome::Run);
    EXPECT_EQ(result.command.subcommand, Subcommand::Info);
}

TEST(CommandLine, JobsApplyToEveryCommand) {
    const std::vector<std::vector<std::string>> commands = {{"export", "a.png", "-o", "s.png"},
                                                            {"import", "t.bmp"},
                                                            {"topng", "a.png"},
                                                            {"new", "w.jex", "a.png"},
                                                            {"info", "a.png"}};
    // Taken by value because the loop appends to the arguments, and the table is const.
    for (std::vector<std::string> arguments : commands) {
        // Without the option the field stays empty instead of holding a number, so later code can
        // tell that no count was chosen.
        EXPECT_EQ(parse(arguments).command.jobs, std::nullopt) << arguments[0];
        arguments.insert(arguments.end(), {"--jobs", "3"});
        const auto result = parse(arguments);
        ASSERT_EQ(result.outcome, ParseOutcome::Run) << arguments[0] << ": " << result.error;
        EXPECT_EQ(result.command.jobs, 3u) << arguments[0];
    }
}

TEST(CommandLine, BudgetOptionsApplyToEveryCommandAndJsonToInfo) {
    // Of the three budgets, two are given as separate arguments and one joined with "=".
    auto result = parse({"export", "a.png", "-o", "s.png", "--picture-pixels", "100000000",
                         "--decode-seconds=30", "--memory-mb", "8192"});
    ASSERT_EQ(result.outcome, ParseOutcome::Run) << result.error;
    EXPECT_EQ(result.command.budgets.picturePixels, 100000000u);
    EXPECT_EQ(result.command.budgets.decodeTime, std::chrono::seconds(30));
    // The option counts in units of 1024 * 1024 bytes, so 8192 becomes 8589934592 bytes. That
    // exceeds 32 bits, which is why the product starts from an unsigned long long.
    EXPECT_EQ(result.command.budgets.itemPictureBytes, 8192ull * 1024 * 1024);

    result = parse({"info", "--json", "set.jex"});
    ASSERT_EQ(result.outcome, ParseOutcome::Run) << result.error;
    EXPECT_TRUE(result.command.json);
    // Budgets that are not given must equal the imaging library's own defaults, so the command
    // line cannot drift away from them.
    EXPECT_EQ(result.command.budgets.picturePixels, imaging::defaultBudgets.picturePixels);
    EXPECT_EQ(result.command.budgets.decodeTime, imaging::defaultBudgets.decodeTime);
    EXPECT_EQ(result.command.budgets.itemPictureBytes, imaging::defaultBudgets.itemPictureBytes);
    EXPECT_FALSE(parse({"info", "set.jex"}).command.json);
}

TEST(CommandLine, HelpAndVersionWinAnywhereBeforeTheEndOfOptions) {
    EXPECT_EQ(parse({"--help"}).outcome, ParseOutcome::Help);
    // "abc" would be a usage error for --cx, but the request for help is answered first, so a user
    // can ask for help on a line that is wrong.
    EXPECT_EQ(parse({"export", "--cx", "abc", "--help"}).outcome, ParseOutcome::Help);
    EXPECT_EQ(parse({"--version"}).outcome, ParseOutcome::Version);
    // Behind "--" the same words are ordinary file names, and the command runs.
    EXPECT_EQ(parse({"info", "--", "--help"}).outcome, ParseOutcome::Run);
    EXPECT_EQ(parse({"info", "--", "-h"}).outcome, ParseOutcome::Run);
}

TEST(CommandLine, HelpNamesTheCommandItFollows) {
    struct HelpCase {
        std::vector<std::string> arguments;
        ParseOutcome outcome;
        // Empty means the general help, or no help at all when the outcome is Version.
        std::optional<Subcommand> topic;
    };
    // Help can name its command in two ways, as in "help import" and "export -h", and both must
    // set the topic. -V after a command leaves the topic empty.
    const HelpCase cases[] = {
        {{"-h"}, ParseOutcome::Help, std::nullopt},
        {{"help"}, ParseOutcome::Help, std::nullopt},
        {{"help", "import"}, ParseOutcome::Help, Subcommand::Import},
        {{"export", "-h"}, ParseOutcome::Help, Subcommand::Export},
        {{"topng", "a.png", "--help"}, ParseOutcome::Help, Subcommand::ToPng},
        {{"info", "-V"}, ParseOutcome::Version, std::nullopt},
        {{"-V"}, ParseOutcome::Version, std::nullopt},
    };
    for (const HelpCase& each : cases) {
        const auto result = parse(each.arguments);
        EXPECT_EQ(result.outcome, each.outcome) << each.arguments.front();
        EXPECT_EQ(result.helpTopic, each.topic) << each.arguments.front();
    }
}

TEST(CommandLine, CompletionNamesItsShell) {
    // The shell is a field of the parse result itself, beside the command.
    EXPECT_EQ(parse({"completion", "bash"}).shell, Shell::Bash);
    EXPECT_EQ(parse({"completion", "zsh"}).shell, Shell::Zsh);
    const auto fish = parse({"completion", "fish"});
    EXPECT_EQ(fish.outcome, ParseOutcome::Completion);
    EXPECT_EQ(fish.shell, Shell::Fish);
}

TEST(CommandLine, ShortAndLongFormsSetTheSameField) {
    const std::vector<std::pair<std::string, std::string>> forms = {
        {"-o", "--output"}, {"-q", "--quiet"}, {"-v", "--verbose"}};
    for (const auto& [shortForm, longForm] : forms) {
        // The form under test is placed at index 4, behind four fixed arguments, so replacing that
        // one element switches from the short to the long form.
        std::vector<std::string> arguments{"export", "a.png", "-o", "x.png", shortForm};
        // Only -o takes a value. It repeats the earlier "-o x.png", so both forms must also
        // override it, giving "s.png".
        if (shortForm == "-o") {
            arguments.push_back("s.png");
        }
        auto byShort = parse(arguments);
        arguments[4] = longForm;
        auto byLong = parse(arguments);
        // Both parses must succeed before the fields are compared; two failed parses could
        // otherwise agree by holding the same defaults.
        ASSERT_EQ(byShort.outcome, ParseOutcome::Run) << shortForm << ": " << byShort.error;
        ASSERT_EQ(byLong.outcome, ParseOutcome::Run) << longForm << ": " << byLong.error;
        EXPECT_EQ(byShort.command.target, byLong.command.target);
        EXPECT_EQ(byShort.command.quiet, byLong.command.quiet);
        EXPECT_EQ(byShort.command.verbose, byLong.command.verbose);
    }
    EXPECT_EQ(parse({"export", "a.png", "--output=s.png"}).command.target, "s.png");
    EXPECT_EQ(parse({"import", "t.bmp", "--workspace", "w.jex"}).command.target, "w.jex");
    EXPECT_EQ(parse({"import", "t.bmp", "-w", "w.jex"}).command.target, "w.jex");
    EXPECT_TRUE(parse({"info", "-q", "a.png"}).command.quiet);
    // The later of the two wins.
    const auto both = parse({"info", "-q", "--verbose", "a.png"}).command;
    // The two options exclude each other: the later one also clears what the earlier one set.
    EXPECT_TRUE(both.verbose);
    EXPECT_FALSE(both.quiet);
}

TEST(CommandLine, MachineReadableAndPipelineOptions) {
    auto result = parse(
        {"export", "w.jex", "-o", "tb.png", "--json", "--depfile", "tb.d", "--watch", "--progress=never"});
    ASSERT_EQ(result.outcome, ParseOutcome::Run) << result.error;
    EXPECT_TRUE(result.command.json);
    EXPECT_EQ(result.command.depfile, "tb.d");
    EXPECT_TRUE(result.command.watch);
    EXPECT_EQ(result.command.progress, ProgressWhen::Never);
    // Without the option, progress is left on Auto, which is distinct from both explicit choices.
    EXPECT_EQ(parse({"info", "a.png"}).command.progress, ProgressWhen::Auto);
    EXPECT_EQ(parse({"info", "a.png", "--progress", "always"}).command.progress, ProgressWhen::Always);

    // "-" stands for standard input among the sources and for standard output as the target. The
    // format is stored in lower case, so "BMP" becomes "bmp".
    result = parse({"export", "-", "-o", "-", "--format", "BMP"});
    ASSERT_EQ(result.outcome, ParseOutcome::Run) << result.error;
    EXPECT_EQ(result.command.sources, std::vector<std::string>{"-"});
    EXPECT_EQ(result.command.target, "-");
    EXPECT_EQ(result.command.standardOutputFormat, "bmp");
    // These three commands take --json as well. For new it is refused, which is covered by the
    // usage cases.
    for (const char* command : {"import", "topng", "info"}) {
        result = parse({command, "a.bmp", "--json"});
        ASSERT_EQ(result.outcome, ParseOutcome::Run) << command << ": " << result.error;
        EXPECT_TRUE(result.command.json);
    }
}

TEST(CommandLine, EveryToolbarOptionSetsItsField) {
    const auto result = parse({"export", "a.png", "-o", "tb.png", "--sizes", "16,24,20x32", "--disabled",
                               "--hot", "--columns=3", "--padding", "2", "--manifest", "tb.json", "--header",
                               "tb.h", "--rc", "tb.rc"});
    ASSERT_EQ(result.outcome, ParseOutcome::Run) << result.error;
    const auto& outputs = result.command.strip.outputs;
    // A single number means a square cell and WxH gives both sides, so "16,24,20x32" becomes 16 by
    // 16, 24 by 24 and 20 by 32, in the order written.
    EXPECT_EQ(outputs.sizes, (std::vector<exporting::CellSize>{{16, 16}, {24, 24}, {20, 32}}));
    EXPECT_TRUE(outputs.disabled);
    EXPECT_TRUE(outputs.hot);
    EXPECT_EQ(outputs.layout.columns, 3);
    EXPECT_EQ(outputs.layout.padding, 2);
    // --vertical and --columns cannot be combined, so the vertical layout is tested elsewhere with
    // import.
    EXPECT_FALSE(outputs.layout.vertical);
    EXPECT_EQ(outputs.manifestPath, "tb.json");
    EXPECT_EQ(outputs.headerPath, "tb.h");
    EXPECT_EQ(outputs.resourcePath, "tb.rc");

    const auto plain = parse({"export", "a.png", "-o", "tb.png"});
    ASSERT_EQ(plain.outcome, ParseOutcome::Run);
    // An empty list tells that --sizes was not given; no default size is entered here.
    EXPECT_TRUE(plain.command.strip.outputs.sizes.empty());
    EXPECT_TRUE(plain.command.strip.outputs.layout.isDefault());
    EXPECT_FALSE(plain.command.strip.outputs.disabled || plain.command.strip.outputs.hot);
    EXPECT_TRUE(plain.command.strip.outputs.manifestPath.empty());
}

TEST(CommandLine, ImportTakesTheLayoutAndTheCellSize) {
    // Import shares the layout options with export, since a strip has to be cut the way it was
    // laid out.
    const auto result = parse({"import", "tb.png", "--vertical", "--padding", "1", "--cy", "20"});
    ASSERT_EQ(result.outcome, ParseOutcome::Run) << result.error;
    EXPECT_TRUE(result.command.strip.outputs.layout.vertical);
    EXPECT_EQ(result.command.strip.outputs.layout.padding, 1);
    // Width and height are set independently. Giving just --cy leaves the width empty instead of
    // filling it with 20 or a default.
    EXPECT_FALSE(result.command.importCellWidth);
    EXPECT_EQ(result.command.importCellHeight, 20u);
}

// One refused command line and the complete message expected for it. The name identifies the case
// in the test's name, so it must be unique and made of characters GoogleTest accepts there:
// letters, digits and underscores.
struct UsageCase {
    std::string name;
    std::vector<std::string> arguments;
    std::string error;
};

// GoogleTest finds this function by its name and argument type, so it must stay in the namespace
// of UsageCase. It prints the short name in place of the whole structure.
void PrintTo(const UsageCase& c, std::ostream* out) {
    *out << c.name;
}

class CommandLineUsage : public ::testing::TestWithParam<UsageCase> {};

// The message is compared word for word, so rewording one in the parser means changing its case
// here too.
TEST_P(CommandLineUsage, IsRefusedWithItsReason) {
    const auto result = parse(GetParam().arguments);
    EXPECT_EQ(result.outcome, ParseOutcome::UsageError);
    EXPECT_EQ(result.error, GetParam().error);
}

// Numbers are tried just outside their limits: 15 and 257 for a range of 16 to 256. 4294967296 is
// 2 to the power of 32, one more than 32 unsigned bits hold, and is reported as not being a whole
// number, not as out of range. "16,24,16x16" is a duplicate because "16" already means 16x16.
// Messages quote the offending part, so "16,15" complains about '15' alone and "16,,24" about ''.
// When adding an option, add a case for each way its value can be refused and for a command it
// does not apply to.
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
        UsageCase{"SizeTooSmall",
                  {"export", "a.png", "-o", "s.png", "--sizes", "16,15"},
                  "--sizes needs sizes N or WxH from 16 to 256 separated by commas, not '15'"},
        UsageCase{"SizeHalfWritten",
                  {"export", "a.png", "-o", "s.png", "--sizes", "16x"},
                  "--sizes needs sizes N or WxH from 16 to 256 separated by commas, not '16x'"},
        UsageCase{"EmptySizeEntry",
                  {"export", "a.png", "-o", "s.png", "--sizes", "16,,24"},
                  "--sizes needs sizes N or WxH from 16 to 256 separated by commas, not ''"},
        UsageCase{"SizeTwice",
                  {"export", "a.png", "-o", "s.png", "--sizes", "16,24,16x16"},
                  "--sizes names '16x16' twice"},
        UsageCase{"NoColumns",
                  {"export", "a.png", "-o", "s.png", "--columns", "0"},
                  "--columns needs a whole number from 1 to 65536, not '0'"},
        UsageCase{"PaddingTooWide",
                  {"export", "a.png", "-o", "s.png", "--padding", "257"},
                  "--padding needs a whole number from 0 to 256, not '257'"},
        UsageCase{"VerticalColumns",
                  {"export", "a.png", "-o", "s.png", "--vertical", "--columns", "2"},
                  "--vertical and --columns cannot be given together"},
        UsageCase{"EmptyManifestName",
                  {"export", "a.png", "-o", "s.png", "--manifest="},
                  "--manifest needs a file name"},
        UsageCase{"StatesForImport",
                  {"import", "a.bmp", "--disabled"},
                  "the option '--disabled' does not apply to 'import'"},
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
        UsageCase{"InfoWithoutSources", {"info"}, "info needs a workspace or pictures"},
        UsageCase{
            "NoJobs", {"info", "a.png", "--jobs", "0"}, "--jobs needs a whole number from 1 on, not '0'"},
        UsageCase{"JobsNotANumber",
                  {"export", "a.png", "-o", "s.png", "--jobs=all"},
                  "--jobs needs a whole number from 1 on, not 'all'"},

        UsageCase{"JsonForNew", {"new", "w.jex", "--json"}, "the option '--json' does not apply to 'new'"},
        UsageCase{"HelpOfAnUnknownCommand", {"help", "draw"}, "unknown command 'draw'"},
        UsageCase{"HelpOfTwoCommands", {"help", "export", "import"}, "help takes one command"},
        UsageCase{"CompletionOfAnUnknownShell",
                  {"completion", "tcsh"},
                  "completion needs one shell: bash, zsh or fish"},
        UsageCase{"CompletionWithoutShell", {"completion"}, "completion needs one shell: bash, zsh or fish"},
        UsageCase{"UnknownProgress",
                  {"info", "a.png", "--progress", "sometimes"},
                  "--progress needs never, auto or always, not 'sometimes'"},
        UsageCase{"UnknownFormat",
                  {"export", "a.png", "-o", "-", "--format", "doc"},
                  "--format needs the extension of a picture format, such as png or bmp, not 'doc'"},
        UsageCase{"FormatWithAPath",
                  {"export", "a.png", "-o", "-", "--format", "x/y.png"},
                  "--format needs the extension of a picture format, such as png or bmp, not 'x/y.png'"},
        UsageCase{"FormatForAFile",
                  {"export", "a.png", "-o", "s.png", "--format", "bmp"},
                  "--format applies only to the strip written by -o -"},
        UsageCase{"StandardOutputWithSizes",
                  {"export", "a.png", "-o", "-", "--sizes", "16,24"},
                  "-o - writes one strip: not with --cells, --sizes, --disabled, --hot, --manifest, --header "
                  "or --rc"},
        UsageCase{"StandardOutputWithJson",
                  {"export", "a.png", "-o", "-", "--json"},
                  "-o - writes the strip to standard output: not with --json, --depfile or --watch"},
        UsageCase{"TwoFileLists",
                  {"info", "-", "a.png", "-"},
                  "the list of files can be read from standard input only once"},
        UsageCase{"ImportFromStandardInput",
                  {"import", "-"},
                  "import needs the strip as a file, not standard input"},
        UsageCase{"DepfileForInfo",
                  {"info", "a.png", "--depfile", "a.d"},
                  "the option '--depfile' does not apply to 'info'"},
        UsageCase{"EmptyDepfileName",
                  {"export", "a.png", "-o", "s.png", "--depfile="},
                  "--depfile needs a file name"},
        UsageCase{"ZeroMemoryBudget",
                  {"info", "--memory-mb", "0", "a.png"},
                  "--memory-mb needs a whole number of at least 1, not '0'"},
        UsageCase{"TimeBudgetNotANumber",
                  {"topng", "--decode-seconds", "soon", "a.png"},
                  "--decode-seconds needs a whole number of at least 1, not 'soon'"},
        UsageCase{"PixelBudgetWithoutValue",
                  {"topng", "a.png", "--picture-pixels"},
                  "the option '--picture-pixels' needs a value"}),
    glyphmason::testing::caseName);

// The status and both output streams of one complete run, kept apart so a test can check that text
// went to the right one.
struct Ran {
    int status;
    std::string out;
    std::string err;
};

// Goes through the same entry point with streams held in memory, so nothing reaches the real
// console. Every call has fresh streams, and results of two calls can be compared directly.
Ran run(const std::vector<std::string>& arguments) {
    // Holds no text, so a command that reads standard input meets its end at once.
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    const int status = runCommandLine(arguments, in, out, err, Terminal{});
    return {status, out.str(), err.str()};
}

TEST(CommandLineRun, HelpAndVersionGoToStandardOutput) {
    auto ran = run({"--help"});
    EXPECT_EQ(ran.status, exitSuccess);
    // Compared with the text the program itself supplies, so this line checks where the help goes;
    // the next one checks that it holds real content.
    EXPECT_EQ(ran.out, usageText());
    EXPECT_NE(ran.out.find("glyphmason-cli export (WORKSPACE.jex | PICTURE...) -o STRIP"), std::string::npos);
    EXPECT_TRUE(ran.err.empty());

    ran = run({"--version"});
    EXPECT_EQ(ran.status, exitSuccess);
    EXPECT_EQ(ran.out, "glyphmason-cli 1.01\n");
    // The short and long forms must print exactly the same text.
    EXPECT_EQ(run({"-V"}).out, ran.out);
    EXPECT_EQ(run({"-h"}).out, usageText());
    EXPECT_EQ(run({"help"}).out, usageText());
}

TEST(CommandLineRun, TheHelpNamesTheInterpolationsInEntryOrderWithTheDefaultAndHowShrinkingGoes) {
    // The passage is matched with its line breaks and indentation, so wrapping the help
    // differently fails here even when the words are unchanged. The default it names, bicubic, has
    // to agree with the index 3 that the parser sets.
    EXPECT_NE(
        usageText().find(
            "  --opaque               no transparency: partly transparent pixels are blended on the "
            "background\n"
            "  --interpolation NAME   nearest, bilinear, bilinear2, bicubic (default), bicubic2, bspline,\n"
            "                         lanczos or hermite; shrinking averages the pixels each cell pixel "
            "covers\n"
            "                         whatever the method, except nearest, which takes the nearest one "
            "(pixel\n"
            "                         art keeps hard edges)\n"
            "  --cells                also write every cell as a file named after its item's ID\n"),
        std::string::npos)
        << usageText();
}

TEST(CommandLineRun, TheHelpNamesEveryOption) {
    // The names come from the program's own table, so a new option is covered without changing
    // this test.
    for (const std::string_view name : optionNames()) {
        const std::string text(name);
        // The character behind the name is part of the search. A bare "-o" would also be found
        // inside "--opaque" and would pass without being documented.
        EXPECT_TRUE(usageText().find(text + " ") != std::string::npos ||
                    usageText().find(text + ", ") != std::string::npos)
            << name;
    }
}

TEST(CommandLineRun, TheHelpOfACommandNamesItsOptionsAndNoOthers) {
    for (const Subcommand subcommand : subcommands()) {
        const auto ran = run({"help", std::string(nameOf(subcommand))});
        EXPECT_EQ(ran.status, exitSuccess);
        EXPECT_EQ(ran.out, commandHelpText(subcommand));
        // "help export" and "export -h" must give the same text, and so on for every command in
        // the table.
        EXPECT_EQ(run({std::string(nameOf(subcommand)), "-h"}).out, ran.out);
        for (const OptionName& option : options()) {
            // The option holds a set of bits that tells which commands accept it; a result other
            // than 0 means this command is among them.
            const bool applies = (option.applies & bitOf(subcommand)) != 0;
            const std::string name(option.name);
            // An option counts as named when two spaces or a comma and a space stand before it, as
            // in an option list. This keeps "-o" from matching inside "--opaque", and a mention
            // after a single space does not count.
            const bool named = ran.out.find("  " + name) != std::string::npos ||
                               ran.out.find(", " + name) != std::string::npos;
            // Comparing both values checks two directions at once: an accepted option missing from
            // the help fails, and so does one listed for a command that refuses it.
            EXPECT_EQ(named, applies) << nameOf(subcommand) << " " << name;
        }
    }
}

TEST(CommandLineRun, UsageErrorsGiveStatusTwoAndTheReasonOnStandardError) {
    // The missing -o is found while parsing, so the error concerns the command line and a.png does
    // not have to exist.
    const auto ran = run({"export", "a.png"});
    EXPECT_EQ(ran.status, exitUsage);
    EXPECT_TRUE(ran.out.empty());
    // The reason carries the program's name and is followed by a hint. Standard output stays
    // empty, so a script that captures it does not take an error for a result.
    EXPECT_EQ(ran.err, "glyphmason-cli: export needs the strip to write: -o STRIP\n"
                       "Try 'glyphmason-cli --help' for more information.\n");
}

} // namespace
} // namespace glyphmason::cli
