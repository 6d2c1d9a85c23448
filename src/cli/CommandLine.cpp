#include "cli/CommandLine.h"

#include "exporting/StripOptionsReader.h"
#include "model/PictureFormats.h"
#include "session/NumberText.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace glyphmason::cli {

namespace {

// The subcommands an option applies to, as bits.
enum Applies : unsigned {
    toExport = 1u << static_cast<unsigned>(Subcommand::Export),
    toImport = 1u << static_cast<unsigned>(Subcommand::Import),
};

using Apply = std::string (*)(CommandLine& command, std::string_view value);

struct KnownOption {
    std::string_view name;
    bool takesValue;
    unsigned applies;
    Apply apply;
};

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

bool isAcceptedCellSize(unsigned size) {
    return size >= exporting::minCellSize && size <= exporting::maxCellSize;
}

const std::string cellSizesText =
    std::to_string(exporting::minCellSize) + " to " + std::to_string(exporting::maxCellSize);
const std::string depthsText = "1, 4 or " + std::to_string(exporting::minBitsPerPixel) + " to " +
                               std::to_string(exporting::maxBitsPerPixel);

std::string setColour(std::optional<imaging::Rgb>& field, std::string_view option, std::string_view value) {
    field = parseColour(value);
    if (!field) {
        return std::string(option) + " needs a colour written RRGGBB in hexadecimal, not " + quoted(value);
    }
    return {};
}

std::string setInterpolation(CommandLine& command, std::string_view value) {
    const auto& entries = exporting::interpolationEntries;
    const auto found =
        std::find_if(entries.begin(), entries.end(),
                     [value](const exporting::InterpolationEntry& entry) { return entry.name == value; });
    if (found == entries.end()) {
        std::string known;
        for (const auto& entry : entries) {
            known += (known.empty() ? "" : ", ") + std::string(entry.name);
        }
        return "unknown interpolation " + quoted(value) + " (known: " + known + ")";
    }
    command.strip.interpolationIndex = static_cast<int>(found - entries.begin());
    return {};
}

const KnownOption knownOptions[] = {
    {"-o", true, toExport,
     [](CommandLine& c, std::string_view v) {
         c.target = v;
         return std::string();
     }},
    {"--cx", true, toExport,
     [](CommandLine& c, std::string_view v) {
         return setNumber(c.strip.options.cellWidth, "--cx", v, isAcceptedCellSize, cellSizesText);
     }},
    {"--cy", true, toExport,
     [](CommandLine& c, std::string_view v) {
         return setNumber(c.strip.options.cellHeight, "--cy", v, isAcceptedCellSize, cellSizesText);
     }},
    {"--bpp", true, toExport,
     [](CommandLine& c, std::string_view v) {
         return setNumber(
             c.strip.options.bitsPerPixel, "--bpp", v,
             [](unsigned depth) { return exporting::isAcceptedBitsPerPixel(depth); }, depthsText);
     }},
    {"--background", true, toExport,
     [](CommandLine& c, std::string_view v) {
         std::optional<imaging::Rgb> colour;
         auto error = setColour(colour, "--background", v);
         c.strip.background = colour.value_or(c.strip.background);
         return error;
     }},
    {"--transparent", false, toExport,
     [](CommandLine& c, std::string_view) {
         c.strip.options.transparent = 1;
         return std::string();
     }},
    {"--opaque", false, toExport,
     [](CommandLine& c, std::string_view) {
         c.strip.options.transparent = 0;
         return std::string();
     }},
    {"--interpolation", true, toExport, setInterpolation},
    {"--cells", false, toExport,
     [](CommandLine& c, std::string_view) {
         c.strip.writeCellFiles = true;
         return std::string();
     }},
    {"--no-auto-resize", false, toExport,
     [](CommandLine& c, std::string_view) {
         c.strip.options.autoResize = 0;
         return std::string();
     }},
    {"--no-auto-center", false, toExport,
     [](CommandLine& c, std::string_view) {
         c.strip.options.autoCenter = 0;
         return std::string();
     }},
    {"--key", true, toImport,
     [](CommandLine& c, std::string_view v) { return setColour(c.key, "--key", v); }},
    {"-w", true, toImport,
     [](CommandLine& c, std::string_view v) {
         c.target = v;
         return std::string();
     }},
};

struct SubcommandName {
    std::string_view name;
    Subcommand subcommand;
};

const SubcommandName subcommandNames[] = {
    {"export", Subcommand::Export}, {"import", Subcommand::Import}, {"topng", Subcommand::ToPng},
    {"new", Subcommand::New},       {"info", Subcommand::Info},
};

std::string_view nameOf(Subcommand subcommand) {
    for (const auto& entry : subcommandNames) {
        if (entry.subcommand == subcommand) {
            return entry.name;
        }
    }
    return {};
}

bool isOption(std::string_view argument) {
    return argument.size() > 1 && argument.starts_with('-');
}

// The sources of export, topng and info: one workspace, or pictures.
std::string checkSources(const CommandLine& command) {
    const auto& sources = command.sources;
    if (sources.empty()) {
        return std::string(nameOf(command.subcommand)) + " needs a workspace or pictures";
    }
    if (sources.size() > 1 && std::any_of(sources.begin(), sources.end(), isWorkspacePath)) {
        return "a workspace cannot be given together with other files";
    }
    return {};
}

std::string checkWorkspaceName(const std::string& path) {
    if (!isWorkspacePath(path)) {
        return "the workspace " + quoted(path) + " must have the extension .jex";
    }
    return {};
}

// Moves the positional arguments into place and checks that the subcommand has what it needs.
std::string placePositionals(CommandLine& command, std::vector<std::string> positionals) {
    switch (command.subcommand) {
    case Subcommand::Export:
        command.sources = std::move(positionals);
        if (auto error = checkSources(command); !error.empty()) {
            return error;
        }
        return command.target.empty() ? "export needs the strip to write: -o STRIP" : std::string();
    case Subcommand::ToPng:
    case Subcommand::Info:
        command.sources = std::move(positionals);
        return checkSources(command);
    case Subcommand::Import:
        if (positionals.size() != 1) {
            return positionals.empty() ? "import needs the strip to cut" : "import takes one strip";
        }
        command.sources = std::move(positionals);
        return command.target.empty() ? std::string() : checkWorkspaceName(command.target);
    case Subcommand::New:
        if (positionals.empty()) {
            return "new needs the workspace to create";
        }
        command.target = positionals.front();
        command.sources.assign(positionals.begin() + 1, positionals.end());
        return checkWorkspaceName(command.target);
    }
    return {};
}

ParseResult usageError(std::string error) {
    ParseResult result;
    result.outcome = ParseOutcome::UsageError;
    result.error = std::move(error);
    return result;
}

} // namespace

bool isWorkspacePath(const std::string& path) {
    auto extension = model::splitPath(path).extension;
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return extension == ".jex";
}

ParseResult parseCommandLine(const std::vector<std::string>& arguments) {
    for (const auto& argument : arguments) {
        if (argument == "--") {
            break;
        }
        if (argument == "--help") {
            return {ParseOutcome::Help, {}, {}};
        }
        if (argument == "--version") {
            return {ParseOutcome::Version, {}, {}};
        }
    }
    if (arguments.empty()) {
        return usageError("no command given");
    }
    const auto named = std::find_if(std::begin(subcommandNames), std::end(subcommandNames),
                                    [&](const SubcommandName& entry) { return entry.name == arguments[0]; });
    if (named == std::end(subcommandNames)) {
        return usageError("unknown command " + quoted(arguments[0]));
    }

    ParseResult result;
    result.outcome = ParseOutcome::Run;
    auto& command = result.command;
    command.subcommand = named->subcommand;
    const unsigned subcommandBit = 1u << static_cast<unsigned>(command.subcommand);

    std::vector<std::string> positionals;
    bool optionsEnded = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (optionsEnded || !isOption(argument)) {
            positionals.emplace_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        const auto equals = argument.starts_with("--") ? argument.find('=') : std::string_view::npos;
        const auto name = argument.substr(0, equals);
        const auto option = std::find_if(std::begin(knownOptions), std::end(knownOptions),
                                         [&](const KnownOption& known) { return known.name == name; });
        if (option == std::end(knownOptions)) {
            return usageError("unknown option " + quoted(name));
        }
        if ((option->applies & subcommandBit) == 0) {
            return usageError("the option " + quoted(name) + " does not apply to " + quoted(named->name));
        }
        std::string_view value;
        if (equals != std::string_view::npos) {
            if (!option->takesValue) {
                return usageError("the option " + quoted(name) + " takes no value");
            }
            value = argument.substr(equals + 1);
        } else if (option->takesValue) {
            if (i + 1 >= arguments.size()) {
                return usageError("the option " + quoted(name) + " needs a value");
            }
            value = arguments[++i];
        }
        if (auto error = option->apply(command, value); !error.empty()) {
            return usageError(std::move(error));
        }
    }
    if (auto error = placePositionals(command, std::move(positionals)); !error.empty()) {
        return usageError(std::move(error));
    }
    return result;
}

} // namespace glyphmason::cli
