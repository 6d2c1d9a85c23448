/*
 * Builds a completion script for bash, zsh or fish as one string, from the option table and the
 * subcommand list that CommandLine.h exposes. completionScript picks the builder for the shell,
 * and the builders share small helpers that turn commands, spellings, value words and file
 * extensions into word lists. For an option's value each builder looks at the strip kind and the
 * single file extensions first, then at a word list, then at free text. Names go into quoted shell
 * text as they are, so they have to be plain words.
 */
#include "cli/Completion.h"

#include "exporting/InterpolationTable.h"
#include "model/PictureFormats.h"

#include <algorithm>
#include <vector>

namespace glyphmason::cli {

namespace {

// The extensions of the pictures the program reads, without their dots, from the Add chooser's list.
std::vector<std::string> pictureExtensions() {
    // Walks a list such as "*.bmp;*.gif" and keeps "bmp" and "gif"; a pattern that does not begin
    // with "*." is dropped. Only the first filter is read, so the list of filters must not be
    // empty.
    std::vector<std::string> extensions;
    const std::string& patterns = model::pictureFileFilters().front().patterns;
    std::size_t start = 0;
    while (start < patterns.size()) {
        // The last pattern has no ';' after it, so find gives npos and the size takes its place;
        // start then becomes size + 1 and the loop ends.
        const std::size_t end = std::min(patterns.find(';', start), patterns.size());
        const std::string pattern = patterns.substr(start, end - start);
        if (pattern.starts_with("*.")) {
            extensions.push_back(pattern.substr(2));
        }
        start = end + 1;
    }
    return extensions;
}

// The separator goes in only once the text has content: "a" and "b" with "|" give "a|b", a single
// word comes out bare, and no words give an empty string.
std::string joined(const std::vector<std::string>& words, const std::string& separator) {
    std::string text;
    for (const std::string& word : words) {
        text += (text.empty() ? "" : separator) + word;
    }
    return text;
}

std::vector<std::string> commandNames() {
    std::vector<std::string> names;
    for (const Subcommand subcommand : subcommands()) {
        names.emplace_back(nameOf(subcommand));
    }
    return names;
}

std::vector<std::string> interpolationNames() {
    // Sized up front, because transform overwrites elements and adds none.
    std::vector<std::string> names(exporting::interpolationEntries.size());
    std::transform(exporting::interpolationEntries.begin(), exporting::interpolationEntries.end(),
                   names.begin(),
                   [](const exporting::InterpolationEntry& entry) { return std::string(entry.name); });
    return names;
}

// These words are spelled out by hand, not derived from ProgressWhen and Shell, so a new
// enumerator there needs its word added here.
const std::vector<std::string> progressNames = {"never", "auto", "always"};
const std::vector<std::string> shellNames = {"bash", "zsh", "fish"};
// The words beside the commands.
const std::vector<std::string> otherCommands = {"help", "completion"};

// Every spelling of the option: the long one, then the short one.
std::vector<std::string> spellings(const OptionName& option) {
    // The dashes stay on: the bash and zsh scripts need them, and the zsh builder tells a long
    // spelling from a short one by them.
    std::vector<std::string> names{std::string(option.name)};
    if (!option.shortName.empty()) {
        names.emplace_back(option.shortName);
    }
    return names;
}

// The extension of the files an option names, empty when it names none.
std::string fileExtensionOf(ValueKind kind) {
    // Strip falls to the default although it names a file, since it has a whole list of
    // extensions; the builders test for it before they ask here.
    switch (kind) {
    case ValueKind::Workspace:
        return "jex";
    case ValueKind::Json:
        return "json";
    case ValueKind::Header:
        return "h";
    case ValueKind::Resource:
        return "rc";
    case ValueKind::QtResource:
        return "qrc";
    case ValueKind::Depfile:
        return "d";
    default:
        return {};
    }
}

// The words an option's value is one of; empty when it is free or a file.
std::vector<std::string> valueWords(ValueKind kind) {
    // Format takes the picture extensions without dots, the same list that filters strip files.
    switch (kind) {
    case ValueKind::Interpolation:
        return interpolationNames();
    case ValueKind::Progress:
        return progressNames;
    case ValueKind::Format:
        return pictureExtensions();
    default:
        return {};
    }
}

// The generated function finds the command first, then completes the value of the option before
// the cursor, then option names after a dash, and source files last. Each arm for an option's
// value returns, so that value is not completed as a source file. _init_completion comes from the
// bash-completion package and fills cur, prev, words and cword.
std::string bashScript() {
    const std::string pictures = joined(pictureExtensions(), "|");
    std::string text = "# bash completion for glyphmason-cli, made by \"glyphmason-cli completion bash\"\n"
                       "_glyphmason_cli() {\n"
                       "    local cur prev words cword\n"
                       "    _init_completion || return\n"
                       "\n"
                       "    # _filedir matches these extensions in either case.\n"
                       "    local pictures='" +
                       pictures +
                       "'\n"
                       "    local sources=\"jex|$pictures\"\n"
                       "\n"
                       "    local command='' i\n"
                       "    for ((i = 1; i < cword; i++)); do\n"
                       "        case ${words[i]} in\n"
                       "            " +
                       joined(commandNames(), " | ") + " | " + joined(otherCommands, " | ") +
                       ")\n"
                       "                command=${words[i]}\n"
                       "                break\n"
                       "                ;;\n"
                       "        esac\n"
                       "    done\n"
                       "\n"
                       "    if [[ -z $command ]]; then\n"
                       "        COMPREPLY=($(compgen -W '" +
                       joined(commandNames(), " ") + " " + joined(otherCommands, " ") +
                       " --help --version -h -V' -- \"$cur\"))\n"
                       "        return\n"
                       "    fi\n"
                       "    case $command in\n"
                       "        help)\n"
                       "            COMPREPLY=($(compgen -W '" +
                       joined(commandNames(), " ") +
                       "' -- \"$cur\"))\n"
                       "            return\n"
                       "            ;;\n"
                       "        completion)\n"
                       "            COMPREPLY=($(compgen -W '" +
                       joined(shellNames, " ") +
                       "' -- \"$cur\"))\n"
                       "            return\n"
                       "            ;;\n"
                       "    esac\n"
                       "\n"
                       "    case $prev in\n";
    // Options with free text are gathered here and share one arm after the loop, which returns
    // without candidates so that no file names are offered for them.
    std::vector<std::string> freeValues;
    for (const OptionName& option : options()) {
        // The spellings become alternatives of one case arm: "--name" and "-n" give "--name | -n".
        // An option of kind None takes none of the branches below, so the word after it is
        // completed as any other.
        const std::string names = joined(spellings(option), " | ");
        if (option.value == ValueKind::Strip) {
            text += "        " + names;
            text += ")\n            _filedir \"$pictures\"\n            return\n            ;;\n";
        } else if (const std::string extension = fileExtensionOf(option.value); !extension.empty()) {
            text += "        " + names;
            text += ")\n            _filedir " + extension;
            text += "\n            return\n            ;;\n";
        } else if (const std::vector<std::string> words = valueWords(option.value); !words.empty()) {
            text += "        " + names;
            text += ")\n            COMPREPLY=($(compgen -W '" + joined(words, " ") +
                    "' -- \"$cur\"))\n            return\n            ;;\n";
        } else if (option.value == ValueKind::Text) {
            freeValues.push_back(names);
        }
    }
    text += "        " + joined(freeValues, " | ") +
            ")\n"
            "            return\n"
            "            ;;\n"
            "    esac\n"
            "\n"
            "    if [[ $cur == -* ]]; then\n"
            "        local options=''\n"
            "        case $command in\n";
    // The applies field is a bit set: Export is 1 and ToPng is 4, so a value of 5 lists the option
    // for those two and for no other command.
    for (const Subcommand subcommand : subcommands()) {
        std::vector<std::string> names;
        for (const OptionName& option : options()) {
            if ((option.applies & bitOf(subcommand)) != 0) {
                // The vector returned by spellings lives until the loop ends and belongs to nobody
                // else, so its strings can be moved out.
                for (std::string& name : spellings(option)) {
                    names.push_back(std::move(name));
                }
            }
        }
        text +=
            "            " + std::string(nameOf(subcommand)) + ") options='" + joined(names, " ") + "' ;;\n";
    }
    // The double quotes around $options let the shell put in the list chosen by the case above.
    // Past the options, import is offered pictures only, and the other commands workspaces as
    // well.
    text += "        esac\n"
            "        COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
            "        return\n"
            "    fi\n"
            "\n"
            "    case $command in\n"
            "        import) _filedir \"$pictures\" ;;\n"
            "        *) _filedir \"$sources\" ;;\n"
            "    esac\n"
            "}\n"
            "complete -F _glyphmason_cli glyphmason-cli\n";
    return text;
}

// A zsh glob of the extensions in either case: "*.(#i)(bmp|gif)", or "*.(#i)jex" for one (a group
// without "|" at the end of a glob would be read as its qualifiers). In double quotes: the
// specifications of _arguments stand in single quotes.
std::string zshGlob(const std::string& extensions) {
    // The callers join extensions with '|', so a text without one holds a single extension.
    if (extensions.find('|') == std::string::npos) {
        return "\"*.(#i)" + extensions + "\"";
    }
    return "\"*.(#i)(" + extensions + ")\"";
}

// zsh counts words from 1 and the program name is the first, so position 2 is the command. The
// script branches on $words[2], which means the command has to be the first argument; the bash
// script searches for it instead.
std::string zshScript() {
    const std::string pictures = joined(pictureExtensions(), "|");
    std::string text =
        "#compdef glyphmason-cli\n"
        "# zsh completion for glyphmason-cli, made by \"glyphmason-cli completion zsh\"\n"
        "setopt localoptions extendedglob\n"
        "local -a commands\n"
        "commands=(" +
        joined(commandNames(), " ") + " " + joined(otherCommands, " ") +
        ")\n"
        "if (( CURRENT == 2 )); then\n"
        "    _describe command commands\n"
        "    _arguments '(-h --help)'{-h,--help}'[print the usage]' '(-V --version)'{-V,--version}'[print "
        "the version]'\n"
        "    return\n"
        "fi\n"
        "case $words[2] in\n"
        "    help) _values command " +
        joined(commandNames(), " ") +
        "; return ;;\n"
        "    completion) _values shell " +
        joined(shellNames, " ") + "; return ;;\n";
    for (const Subcommand subcommand : subcommands()) {
        // Each option's specification ends in a backslash and a line break, which makes one long
        // _arguments call; the file specification after the loop closes it without a backslash.
        text += "    " + std::string(nameOf(subcommand)) + ")\n        _arguments -s -S \\\n";
        for (const OptionName& option : options()) {
            if ((option.applies & bitOf(subcommand)) == 0) {
                continue;
            }
            // Stays empty for an option without a value, which leaves its specification a plain
            // flag.
            std::string action;
            if (option.value == ValueKind::Strip) {
                action = ":strip:_files -g " + zshGlob(pictures);
            } else if (const std::string extension = fileExtensionOf(option.value); !extension.empty()) {
                action = ":file:_files -g " + zshGlob(extension);
            } else if (const std::vector<std::string> words = valueWords(option.value); !words.empty()) {
                action = ":value:(" + joined(words, " ") + ")";
            } else if (option.value == ValueKind::Text) {
                // A lone space as the action tells _arguments that a value is due but that there
                // are no matches to offer.
                action = ":value: ";
            }
            for (const std::string& name : spellings(option)) {
                text += "            '" + name;
                // With "=" a long option's value is completed both in "--name=value" and in
                // "--name value"; a short option takes it as the next word. The name also serves
                // as the description, so a free-text option reads "--name=[--name]:value: ".
                text += option.value != ValueKind::None && name.starts_with("--") ? "=" : "";
                text += "[" + name + "]";
                text += action + "' \\\n";
            }
        }
        // Import takes a strip as its source, so workspaces are left out of its files.
        const std::string files = subcommand == Subcommand::Import ? pictures : "jex|" + pictures;
        text += "            '*:file:_files -g " + zshGlob(files) + "'\n        ;;\n";
    }
    text += "esac\n";
    return text;
}

// The fish script has no function of its own: it is a run of complete commands whose effects add
// up. The early "-f" turns file names off for the program, and later lines bring files back where
// they are wanted.
std::string fishScript() {
    const std::vector<std::string> pictures = pictureExtensions();
    std::string text = "# fish completion for glyphmason-cli, made by \"glyphmason-cli completion fish\"\n"
                       "set -l commands " +
                       joined(commandNames(), " ") + " " + joined(otherCommands, " ") +
                       "\n"
                       "complete -c glyphmason-cli -f\n"
                       "complete -c glyphmason-cli -n \"not __fish_seen_subcommand_from $commands\" -a \"" +
                       joined(commandNames(), " ") + " " + joined(otherCommands, " ") +
                       "\"\n"
                       "complete -c glyphmason-cli -n \"__fish_seen_subcommand_from help\" -a \"" +
                       joined(commandNames(), " ") +
                       "\"\n"
                       "complete -c glyphmason-cli -n \"__fish_seen_subcommand_from completion\" -a \"" +
                       joined(shellNames, " ") + "\"\n";
    for (const OptionName& option : options()) {
        std::vector<std::string> commands;
        for (const Subcommand subcommand : subcommands()) {
            if ((option.applies & bitOf(subcommand)) != 0) {
                commands.emplace_back(nameOf(subcommand));
            }
        }
        std::string line = "complete -c glyphmason-cli";
        // All bits set marks an option that holds everywhere, help and completion included, so it
        // gets no condition.
        if (option.applies != ~0u) {
            line += " -n \"__fish_seen_subcommand_from " + joined(commands, " ") + "\"";
        }
        // The switches -l and -s take names without dashes: "--name" becomes "name" and "-n"
        // becomes "n". The table's names must therefore carry their dashes, or letters would be
        // cut off.
        line += " -l " + std::string(option.name.substr(2));
        if (!option.shortName.empty()) {
            line += " -s " + std::string(option.shortName.substr(1));
        }
        // Here -r asks for a value and -F allows files again despite the general "-f". Any file is
        // offered, without a filter by extension.
        if (option.value == ValueKind::Strip || !fileExtensionOf(option.value).empty()) {
            line += " -r -F";
        } else if (const std::vector<std::string> words = valueWords(option.value); !words.empty()) {
            // The switch -x joins -r and -f: a value is required and files are not offered.
            line += " -x -a \"" + joined(words, " ") + "\"";
        } else if (option.value == ValueKind::Text) {
            line += " -x";
        }
        text += line + "\n";
    }
    // The parentheses stand in double quotes, so fish keeps the call as text and runs it when
    // completing, not when loading the script. One line covers workspaces, and the loop adds one
    // for each picture extension.
    text += "complete -c glyphmason-cli -n \"__fish_seen_subcommand_from " + joined(commandNames(), " ") +
            "\" -a \"(__fish_complete_suffix .jex" + ")\"\n";
    for (const std::string& extension : pictures) {
        text += "complete -c glyphmason-cli -n \"__fish_seen_subcommand_from " + joined(commandNames(), " ") +
                "\" -a \"(__fish_complete_suffix ." + extension + ")\"\n";
    }
    return text;
}

} // namespace

std::string completionScript(Shell shell) {
    switch (shell) {
    case Shell::Bash:
        return bashScript();
    case Shell::Zsh:
        return zshScript();
    case Shell::Fish:
        return fishScript();
    }
    // Reached only for a value outside the enumerators. As the switch has no default, a compiler
    // that checks enum switches can point out a shell without a case.
    return {};
}

} // namespace glyphmason::cli
