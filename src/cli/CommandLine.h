#pragma once

#include "exporting/InterpolationTable.h"
#include "exporting/StripLayout.h"
#include "exporting/ToolbarOutputs.h"
#include "imaging/Colour.h"
#include "imaging/PictureLimits.h"
#include "session/WorkingSet.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glyphmason::cli {

enum class Subcommand { Export, Import, ToPng, New, Info };

// When the progress line is drawn: never, on a terminal that can show it, or always.
enum class ProgressWhen { Never, Auto, Always };

// The shells whose completion the program writes.
enum class Shell { Bash, Zsh, Fish };

// What an option's value is, for the completion of each shell.
enum class ValueKind {
    None,
    Text,
    Strip,
    Workspace,
    Json,
    Header,
    Resource,
    QtResource,
    Depfile,
    Interpolation,
    Progress,
    Format
};

// One option the parser knows, as the help and the completion see it.
struct OptionName {
    std::string_view name;
    // The one-letter form, empty for none.
    std::string_view shortName;
    ValueKind value;
    // The subcommands it applies to, as bits of 1 << Subcommand.
    unsigned applies;
};

// What the main window's option controls would hold for an export, with the window's start values.
struct StripSettings {
    session::StripOptions options;
    imaging::Rgb background = session::defaultBackground;
    // The interpolation box's entry.
    int interpolationIndex = exporting::initialInterpolation;
    bool writeCellFiles = false;
    // Sizes, layout, state strips and manifests beyond the one strip.
    exporting::ToolbarOutputs outputs;
};

// One parsed command line.
struct CommandLine {
    Subcommand subcommand = Subcommand::Info;
    // export, topng, info: one workspace or the pictures; import: the strip; new: the pictures.
    std::vector<std::string> sources;
    // export: the strip (-o); import: the workspace (-w), empty for none; new: the workspace.
    std::string target;
    // export with "-o -": the extension of the format the strip is written to standard output in.
    std::string standardOutputFormat;
    StripSettings strip;
    // import: the colour to make transparent in place of the top-left pixel's.
    std::optional<imaging::Rgb> key;
    // --jobs: the most jobs the run's work is spread over; none: as GLYPHMASON_JOBS or the machine says.
    std::optional<unsigned> jobs;
    // import: --cx and --cy as given; with neither the cells are square.
    std::optional<std::uint32_t> importCellWidth;
    std::optional<std::uint32_t> importCellHeight;
    // info: one JSON object per line in place of tab-separated fields; export, import and topng: one
    // JSON document of what was read and written.
    bool json = false;
    // export: a Make-style file naming every output and every file it was made from; empty for none.
    std::string depfile;
    // export: build again whenever the workspace or one of its pictures changes, until interrupted.
    bool watch = false;
    // No warnings and no progress; or, with verbose, every file read and written named too.
    bool quiet = false;
    bool verbose = false;
    ProgressWhen progress = ProgressWhen::Auto;
    // Every command: the budgets of the run, the defaults unless raised.
    imaging::Budgets budgets = imaging::defaultBudgets;
};

enum class ParseOutcome { Run, Help, Version, Completion, UsageError };

// The name that stands for standard input or standard output in place of a file.
inline constexpr std::string_view standardStream = "-";

struct ParseResult {
    ParseOutcome outcome = ParseOutcome::UsageError;
    CommandLine command;
    // For Help: the command asked about; none for the whole usage.
    std::optional<Subcommand> helpTopic;
    // For Completion: the shell.
    Shell shell = Shell::Bash;
    // For a usage error: what is wrong, as one sentence.
    std::string error;
};

// Parses the arguments that follow the program name.
[[nodiscard]] ParseResult parseCommandLine(const std::vector<std::string>& arguments);

// Every option the parser knows, in the order it lists them, and the help and version options.
[[nodiscard]] std::vector<OptionName> options();

// The name of every option the parser knows, in the order it lists them.
[[nodiscard]] std::vector<std::string_view> optionNames();

// The name of the subcommand as typed.
[[nodiscard]] std::string_view nameOf(Subcommand subcommand);

// The subcommands in the order the help lists them.
[[nodiscard]] const std::vector<Subcommand>& subcommands();

// The bit of the subcommand in OptionName::applies.
[[nodiscard]] constexpr unsigned bitOf(Subcommand subcommand) {
    return 1u << static_cast<unsigned>(subcommand);
}

// True when the path names a workspace file (extension .jex in any letter case).
[[nodiscard]] bool isWorkspacePath(const std::string& path);

} // namespace glyphmason::cli
