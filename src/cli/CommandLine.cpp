/*
 * Turns the program's arguments into a ParseResult: a command to run, a request for help, version
 * or shell completion, or the text of a usage error. parseCommandLine first looks for help and
 * version, then picks the subcommand, then hands each option's value to the function its row in
 * knownOptions names. Those functions write into one shared CommandLine and return an empty string
 * on success or the message to show. The first message ends the parse, and the half-filled command
 * is dropped with it. Rules that join several options, or options and file names, are checked
 * after the last argument has been read.
 */
#include "cli/CommandLine.h"

#include "exporting/ManifestResource.h"
#include "exporting/SizeList.h"
#include "exporting/StripOptionsReader.h"
#include "model/PictureFormats.h"
#include "parallel/JobCount.h"
#include "session/NumberText.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace glyphmason::cli {

namespace {

// The subcommands an option applies to, as bits.
enum Applies : unsigned {
    toExport = bitOf(Subcommand::Export),
    toImport = bitOf(Subcommand::Import),
    toToPng = bitOf(Subcommand::ToPng),
    toInfo = bitOf(Subcommand::Info),
    // All bits set, so an option marked with it also applies to a subcommand added later.
    toEvery = ~0u,
};

using Apply = std::string (*)(CommandLine& command, std::string_view value);

// One row of the option table. `apply` gets an empty value when the option takes none, and its
// returned text is empty exactly when the value was accepted.
struct KnownOption {
    std::string_view name;
    std::string_view shortName;
    ValueKind value;
    unsigned applies;
    Apply apply;

    [[nodiscard]] bool takesValue() const { return value != ValueKind::None; }
};

// Accepts six hexadecimal digits with or without one leading "#": "#FF8000" gives 255, 128, 0.
// Short forms such as "F80" are refused by the length test, which also keeps the reads below
// inside the text.
std::optional<imaging::Rgb> parseColour(std::string_view text) {
    if (text.starts_with('#')) {
        text.remove_prefix(1);
    }
    if (text.size() != 6) {
        return std::nullopt;
    }
    std::uint8_t channels[3];
    for (std::size_t i = 0; i < 3; ++i) {
        const auto* begin = text.data() + 2 * i;
        // Two digits reach at most FF, so a channel cannot overflow. The test of `stop` catches a
        // pair whose second character is no digit: "1G" parses as 1 but stops one character early.
        const auto [stop, error] = std::from_chars(begin, begin + 2, channels[i], 16);
        if (error != std::errc() || stop != begin + 2) {
            return std::nullopt;
        }
    }
    return imaging::Rgb{channels[0], channels[1], channels[2]};
}

std::string quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// A value the window would beep at is refused here, before any picture is read: `accepted` tells the
// values the window takes, `acceptedText` names them.
std::string setNumber(std::uint32_t& field, std::string_view option, std::string_view value,
                      bool (*accepted)(unsigned), const std::string& acceptedText) {
    // The field is written only after both tests pass, so a refused value leaves the earlier one
    // in place.
    const auto number = session::parseUnsigned(value, session::Blanks::None);
    if (!number) {
        return std::string(option) + " needs a whole number, not " + quoted(value);
    }
    if (!accepted(*number)) {
        return std::string(option) + " must be " + acceptedText + ", not " + quoted(value);
    }
    field = *number;
    return {};
}

// A budget in `unit`s: a whole number of at least 1. Raising one lets larger pictures through; lowering
// one is allowed too, for a machine with less to spare.
std::string setBudget(std::uint64_t& field, std::uint64_t unit, std::string_view option,
                      std::string_view value) {
    const auto number = session::parseUnsigned(value, session::Blanks::None);
    if (!number || *number == 0) {
        return std::string(option) + " needs a whole number of at least 1, not " + quoted(value);
    }
    // The product is formed in 64 bits: 5000000 with a unit of 1000 becomes 5000000000, which 32
    // bits could not hold.
    field = std::uint64_t(*number) * unit;
    return {};
}

// The option counts seconds and the budget holds milliseconds, so "30" is stored as 30000. The
// count goes through a plain integer because setBudget cannot write to a duration; after an error
// that integer still has its old value, and writing it back changes nothing.
std::string setTimeBudget(CommandLine& command, std::string_view value) {
    std::uint64_t milliseconds = std::uint64_t(command.budgets.decodeTime.count());
    auto error = setBudget(milliseconds, 1000, "--decode-seconds", value);
    command.budgets.decodeTime = std::chrono::milliseconds(milliseconds);
    return error;
}

bool isAcceptedCellSize(unsigned size) {
    return size >= exporting::minCellSize && size <= exporting::maxCellSize;
}

const std::string cellSizesText =
    std::to_string(exporting::minCellSize) + " to " + std::to_string(exporting::maxCellSize);
const std::string depthsText = "1, 4 or " + std::to_string(exporting::minBitsPerPixel) + " to " +
                               std::to_string(exporting::maxBitsPerPixel);

// Zero is the one size refused for an import.
bool isTileSize(unsigned size) {
    return size >= 1;
}

const std::string tileSizesText = "at least 1";

// Export cells are those the window takes; an import may cut tiles of any size.
std::string setCellSide(CommandLine& command, std::uint32_t& field, std::optional<std::uint32_t>& importSide,
                        std::string_view option, std::string_view value) {
    // Reads the subcommand, so parseCommandLine must have stored it before the first option is
    // applied.
    const bool exporting = command.subcommand == Subcommand::Export;
    auto error = setNumber(field, option, value, exporting ? isAcceptedCellSize : isTileSize,
                           exporting ? cellSizesText : tileSizesText);
    // The plain field holds a number whether or not the option was given; the optional one is
    // filled only here, which tells an import that the side was named. After an error it is filled
    // as well, but then the whole command is discarded.
    importSide = field;
    return error;
}

// On failure the field is left empty rather than at its earlier value. A caller whose field must
// keep a colour goes through a temporary, as --background does.
std::string setColour(std::optional<imaging::Rgb>& field, std::string_view option, std::string_view value) {
    field = parseColour(value);
    if (!field) {
        return std::string(option) + " needs a colour written RRGGBB in hexadecimal, not " + quoted(value);
    }
    return {};
}

// Both bounds are inclusive. `most` must fit in an int, because the cast at the end does not check
// it.
std::string setBoundedNumber(int& field, std::string_view option, std::string_view value, std::uint32_t least,
                             std::uint32_t most) {
    const auto number = session::parseUnsigned(value, session::Blanks::None);
    if (!number || *number < least || *number > most) {
        return std::string(option) + " needs a whole number from " + std::to_string(least) + " to " +
               std::to_string(most) + ", not " + quoted(value);
    }
    field = int(*number);
    return {};
}

std::string setSizes(CommandLine& command, std::string_view value) {
    const exporting::SizeList list = exporting::parseSizeList(value);
    // Repetition is tested first, so that a size given twice gets its own message instead of the
    // general one about form and range.
    if (list.repeated) {
        return "--sizes names " + quoted(list.wrongEntry) + " twice";
    }
    if (!list.valid) {
        return "--sizes needs sizes N or WxH from " + std::to_string(exporting::minCellSize) + " to " +
               std::to_string(exporting::maxCellSize) + " separated by commas, not " +
               quoted(list.wrongEntry);
    }
    // Replaces the whole list: of two --sizes options the last one counts, they do not add up.
    command.strip.outputs.sizes = list.sizes;
    return {};
}

// An empty path stands for an output that was not asked for, as the tests in checkStandardOutput
// show. A value such as the one in "--header=" is therefore refused, or the option would be
// ignored without a word.
std::string setPath(std::string& field, std::string_view option, std::string_view value) {
    if (value.empty()) {
        return std::string(option) + " needs a file name";
    }
    field = value;
    return {};
}

// A prefix is a C identifier of its own, so that every name made with it is one; a leading "_" would
// make them names reserved to the compiler.
std::string setPrefix(CommandLine& command, std::string_view value) {
    // The ranges are spelled out so that the answer does not depend on the locale and letters
    // outside ASCII are refused.
    const auto isWordCharacter = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    };
    // The test for an empty value must stay first, since front() may not be called on an empty
    // view. "IDB_" passes; "_IDB" and "9a" do not.
    if (value.empty() || !std::all_of(value.begin(), value.end(), isWordCharacter) || value.front() == '_' ||
        (value.front() >= '0' && value.front() <= '9')) {
        return "--prefix needs letters, digits and \"_\" starting with a letter, not " + quoted(value);
    }
    command.strip.outputs.prefix = value;
    return {};
}

// Names are compared exactly, including case. What is stored is the position in
// interpolationEntries, not the name, so the index has a meaning only together with that table's
// order.
std::string setInterpolation(CommandLine& command, std::string_view value) {
    const auto& entries = exporting::interpolationEntries;
    const auto found =
        std::find_if(entries.begin(), entries.end(),
                     [value](const exporting::InterpolationEntry& entry) { return entry.name == value; });
    if (found == entries.end()) {
        // The message lists the names from the table itself, so a new entry appears in it without
        // a change here.
        std::string known;
        for (const auto& entry : entries) {
            known += (known.empty() ? "" : ", ") + std::string(entry.name);
        }
        return "unknown interpolation " + quoted(value) + " (known: " + known + ")";
    }
    command.strip.interpolationIndex = static_cast<int>(found - entries.begin());
    return {};
}

// Stores the extension in lower case and without its dot: "PNG", ".png" and "png" all become
// "png".
std::string setStandardOutputFormat(CommandLine& command, std::string_view value) {
    std::string extension(value);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    if (extension.starts_with('.')) {
        extension.erase(0, 1);
    }
    // A path separator or a further dot is refused, so that the value stays a single extension
    // when it is joined to a file name. The name "strip." serves only to ask formatFromPath
    // whether it knows a picture format for it.
    if (extension.empty() || extension.find_first_of("/\\.") != std::string::npos ||
        model::formatFromPath("strip." + extension) == imaging::ImageFormat::None) {
        return "--format needs the extension of a picture format, such as png or bmp, not " + quoted(value);
    }
    command.standardOutputFormat = extension;
    return {};
}

struct ProgressName {
    std::string_view name;
    ProgressWhen when;
};

constexpr ProgressName progressNames[] = {
    {"never", ProgressWhen::Never}, {"auto", ProgressWhen::Auto}, {"always", ProgressWhen::Always}};

// The names must match exactly, and the setting changes only on a match.
std::string setProgress(CommandLine& command, std::string_view value) {
    for (const ProgressName& entry : progressNames) {
        if (entry.name == value) {
            command.progress = entry.when;
            return {};
        }
    }
    return "--progress needs never, auto or always, not " + quoted(value);
}

// Wider than any cell: padding beyond it makes no toolbar.
constexpr std::uint32_t maxPadding = 256;
// Upper limit of --columns, small enough for the int that setBoundedNumber stores.
constexpr std::uint32_t maxColumns = 65536;

// A new option needs only a row here: the parser, options() and optionNames() all read this table.
// Names must be unique, because findOption takes the first match. Rows are applied in the order of
// the command line, so a repeated option overwrites the earlier value: "--cx 16 --cx 32" leaves
// 32.
const KnownOption knownOptions[] = {
    {"--output", "-o", ValueKind::Strip, toExport,
     [](CommandLine& c, std::string_view v) {
         // An empty name is not refused here; placePositionals reports an empty target as a
         // missing strip.
         c.target = v;
         return std::string();
     }},
    {"--cx", "", ValueKind::Text, toExport | toImport,
     [](CommandLine& c, std::string_view v) {
         return setCellSide(c, c.strip.options.cellWidth, c.importCellWidth, "--cx", v);
     }},
    {"--cy", "", ValueKind::Text, toExport | toImport,
     [](CommandLine& c, std::string_view v) {
         return setCellSide(c, c.strip.options.cellHeight, c.importCellHeight, "--cy", v);
     }},
    {"--bpp", "", ValueKind::Text, toExport,
     [](CommandLine& c, std::string_view v) {
         return setNumber(
             c.strip.options.bitsPerPixel, "--bpp", v,
             [](unsigned depth) { return exporting::isAcceptedBitsPerPixel(depth); }, depthsText);
     }},
    {"--background", "", ValueKind::Text, toExport,
     [](CommandLine& c, std::string_view v) {
         // The strip's background is a plain colour, not an optional one. The temporary takes the
         // result, and value_or keeps the present background when the text was no colour.
         std::optional<imaging::Rgb> colour;
         auto error = setColour(colour, "--background", v);
         c.strip.background = colour.value_or(c.strip.background);
         return error;
     }},
    {"--transparent", "", ValueKind::None, toExport,
     [](CommandLine& c, std::string_view) {
         // --transparent and --opaque write the same field, so the last one given wins.
         c.strip.options.transparent = 1;
         return std::string();
     }},
    {"--opaque", "", ValueKind::None, toExport,
     [](CommandLine& c, std::string_view) {
         c.strip.options.transparent = 0;
         return std::string();
     }},
    {"--interpolation", "", ValueKind::Interpolation, toExport, setInterpolation},
    {"--cells", "", ValueKind::None, toExport,
     [](CommandLine& c, std::string_view) {
         c.strip.writeCellFiles = true;
         return std::string();
     }},
    {"--no-auto-resize", "", ValueKind::None, toExport,
     [](CommandLine& c, std::string_view) {
         c.strip.options.autoResize = 0;
         return std::string();
     }},
    {"--no-auto-center", "", ValueKind::None, toExport,
     [](CommandLine& c, std::string_view) {
         c.strip.options.autoCenter = 0;
         return std::string();
     }},
    {"--sizes", "", ValueKind::Text, toExport, setSizes},
    {"--disabled", "", ValueKind::None, toExport,
     [](CommandLine& c, std::string_view) {
         c.strip.outputs.disabled = true;
         return std::string();
     }},
    {"--hot", "", ValueKind::None, toExport,
     [](CommandLine& c, std::string_view) {
         c.strip.outputs.hot = true;
         return std::string();
     }},
    {"--columns", "", ValueKind::Text, toExport | toImport,
     [](CommandLine& c, std::string_view v) {
         // Zero is refused, which lets parseCommandLine take any count above 0 as a sign that
         // columns were asked for.
         return setBoundedNumber(c.strip.outputs.layout.columns, "--columns", v, 1, maxColumns);
     }},
    {"--padding", "", ValueKind::Text, toExport | toImport,
     [](CommandLine& c, std::string_view v) {
         return setBoundedNumber(c.strip.outputs.layout.padding, "--padding", v, 0, maxPadding);
     }},
    {"--vertical", "", ValueKind::None, toExport | toImport,
     [](CommandLine& c, std::string_view) {
         c.strip.outputs.layout.vertical = true;
         return std::string();
     }},
    {"--manifest", "", ValueKind::Json, toExport,
     [](CommandLine& c, std::string_view v) {
         return setPath(c.strip.outputs.manifestPath, "--manifest", v);
     }},
    {"--header", "", ValueKind::Header, toExport,
     [](CommandLine& c, std::string_view v) { return setPath(c.strip.outputs.headerPath, "--header", v); }},
    {"--rc", "", ValueKind::Resource, toExport,
     [](CommandLine& c, std::string_view v) { return setPath(c.strip.outputs.resourcePath, "--rc", v); }},
    {"--id-base", "", ValueKind::Text, toExport,
     [](CommandLine& c, std::string_view v) {
         return setBoundedNumber(c.strip.outputs.idBase, "--id-base", v, 1, exporting::largestResourceId);
     }},
    {"--prefix", "", ValueKind::Text, toExport, setPrefix},
    {"--qrc", "", ValueKind::QtResource, toExport,
     [](CommandLine& c, std::string_view v) { return setPath(c.strip.outputs.qrcPath, "--qrc", v); }},
    {"--icon-theme", "", ValueKind::Text, toExport,
     [](CommandLine& c, std::string_view v) {
         return setPath(c.strip.outputs.iconThemePath, "--icon-theme", v);
     }},
    {"--key", "", ValueKind::Text, toImport,
     [](CommandLine& c, std::string_view v) { return setColour(c.key, "--key", v); }},
    {"--workspace", "-w", ValueKind::Workspace, toImport,
     [](CommandLine& c, std::string_view v) {
         // Shares the target field with --output. The two cannot meet in one command, because one
         // applies to export alone and the other to import alone.
         c.target = v;
         return std::string();
     }},
    {"--jobs", "", ValueKind::Text, toEvery,
     [](CommandLine& c, std::string_view v) {
         // The empty result of a failed parse serves as the error flag; it also replaces a count
         // given earlier, which does no harm as the parse ends there.
         c.jobs = parallel::parseJobCount(v);
         return c.jobs ? std::string() : "--jobs needs a whole number from 1 on, not " + quoted(v);
     }},
    {"--format", "", ValueKind::Format, toExport, setStandardOutputFormat},
    {"--json", "", ValueKind::None, toExport | toImport | toToPng | toInfo,
     [](CommandLine& c, std::string_view) {
         c.json = true;
         return std::string();
     }},
    {"--depfile", "", ValueKind::Depfile, toExport,
     [](CommandLine& c, std::string_view v) { return setPath(c.depfile, "--depfile", v); }},
    {"--watch", "", ValueKind::None, toExport,
     [](CommandLine& c, std::string_view) {
         c.watch = true;
         return std::string();
     }},
    {"--picture-pixels", "", ValueKind::Text, toEvery,
     [](CommandLine& c, std::string_view v) {
         return setBudget(c.budgets.picturePixels, 1, "--picture-pixels", v);
     }},
    {"--decode-seconds", "", ValueKind::Text, toEvery, setTimeBudget},
    {"--memory-mb", "", ValueKind::Text, toEvery,
     [](CommandLine& c, std::string_view v) {
         return setBudget(c.budgets.itemPictureBytes, imaging::mebibyte, "--memory-mb", v);
     }},
    {"--quiet", "-q", ValueKind::None, toEvery,
     [](CommandLine& c, std::string_view) {
         // --quiet and --verbose each clear the other's flag, so both are never set together and
         // the last one given wins.
         c.quiet = true;
         c.verbose = false;
         return std::string();
     }},
    {"--verbose", "-v", ValueKind::None, toEvery,
     [](CommandLine& c, std::string_view) {
         c.verbose = true;
         c.quiet = false;
         return std::string();
     }},
    {"--progress", "", ValueKind::Progress, toEvery, setProgress},
};

// Taken before any other argument, wherever they stand before "--".
constexpr std::string_view helpOption = "--help";
constexpr std::string_view helpShort = "-h";
constexpr std::string_view versionOption = "--version";
// A capital letter, since -v already means --verbose.
constexpr std::string_view versionShort = "-V";

struct SubcommandName {
    std::string_view name;
    Subcommand subcommand;
};

// The one list of subcommands: names are looked up in it in both directions, and subcommands()
// returns them in this order.
const SubcommandName subcommandNames[] = {
    {"export", Subcommand::Export}, {"import", Subcommand::Import}, {"topng", Subcommand::ToPng},
    {"new", Subcommand::New},       {"info", Subcommand::Info},
};

// Commands that stand beside the subcommands: the help of one, and the completion of a shell.
constexpr std::string_view helpCommand = "help";
constexpr std::string_view completionCommand = "completion";

struct ShellName {
    std::string_view name;
    Shell shell;
};

constexpr ShellName shellNames[] = {{"bash", Shell::Bash}, {"zsh", Shell::Zsh}, {"fish", Shell::Fish}};

std::optional<Subcommand> subcommandNamed(std::string_view name) {
    const auto named = std::find_if(std::begin(subcommandNames), std::end(subcommandNames),
                                    [&](const SubcommandName& entry) { return entry.name == name; });
    if (named == std::end(subcommandNames)) {
        return std::nullopt;
    }
    return named->subcommand;
}

// A lone "-" is no option but a positional argument, so it can stand among the sources.
bool isOption(std::string_view argument) {
    return argument.size() > 1 && argument.starts_with('-');
}

// The sources of export, topng and info: one workspace, or pictures.
std::string checkSources(const CommandLine& command) {
    const auto& sources = command.sources;
    if (sources.empty()) {
        return std::string(nameOf(command.subcommand)) + " needs a workspace or pictures";
    }
    // A single workspace passes; the rule starts with the second source, whatever its kind.
    if (sources.size() > 1 && std::any_of(sources.begin(), sources.end(), isWorkspacePath)) {
        return "a workspace cannot be given together with other files";
    }
    // Standard input can be read to its end once, so a second mention would find nothing left.
    if (std::count(sources.begin(), sources.end(), standardStream) > 1) {
        return "the list of files can be read from standard input only once";
    }
    return {};
}

// Judges the name alone, in any case of letters; whether the file exists is not looked at.
std::string checkWorkspaceName(const std::string& path) {
    if (!isWorkspacePath(path)) {
        return "the workspace " + quoted(path) + " must have the extension .jex";
    }
    return {};
}

// The strip written to standard output is one file, whose name no other output can be made from.
std::string checkStandardOutput(const CommandLine& command) {
    const bool toStandardOutput = command.target == standardStream;
    if (!toStandardOutput) {
        // With a strip that goes to a file, --format is the only thing to refuse here, and the
        // other rules below do not apply.
        return command.standardOutputFormat.empty() ? std::string()
                                                    : "--format applies only to the strip written by -o -";
    }
    const auto& outputs = command.strip.outputs;
    if (command.strip.writeCellFiles || !outputs.sizes.empty() || outputs.disabled || outputs.hot ||
        !outputs.manifestPath.empty() || !outputs.headerPath.empty() || !outputs.resourcePath.empty()) {
        return "-o - writes one strip: not with --cells, --sizes, --disabled, --hot, --manifest, --header or "
               "--rc";
    }
    if (command.json || !command.depfile.empty() || command.watch) {
        return "-o - writes the strip to standard output: not with --json, --depfile or --watch";
    }
    return {};
}

// Moves the positional arguments into place and checks that the subcommand has what it needs.
std::string placePositionals(CommandLine& command, std::vector<std::string> positionals) {
    switch (command.subcommand) {
    case Subcommand::Export:
        // The sources must be in place before the check, which reads them from the command.
        command.sources = std::move(positionals);
        if (auto error = checkSources(command); !error.empty()) {
            return error;
        }
        if (command.target.empty()) {
            return "export needs the strip to write: -o STRIP";
        }
        return checkStandardOutput(command);
    case Subcommand::ToPng:
    case Subcommand::Info:
        command.sources = std::move(positionals);
        return checkSources(command);
    case Subcommand::Import:
        if (positionals.size() != 1) {
            return positionals.empty() ? "import needs the strip to cut" : "import takes one strip";
        }
        if (positionals.front() == standardStream) {
            return "import needs the strip as a file, not standard input";
        }
        command.sources = std::move(positionals);
        // An import may go without --workspace; the name is checked only when there is one.
        return command.target.empty() ? std::string() : checkWorkspaceName(command.target);
    case Subcommand::New:
        if (positionals.empty()) {
            return "new needs the workspace to create";
        }
        // The first name is the workspace and the rest are its pictures, possibly none: "new a.jex
        // b.png c.png" gives the target a.jex and two sources. That is why checkSources, which
        // insists on a source, is not used here.
        command.target = positionals.front();
        command.sources.assign(positionals.begin() + 1, positionals.end());
        if (std::count(command.sources.begin(), command.sources.end(), standardStream) > 1) {
            return "the list of files can be read from standard input only once";
        }
        return checkWorkspaceName(command.target);
    }
    return {};
}

// Starts from a fresh result, so nothing of a partly read command reaches the caller beside the
// message.
ParseResult usageError(std::string error) {
    ParseResult result;
    result.outcome = ParseOutcome::UsageError;
    result.error = std::move(error);
    return result;
}

// An empty topic asks for the general help, not that of one command.
ParseResult helpFor(std::optional<Subcommand> topic) {
    ParseResult result;
    result.outcome = ParseOutcome::Help;
    result.helpTopic = topic;
    return result;
}

// "help [COMMAND]".
ParseResult parseHelpCommand(const std::vector<std::string>& arguments) {
    if (arguments.size() == 1) {
        return helpFor(std::nullopt);
    }
    if (arguments.size() > 2) {
        return usageError("help takes one command");
    }
    const std::optional<Subcommand> topic = subcommandNamed(arguments[1]);
    if (!topic) {
        return usageError("unknown command " + quoted(arguments[1]));
    }
    return helpFor(topic);
}

// "completion SHELL".
ParseResult parseCompletionCommand(const std::vector<std::string>& arguments) {
    // The table is searched only when there are exactly two arguments, so arguments[1] is never
    // read when it is absent. A missing shell, an unknown one and surplus arguments all end at the
    // same end pointer and the same message.
    const auto shell = arguments.size() == 2
                           ? std::find_if(std::begin(shellNames), std::end(shellNames),
                                          [&](const ShellName& entry) { return entry.name == arguments[1]; })
                           : std::end(shellNames);
    if (shell == std::end(shellNames)) {
        return usageError("completion needs one shell: bash, zsh or fish");
    }
    ParseResult result;
    result.outcome = ParseOutcome::Completion;
    result.shell = shell->shell;
    return result;
}

// Returns a pointer into the static table, or null for an unknown name. The test for an empty
// short name keeps rows without one from matching an empty name.
const KnownOption* findOption(std::string_view name) {
    const auto option =
        std::find_if(std::begin(knownOptions), std::end(knownOptions), [&](const KnownOption& known) {
            return known.name == name || (!known.shortName.empty() && known.shortName == name);
        });
    return option == std::end(knownOptions) ? nullptr : &*option;
}

} // namespace

// The inverse of subcommandNamed. The view refers to a string literal and stays valid; it is empty
// for a value that is not in the table.
std::string_view nameOf(Subcommand subcommand) {
    for (const auto& entry : subcommandNames) {
        if (entry.subcommand == subcommand) {
            return entry.name;
        }
    }
    return {};
}

// Built on the first call and kept, so the reference stays valid for the rest of the run.
const std::vector<Subcommand>& subcommands() {
    static const std::vector<Subcommand> all = [] {
        std::vector<Subcommand> each;
        for (const auto& entry : subcommandNames) {
            each.push_back(entry.subcommand);
        }
        return each;
    }();
    return all;
}

std::vector<OptionName> options() {
    std::vector<OptionName> names;
    for (const KnownOption& option : knownOptions) {
        names.push_back({option.name, option.shortName, option.value, option.applies});
    }
    // Help and version have no row in knownOptions, because parseCommandLine handles them before
    // it looks up options; they are added here so that the list is complete.
    names.push_back({helpOption, helpShort, ValueKind::None, toEvery});
    names.push_back({versionOption, versionShort, ValueKind::None, toEvery});
    return names;
}

// Long and short names are separate entries, "--output" followed by "-o". They come from
// knownOptions alone, so help and version are not among them.
std::vector<std::string_view> optionNames() {
    std::vector<std::string_view> names;
    for (const KnownOption& option : knownOptions) {
        names.push_back(option.name);
        if (!option.shortName.empty()) {
            names.push_back(option.shortName);
        }
    }
    return names;
}

// Compares without regard to ASCII case, so "Icons.JEX" is a workspace too.
bool isWorkspacePath(const std::string& path) {
    auto extension = model::splitPath(path).extension;
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return extension == ".jex";
}

ParseResult parseCommandLine(const std::vector<std::string>& arguments) {
    // The help of a command is asked for after its name.
    const std::optional<Subcommand> named =
        arguments.empty() ? std::nullopt : subcommandNamed(arguments.front());
    // This pass does not know which arguments are values, so "export -o --help" shows the help of
    // export instead of writing a file named "--help".
    for (const auto& argument : arguments) {
        if (argument == "--") {
            break;
        }
        if (argument == helpOption || argument == helpShort) {
            return helpFor(named);
        }
        if (argument == versionOption || argument == versionShort) {
            return {ParseOutcome::Version, {}, {}, {}, {}};
        }
    }
    if (arguments.empty()) {
        return usageError("no command given");
    }
    // Both words must be tested before `named`, which is empty for them and would make them
    // unknown commands.
    if (arguments.front() == helpCommand) {
        return parseHelpCommand(arguments);
    }
    if (arguments.front() == completionCommand) {
        return parseCompletionCommand(arguments);
    }
    if (!named) {
        return usageError("unknown command " + quoted(arguments[0]));
    }

    ParseResult result;
    result.outcome = ParseOutcome::Run;
    auto& command = result.command;
    // Stored before the loop because setCellSide decides by it which sizes to accept.
    command.subcommand = *named;
    const unsigned subcommandBit = bitOf(command.subcommand);

    std::vector<std::string> positionals;
    bool optionsEnded = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // After "--" everything is a file name, which allows one that starts with a dash, such as
        // "-a.png".
        if (optionsEnded || !isOption(argument)) {
            positionals.emplace_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // Only long options take a value after "=", and the first one splits: "--header=a=b.h"
        // gives the name "--header" and the value "a=b.h". "-o=x" is looked up whole and is
        // unknown. Without "=" the position is npos, and substr then returns the full argument.
        const auto equals = argument.starts_with("--") ? argument.find('=') : std::string_view::npos;
        const auto name = argument.substr(0, equals);
        const KnownOption* option = findOption(name);
        if (option == nullptr) {
            return usageError("unknown option " + quoted(name));
        }
        if ((option->applies & subcommandBit) == 0) {
            return usageError("the option " + quoted(name) + " does not apply to " + quoted(nameOf(*named)));
        }
        std::string_view value;
        if (equals != std::string_view::npos) {
            if (!option->takesValue()) {
                return usageError("the option " + quoted(name) + " takes no value");
            }
            value = argument.substr(equals + 1);
        } else if (option->takesValue()) {
            if (i + 1 >= arguments.size()) {
                return usageError("the option " + quoted(name) + " needs a value");
            }
            // The next argument is taken as it stands, even if it starts with a dash; this is how
            // "-o -" gets its value. Advancing `i` keeps it from being read again as an argument
            // of its own.
            value = arguments[++i];
        }
        if (auto error = option->apply(command, value); !error.empty()) {
            return usageError(std::move(error));
        }
    }
    const auto& layout = command.strip.outputs.layout;
    // Tested after the loop so that the order of the two options does not matter.
    if (layout.vertical && layout.columns > 0) {
        return usageError("--vertical and --columns cannot be given together");
    }
    // Comes last because its checks need the final target and all the options, wherever they stood
    // among the file names.
    if (auto error = placePositionals(command, std::move(positionals)); !error.empty()) {
        return usageError(std::move(error));
    }
    return result;
}

} // namespace glyphmason::cli
