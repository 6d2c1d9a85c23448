/*
 * Builds the help text from two tables: commandTexts, with a synopsis and description per command,
 * and optionSections(), with blocks of options tagged by a bit mask of commands. usageText() joins
 * both tables whole, once, and keeps the result; commandHelpText() picks one command's row and,
 * through sectionsFor(), the sections whose mask has its bit. Interpolation names and budget
 * defaults are read from the exporting and imaging code, so those parts of the help follow the
 * values there.
 */
#include "cli/Usage.h"

#include "exporting/InterpolationTable.h"
#include "imaging/PictureLimits.h"

#include <algorithm>
#include <string_view>

namespace glyphmason::cli {

namespace {

// Lines of the text stay shorter than this; option texts start in this column.
constexpr std::size_t lineWidth = 100;
// The hand-written option texts below are indented to this column by spaces of their own, so
// changing it moves only the --interpolation lines.
constexpr std::size_t optionColumn = 25;

// The --interpolation option: the names of the interpolation entries in entry order, the initial one
// marked as the default, and how shrinking goes, wrapped at spaces under the option texts' column.
std::string interpolationOption() {
    const auto& entries = exporting::interpolationEntries;
    std::string names;
    // Joins the names as a sentence would: entries A, B and C with B initial give "A, B (default)
    // or C".
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) {
            names += i + 1 == entries.size() ? " or " : ", ";
        }
        names += entries[i].name;
        // initialInterpolation is used as an index here, so its value must match the position of
        // its entry in the table.
        if (i == std::size_t(exporting::initialInterpolation)) {
            names += " (default)";
        }
    }
    names += "; shrinking averages the pixels each cell pixel covers whatever the method, except "
             "nearest, which takes the nearest one (pixel art keeps hard edges)";
    std::string text = "  --interpolation NAME";
    // The label is 22 characters, so three spaces follow it. A label longer than the column would
    // be cut, as resize also shortens.
    text.resize(optionColumn, ' ');
    std::size_t lineStart = 0;
    std::size_t wordStart = 0;
    while (wordStart < names.size()) {
        // find gives npos for the last word, which min turns into the end of names; wordStart then
        // passes the size and the loop ends.
        const std::size_t wordEnd = std::min(names.find(' ', wordStart), names.size());
        const std::string_view word = std::string_view(names).substr(wordStart, wordEnd - wordStart);
        // The 1 is the space before the word. On a line of 90 characters an 8-letter word makes 99
        // and stays, while a 9-letter one makes 100 and moves to the next line. The first word
        // skips both branches, as the padding already precedes it.
        if (wordStart > 0 && text.size() - lineStart + 1 + word.size() >= lineWidth) {
            text += '\n';
            // Taken after the newline and before the indent, so that the 25 spaces count towards
            // the new line's width.
            lineStart = text.size();
            text.append(optionColumn, ' ');
        } else if (wordStart > 0) {
            text += ' ';
        }
        text += word;
        wordStart = wordEnd + 1;
    }
    return text + '\n';
}

// One part of the help, and the commands whose help shows it.
struct HelpSection {
    // Bit mask of bitOf() values; a section shared by several commands combines their bits, as the
    // layout options do for export and import.
    unsigned commands;
    std::string text;
};

// All bits set, so the section matches whichever command's bit is tested, and a command added
// later gets it without a change here.
constexpr unsigned everyCommand = ~0u;
// These masks tag the sections particular to one command. The new command has no such constant
// because no section is its own: its help shows just the everyCommand ones.
constexpr unsigned exportOnly = bitOf(Subcommand::Export);
constexpr unsigned importOnly = bitOf(Subcommand::Import);
constexpr unsigned infoOnly = bitOf(Subcommand::Info);
constexpr unsigned topngOnly = bitOf(Subcommand::ToPng);

struct CommandText {
    Subcommand command;
    std::string_view synopsis;
    std::string_view description;
};

// The row order is the order of commands in the full usage, for synopses and descriptions alike.
// Each description closes its raw string on a fresh line, so it ends with the newline the joining
// code relies on. help and completion have no row; usageText() writes them by hand.
const CommandText commandTexts[] = {
    {Subcommand::Export, "glyphmason-cli export (WORKSPACE.jex | PICTURE...) -o STRIP [options]",
     R"(  export   compose the checked items of a workspace (with their effects and frames), or the
           pictures given, in order, into one strip of equal cells, in the format of STRIP's
           extension
)"},
    {Subcommand::Import, "glyphmason-cli import STRIP [--key RRGGBB] [-w WORKSPACE.jex] [layout options]",
     R"(  import   cut a strip of square cells into the numbered PNG tiles STRIP-001.png, ... beside it,
           with the colour of its top-left pixel (or --key) transparent; -w adds the tiles to a
           workspace, which is created when missing
)"},
    {Subcommand::ToPng, "glyphmason-cli topng (WORKSPACE.jex | PICTURE...)",
     R"(  topng    write every frame of every source file as a PNG beside it, named after its size
)"},
    {Subcommand::New, "glyphmason-cli new WORKSPACE.jex [PICTURE...]",
     R"(  new      create a workspace holding the pictures as checked items (none: an empty workspace)
)"},
    {Subcommand::Info, "glyphmason-cli info [--json] (WORKSPACE.jex | PICTURE...)",
     R"(  info     one line per item (ID, path, description, frame, effects) or per picture
           (ID, path, description, frame count), fields separated by tabs; a backslash, tab,
           line feed or carriage return inside a field is written \\, \t, \n or \r
)"},
};

// Built on the first call and kept, because the text takes in values computed at run time. The
// export section is split around interpolationOption(), whose result ends in a newline, so the
// literal after it can start straight with --cells. Budget defaults are converted to the options'
// units: the decode time count is divided by 1000 to give seconds, and the byte count by a
// mebibyte to give MiB. Sections appear in the help in this order.
const std::vector<HelpSection>& optionSections() {
    static const std::vector<HelpSection> sections = {
        {exportOnly,
         R"(Options of export:
  -o, --output STRIP     the strip to write (replaced when it exists, keeping its permissions and
                         owner; a symbolic link is followed); - writes it to standard output
  --format EXT           with -o -: the format of the strip, by its extension (default png)
  --cx N, --cy N         cell width and height in pixels, 16 to 256 (default 24)
  --bpp N                bits per pixel: 1, 4, 8 to 32 (default 24; 32 keeps alpha)
  --background RRGGBB    background colour (default E1DED4)
  --transparent          the background colour is transparent in the files (default)
  --opaque               no transparency: partly transparent pixels are blended on the background
)" + interpolationOption() +
             R"(  --cells                also write every cell as a file named after its item's ID
                         (never over the picture of an item: that cell is passed over)
  --no-auto-resize       keep each picture's size, cropped to its cell
  --no-auto-center       put a picture that is not resized at its cell's top-left corner
  --sizes LIST           one strip per size in one pass, named STRIP with -16 (or -16x24) before
                         its extension; N for N x N cells or WxH, separated by commas, in place of
                         --cx and --cy; --cells then writes each size's cells into a folder of
                         that name; a multi-size icon gives each size its nearest frame at or
                         above it
  --disabled             also write STRIP with -disabled before its extension: every cell grey,
                         lightened, at half alpha
  --hot                  also write STRIP with -hot before its extension: every cell brightened
  --manifest FILE        write where every cell of every strip is, as JSON
  --header FILE          write a C and C++ header: an enum of the cells named PREFIX_ID, the cell
                         count and the cell size
  --rc FILE              write a Windows resource script that windres and llvm-rc compile: BMP
                         strips (STRIP itself, or a BMP beside it), the IDs in TITLE-resource.h
                         beside FILE, and a toolbar resource for a strip of one row without padding
  --id-base N            the resource header's first command ID, 1 to 65535 (default 40001)
  --prefix NAME          what the names of cells and resources start with (default: the file
                         title of the header, the resource script or STRIP, in capitals)
  --qrc FILE             write a Qt resource file of every strip, cell file and icon theme file
  --icon-theme DIR       write a freedesktop icon theme of the cells into DIR: a folder per size, an
                         icon per cell (NAME-disabled, NAME-hot for the state strips)
  --json                 print one JSON document: the files written with their size and format,
                         the files not written with their reason, and the files read
  --depfile FILE         write a Make-style dependency file: every file written depends on the
                         workspace and every picture read
  --watch                export again whenever the workspace or one of its pictures changes, one
                         line each time, until interrupted (Ctrl+C)
)"},
        {exportOnly | importOnly,
         R"(Layout options (export, and import to cut such a strip again):
  --columns N            a grid of N columns, filled row by row
  --vertical             the cells stacked top to bottom
  --padding P            P background pixels around every cell, 0 to 256
  --cx N, --cy N         (import) the cells' size; without them the cells are square
)"},
        {importOnly,
         R"(Options of import:
  --key RRGGBB           the colour that becomes transparent (default: the strip's top-left pixel)
  -w, --workspace FILE   add the tiles to this workspace (.jex), created when missing
  --json                 print one JSON document of the tiles and the workspace written
)"},
        {topngOnly,
         R"(Options of topng:
  --json                 print one JSON document of the PNG files written and the files read
)"},
        {infoOnly,
         R"(Options of info:
  --json                 one JSON object per line in place of the tab-separated fields
)"},
        {everyCommand,
         R"(Budgets of every command (a picture past one is refused with the reason):
  --picture-pixels N     pixels of one picture, decoded or made by an effect (default )" +
             std::to_string(imaging::defaultBudgets.picturePixels) + R"()
  --decode-seconds N     time one decode of a file may take (default )" +
             std::to_string(imaging::defaultBudgets.decodeTime.count() / 1000) + R"()
  --memory-mb N          memory the pictures of all items may take together, in MiB (default )" +
             std::to_string(imaging::defaultBudgets.itemPictureBytes / imaging::mebibyte) + R"()
)"},
        {everyCommand,
         R"(Options of every command:
  --jobs N               spread the work over at most N jobs (default: one per processor, or as the
                         environment variable GLYPHMASON_JOBS says); --jobs 1 works on one thread
  -q, --quiet            no warnings and no progress; errors are still printed
  -v, --verbose          also name every file read and written on standard error
  --progress WHEN        never, auto (default: on a terminal, not with TERM=dumb) or always
  -h, --help             print the usage (of the command named before it) and exit
  -V, --version          print the version and exit
)"},
    };
    return sections;
}

// Initialised at start-up like other namespace-scope strings, so usageText() and
// commandHelpText(), which read it, must not be called while another file's globals are still
// being initialised.
const std::string closingText =
    R"(A PICTURE given as - stands for a list of files read from standard input, one path a line.
A workspace whose pictures moved with it finds them under its own folder (said on standard error).

Exit status: 0 success, 1 the operation failed or a file it was to write was not written (each
named with the system's reason), 2 a usage error (an option value out of range too, refused before
any picture is read).
)";

// Joins the sections that share at least one bit with the mask, in table order and each after a
// blank line. For import these are the layout options, the import options, the budgets and the
// options of every command.
std::string sectionsFor(unsigned commands) {
    std::string text;
    for (const HelpSection& section : optionSections()) {
        if ((section.commands & commands) != 0) {
            text += '\n' + section.text;
        }
    }
    return text;
}

} // namespace

// The lambda runs on the first call; later calls return a reference to the same string, which
// stays valid until the program ends.
const std::string& usageText() {
    static const std::string text = [] {
        std::string usage = "Usage:\n";
        for (const CommandText& command : commandTexts) {
            usage += "  " + std::string(command.synopsis) + '\n';
        }
        usage += "  glyphmason-cli help [COMMAND]\n"
                 "  glyphmason-cli completion (bash | zsh | fish)\n"
                 "  glyphmason-cli --help | --version\n"
                 "\n"
                 "Builds toolbar image strips from picture files, as the Glyphmason window does.\n"
                 "\n"
                 "Commands:\n";
        for (const CommandText& command : commandTexts) {
            usage += command.description;
        }
        usage += "  help     the usage of one command, as in: glyphmason-cli help export\n"
                 "  completion\n"
                 "           the completion script of bash, zsh or fish, made from the options below\n";
        std::string sections;
        for (const HelpSection& section : optionSections()) {
            sections += '\n' + section.text;
        }
        return usage + sections + '\n' + closingText;
    }();
    return text;
}

std::string commandHelpText(Subcommand subcommand) {
    for (const CommandText& command : commandTexts) {
        if (command.command == subcommand) {
            return "Usage:\n  " + std::string(command.synopsis) + "\n\n" + std::string(command.description) +
                   sectionsFor(bitOf(subcommand)) + '\n' + closingText;
        }
    }
    // Reached for a subcommand that has no row in commandTexts: the full usage is given, copied,
    // in place of an empty text.
    return usageText();
}

} // namespace glyphmason::cli
