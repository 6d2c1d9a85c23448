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
    StripSettings strip;
    // import: the colour to make transparent in place of the top-left pixel's.
    std::optional<imaging::Rgb> key;
    // --jobs: the most jobs the run's work is spread over; none: as GLYPHMASON_JOBS or the machine says.
    std::optional<unsigned> jobs;
    // import: --cx and --cy as given; with neither the cells are square.
    std::optional<std::uint32_t> importCellWidth;
    std::optional<std::uint32_t> importCellHeight;
    // info: one JSON object per line in place of tab-separated fields.
    bool json = false;
    // Every command: the budgets of the run, the defaults unless raised.
    imaging::Budgets budgets = imaging::defaultBudgets;
};

enum class ParseOutcome { Run, Help, Version, UsageError };

struct ParseResult {
    ParseOutcome outcome = ParseOutcome::UsageError;
    CommandLine command;
    // For a usage error: what is wrong, as one sentence.
    std::string error;
};

// Parses the arguments that follow the program name.
[[nodiscard]] ParseResult parseCommandLine(const std::vector<std::string>& arguments);

// The name of every option the parser knows, in the order it lists them.
[[nodiscard]] std::vector<std::string_view> optionNames();

// True when the path names a workspace file (extension .jex in any letter case).
[[nodiscard]] bool isWorkspacePath(const std::string& path);

} // namespace glyphmason::cli
